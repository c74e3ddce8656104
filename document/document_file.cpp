/*
 * Turns a document into indented JSON and back, and puts both behind file access that reports
 * failures in German. Writing copies the texts as typed and records the function as the list of
 * keys pressed. Reading checks size, syntax, format and version first, then learns the separator,
 * because the table, the scales and the number keys are converted with it. The function is rebuilt
 * by pressing its keys on a fresh entry, so the keypad's own rules decide what is accepted. An
 * Error thrown on the way leaves the caller without a half-read document.
 */
#include "document/document_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <array>
#include <string>

#include "files/whole_file.h"
#include "function/key_catalogue.h"
#include "numbers/errors.h"
#include "numbers/number_text.h"
#include "regression/least_squares.h"

namespace kurvolat {
namespace {

using Key = KeypadEntry::Key;

// "Zahl:" stands in a document with the text typed beside it.
std::string_view NumberWord() { return Describe(Key::Number).document_word; }

// The key a document's word names, if any.
const KeyDescription* KeyOfWord(std::string_view word) {
    // Keys may have an empty word, which KeysOf leaves out; without this line an empty name in a
    // file would match the first such key instead of being unknown.
    if (word.empty()) return nullptr;
    const auto catalogue = KeyCatalogue();
    const auto known = std::find_if(catalogue.begin(), catalogue.end(),
                                    [&](const KeyDescription& key) { return key.document_word == word; });
    return known == catalogue.end() ? nullptr : &*known;
}

// The length is passed along because a string_view need not end in a NUL.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

// A text that is a number under `from` is given the separator `to`; any
// other text stays as it stands.
std::string Converted(std::string text, char from, char to) {
    // The value itself is not used; parsing only decides whether the text is a number. From ',' to
    // '.', "2,5" becomes "2.5", while a half-typed or wrong entry keeps its comma. Equal
    // separators skip the parsing.
    long double value = 0.0L;
    if (from != to && TryTextToFloat(text, from, value)) std::replace(text.begin(), text.end(), from, to);
    return text;
}

// Empty cells are written as empty strings, so a text's place in the array remains its column
// number.
QJsonArray Texts(const std::array<std::string, Document::kColumns>& row) {
    QJsonArray array;
    for (const std::string& text : row) array.append(Q(text));
    return array;
}

QJsonArray KeysOf(const KeypadEntry& entry) {
    QJsonArray keys;
    for (const KeypadEntry::KeyPress& press : entry.Presses()) {
        // A number needs its typed text as well as its word, so the two are joined into one entry
        // such as "Zahl:2,5", which Replay splits again at the same prefix.
        if (press.key == Key::Number) {
            keys.append(Q(std::string(NumberWord()) + press.typed));
            continue;
        }
        if (const std::string_view word = Describe(press.key).document_word; !word.empty())
            keys.append(Q(word));
    }
    return keys;
}

// The text of a JSON string; a NUL character, which no box can hold and
// which would end the text early wherever it is handed on, is refused.
std::string TextWithoutNul(const QJsonValue& value, const std::string& what) {
    // toString gives an empty text for a value that is no string, so callers check the type before
    // they come here.
    const QString text = value.toString();
    if (text.contains(QChar(0))) throw Error(what + " enthält ein NUL-Zeichen.");
    return text.toStdString();
}

// Reads the members of one JSON object, refusing a member of the wrong type
// with a reason that names it; a member that is missing keeps its default.
class Members {
public:
    explicit Members(QJsonObject object) : object_(std::move(object)) {}

    // A missing member leaves `text` untouched, so whatever the caller put there beforehand is the
    // default. A JSON null is not missing: it counts as a wrong type and is refused, which is why
    // Read tests "fit_model" for null before calling this.
    void Text(const char* key, std::string& text) const {
        const QJsonValue value = object_.value(QLatin1String(key));
        if (value.isUndefined()) return;
        if (!value.isString()) throw Error("Der Eintrag " + Quoted(key) + " ist kein Text.");
        text = TextWithoutNul(value, "Der Eintrag " + Quoted(key));
    }
    void Flag(const char* key, bool& flag) const {
        const QJsonValue value = object_.value(QLatin1String(key));
        if (value.isUndefined()) return;
        if (!value.isBool()) throw Error("Der Eintrag " + Quoted(key) + " ist nicht true oder false.");
        flag = value.toBool();
    }
    QJsonArray Array(const char* key) const {
        const QJsonValue value = object_.value(QLatin1String(key));
        if (value.isUndefined()) return {};
        if (!value.isArray()) throw Error("Der Eintrag " + Quoted(key) + " ist keine Liste.");
        return value.toArray();
    }
    // A missing object acts as an empty one, so each member read from it is missing in turn and
    // keeps its default.
    Members Object(const char* key) const {
        const QJsonValue value = object_.value(QLatin1String(key));
        if (value.isUndefined()) return Members(QJsonObject());
        if (!value.isObject()) throw Error("Der Eintrag " + Quoted(key) + " ist kein Objekt.");
        return Members(value.toObject());
    }
    // Hands out the raw value, undefined when missing, for members where null has a meaning of its
    // own or the caller words its own error.
    QJsonValue Value(const char* key) const { return object_.value(QLatin1String(key)); }

private:
    QJsonObject object_;
};

void ReadRow(const QJsonArray& array, const char* name, std::array<std::string, Document::kColumns>& row,
             char from, char to) {
    // This check keeps the column below within the row's 13 places. A shorter list is fine: the
    // columns after its end stay as they are, empty in a new document.
    if (array.size() > Document::kColumns) {
        throw Error("Die Zeile " + Quoted(name) + " der Wertetabelle hat mehr als 13 Einträge.");
    }
    for (qsizetype column = 0; column < array.size(); ++column) {
        if (!array.at(column).isString()) {
            throw Error("Ein Eintrag der Zeile " + Quoted(name) + " der Wertetabelle ist kein Text.");
        }
        row.at(static_cast<std::size_t>(column)) = Converted(
            TextWithoutNul(array.at(column), "Ein Eintrag der Zeile " + Quoted(name) + " der Wertetabelle"),
            from, to);
    }
}

// Missing means the starting layout 0, while null means that none is chosen and becomes -1, the
// counterpart of what Write stores for a negative layout.
int ReadLayout(const QJsonValue& value) {
    if (value.isUndefined()) return 0;
    if (value.isNull()) return -1;
    // Comparing as double refuses fractions instead of cutting them off: 2.0 is layout 2, but 2.5
    // equals none of 0 to 3 and ends in the error below.
    const double number = value.toDouble(-1);
    for (int layout = 0; layout < Document::kLayouts; ++layout) {
        if (value.isDouble() && number == layout) return layout;
    }
    const std::string shown = value.isDouble() ? QString::number(number).toStdString() : "kein Zahlwert";
    throw Error("Die Quadranten-Einteilung " + Quoted(shown) + " gibt es nicht (0 bis 3 oder null).");
}

// Presses the keys on an empty entry; a key the keypad does not take makes
// the document unreadable, since its function could not be shown as saved.
void Replay(const QJsonArray& keys, KeypadEntry& entry, char from, char to) {
    // The order of the list matters, since each key is judged by the entry as the keys before it
    // left it. The entry must be empty at the start, or the result would not be the saved
    // function.
    for (qsizetype index = 0; index < keys.size(); ++index) {
        if (!keys.at(index).isString()) throw Error("Eine Taste der Funktion ist kein Text.");
        const std::string name = TextWithoutNul(keys.at(index), "Eine Taste der Funktion");
        Key key = Key::Number;
        std::string typed;
        // The prefix is tested before the catalogue is searched, because "Zahl:2,5" as a whole is
        // no key's word. What follows the prefix is converted to the new separator, the one Press
        // is given too.
        if (name.starts_with(NumberWord())) {
            typed = Converted(name.substr(NumberWord().size()), from, to);
        } else {
            const KeyDescription* known = KeyOfWord(name);
            if (known == nullptr) throw Error("Die Taste " + Quoted(name) + " gibt es nicht.");
            key = known->key;
        }
        const KeypadEntry::Outcome outcome = entry.Press(key, typed, to);
        // The message counts keys from one, so a refusal at index 0 names the first key. The
        // keypad's own message is added when it has one for this outcome.
        if (outcome != KeypadEntry::Outcome::Accepted) {
            std::string reason = "Die Tastatur nimmt die " + std::to_string(index + 1) +
                                 ". Taste der Funktion (" + Quoted(name) + ") nicht an.";
            if (const std::string_view message = KeypadEntry::MessageOf(outcome); !message.empty()) {
                reason += " ";
                reason += message;
            }
            throw Error(reason);
        }
    }
}

}  // namespace

// QJsonObject keeps its members sorted by name, so the order of the inserts does not set the order
// in the file.
QByteArray DocumentFile::Write(const Document& document) {
    QJsonObject table;
    table.insert(QStringLiteral("x"), Texts(document.x));
    table.insert(QStringLiteral("fx"), Texts(document.fx));
    QJsonObject function;
    function.insert(QStringLiteral("keys"), KeysOf(document.function));
    function.insert(QStringLiteral("display"), Q(document.function.DisplayLine()));
    function.insert(QStringLiteral("handed_over"), Q(document.handed_over));
    QJsonObject root;
    root.insert(QStringLiteral("format"), Q(kFormat));
    root.insert(QStringLiteral("version"), kVersion);
    // The texts go out unconverted, so this entry is what tells Read how their numbers are to be
    // understood.
    root.insert(QStringLiteral("decimal_separator"), QString(QLatin1Char(document.decimal_separator)));
    root.insert(QStringLiteral("table"), table);
    root.insert(QStringLiteral("x_caption"), Q(document.x_caption));
    root.insert(QStringLiteral("y_caption"), Q(document.y_caption));
    root.insert(QStringLiteral("x_scale"), Q(document.x_scale));
    root.insert(QStringLiteral("y_scale"), Q(document.y_scale));
    root.insert(QStringLiteral("layout"), document.layout < 0 ? QJsonValue() : QJsonValue(document.layout));
    root.insert(QStringLiteral("layout_text"), Q(document.layout_text));
    root.insert(QStringLiteral("join_points"), document.join_points);
    root.insert(QStringLiteral("source"),
                document.function_source ? QStringLiteral("function") : QStringLiteral("table"));
    root.insert(QStringLiteral("function"), function);
    root.insert(QStringLiteral("fit_model"),
                document.fit_model.empty() ? QJsonValue() : Q(document.fit_model));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Document DocumentFile::Read(const QByteArray& bytes, char decimal_separator) {
    if (bytes.size() > kLargest) throw Error("Die Datei ist zu groß für ein Kurvolat-Dokument.");
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        throw Error("Die Datei ist kein gültiges JSON (Fehler bei Zeichen " + std::to_string(error.offset) +
                    ").");
    }
    if (!json.isObject()) throw Error("Die Datei ist kein Kurvolat-Dokument.");
    const Members root(json.object());
    // toString gives an empty text for a missing or non-text format, so this one comparison
    // refuses those as well as a foreign name.
    if (root.Value("format").toString() != Q(kFormat)) throw Error("Die Datei ist kein Kurvolat-Dokument.");
    const QJsonValue version = root.Value("version");
    // toInt gives 0 for a number that is not whole or does not fit an int, so 1.5 and 1e10 both
    // fail the comparison here, and 2.0 passes as version 2.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != version.toInt()) {
        throw Error("Das Dokument nennt keine gültige Version.");
    }
    if (version.toInt() > kVersion) {
        throw Error("Das Dokument hat die Version " + std::to_string(version.toInt()) +
                    "; diese Ausgabe von Kurvolat liest Dokumente bis Version " + std::to_string(kVersion) +
                    ".");
    }

    Document document;
    // Set before reading, so a file without the entry counts as typed with a comma. The check
    // after it guarantees exactly one character for front().
    std::string separator(1, ',');
    root.Text("decimal_separator", separator);
    if (separator != "," && separator != ".") {
        throw Error("Das Dezimaltrennzeichen " + Quoted(separator) + " gibt es nicht (\",\" oder \".\").");
    }
    const char from = separator.front();
    const char to = decimal_separator;
    document.decimal_separator = to;

    const Members table = root.Object("table");
    ReadRow(table.Array("x"), "x", document.x, from, to);
    ReadRow(table.Array("fx"), "fx", document.fx, from, to);
    root.Text("x_caption", document.x_caption);
    root.Text("y_caption", document.y_caption);
    root.Text("x_scale", document.x_scale);
    root.Text("y_scale", document.y_scale);
    // Only the scales are converted here; a caption that happens to read as a number, such as
    // "2,5", is wording and stays as typed.
    document.x_scale = Converted(document.x_scale, from, to);
    document.y_scale = Converted(document.y_scale, from, to);
    document.layout = ReadLayout(root.Value("layout"));
    root.Text("layout_text", document.layout_text);
    root.Flag("join_points", document.join_points);
    std::string source = "table";
    root.Text("source", source);
    if (source != "table" && source != "function") {
        throw Error("Die Quelle " + Quoted(source) + " gibt es nicht (\"table\" oder \"function\").");
    }
    document.function_source = source == "function";
    // Older documents have no fitted curve; null is none either.
    if (!root.Value("fit_model").isNull()) root.Text("fit_model", document.fit_model);
    // An empty name means no curve and passes; any other must name a known model.
    if (!document.fit_model.empty() && !FitModelFromKey(document.fit_model)) {
        throw Error("Die Ausgleichskurve " + Quoted(document.fit_model) + " gibt es nicht.");
    }

    const Members function = root.Object("function");
    Replay(function.Array("keys"), document.function, from, to);
    std::string display;
    function.Text("display", display);
    function.Text("handed_over", document.handed_over);
    // The line handed over is the display line of then, with its numbers.
    if (document.handed_over == display) document.handed_over = document.function.DisplayLine();
    return document;
}

void DocumentFile::Save(const QString& path, const Document& document) {
    WriteWholeFile(path, Write(document), "Das Dokument konnte nicht gespeichert werden.");
}

Document DocumentFile::Open(const QString& path, char decimal_separator) {
    constexpr std::string_view kHeading = "Das Dokument konnte nicht geöffnet werden.";
    // Reading stands outside the try because it already gets the heading and path for its own
    // message. Only the bare reasons thrown by Read are wrapped with them below.
    const QByteArray bytes = ReadWholeFile(path, kLargest, kHeading);
    try {
        return Read(bytes, decimal_separator);
    } catch (const Error& error) {
        throw Error(FileFailureText(kHeading, path, QString::fromUtf8(error.what())));
    }
}

}  // namespace kurvolat
