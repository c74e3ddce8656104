// The document as a file: what is saved comes back as it stood, numbers
// follow the separator of the locale they are opened under, and anything
// that is not a document is refused with a reason.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/document_file.h"
#include "function/function_text.h"
#include "numbers/errors.h"

namespace kurvolat {
namespace {

using Key = KeypadEntry::Key;

// Compares field by field with EXPECT, so one run reports each field that differs. The slot, level
// and operand fields count as much as the tokens: two grids with equal tokens but different
// positions are not the same here.
void ExpectSameGrid(const ExpressionGrid& a, const ExpressionGrid& b) {
    EXPECT_EQ(a.Tokens, b.Tokens);
    EXPECT_EQ(a.OperandComplete, b.OperandComplete);
    EXPECT_EQ(a.CurrentSlot, b.CurrentSlot);
    EXPECT_EQ(a.CurrentLevel, b.CurrentLevel);
    EXPECT_EQ(a.LevelCounter, b.LevelCounter);
    EXPECT_EQ(a.SavedSlot, b.SavedSlot);
    EXPECT_EQ(a.ParentLevel, b.ParentLevel);
}

// The function is compared three ways, as line, as key presses and as grid, because a rebuilt
// function could show the right line and still differ underneath. fit_model is not compared here;
// TheFittedCurveIsKept checks it. A member added to Document needs its own line, or the round
// trips pass without looking at it.
void ExpectSameDocument(const Document& a, const Document& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.fx, b.fx);
    EXPECT_EQ(a.x_caption, b.x_caption);
    EXPECT_EQ(a.y_caption, b.y_caption);
    EXPECT_EQ(a.x_scale, b.x_scale);
    EXPECT_EQ(a.y_scale, b.y_scale);
    EXPECT_EQ(a.layout, b.layout);
    EXPECT_EQ(a.layout_text, b.layout_text);
    EXPECT_EQ(a.join_points, b.join_points);
    EXPECT_EQ(a.function_source, b.function_source);
    EXPECT_EQ(a.function.DisplayLine(), b.function.DisplayLine());
    EXPECT_EQ(a.function.Presses(), b.function.Presses());
    ExpectSameGrid(a.function.Grid(), b.function.Grid());
    EXPECT_EQ(a.handed_over, b.handed_over);
    EXPECT_EQ(a.decimal_separator, b.decimal_separator);
}

// sin(x)+<number>, pressed as on the keypad.
void TypeFunction(Document& document, const std::string& number, bool hand_over) {
    // Each key has to be accepted before the next is pressed. A failing ASSERT leaves only this
    // helper, not the test that called it, so the caller goes on with a half-typed function.
    for (Key key : {Key::Sin, Key::Open, Key::X, Key::Close, Key::Plus}) {
        ASSERT_EQ(document.function.Press(key), KeypadEntry::Outcome::Accepted);
    }
    // The number is read with the document's own separator, so a case that changes
    // decimal_separator has to do so before it calls this helper, as the "decimal point" case does
    // before typing 1.25.
    ASSERT_EQ(document.function.Press(Key::Number, number, document.decimal_separator),
              KeypadEntry::Outcome::Accepted);
    // Keeps the line as it stands now. Keys pressed afterwards change DisplayLine() but not
    // handed_over.
    if (hand_over) document.handed_over = document.function.DisplayLine();
}

// One document to save: set changes a freshly constructed Document, and name labels the failures
// of that case.
struct RoundTrip {
    const char* name;
    std::function<void(Document&)> set;
};

// Writes each document to bytes and reads it back under its own separator, so no number is
// converted and all texts must return character for character.
TEST(DocumentFileTest, EverySettingComesBackAsSaved) {
    const std::vector<RoundTrip> cases = {
        {"start state", [](Document&) {}},
        {"half-typed and wrong texts",
         [](Document& d) {
             // None of these texts is a finished number, yet they have to survive as typed. Index
             // 12 is the last of the 13 table columns.
             d.x[0] = "1,";
             d.fx[0] = "-";
             d.x[12] = "zwei";
             d.x_scale = "0,";
             d.y_scale = "abc";
         }},
        {"5000 digits", [](Document& d) { d.x[3] = "1," + std::string(5000, '7'); }},
        {"umlauts and quotes",
         [](Document& d) {
             // Quotes and backslashes have to be escaped in JSON and come back unescaped. The \\n
             // here is a backslash followed by the letter n, not a line break.
             d.x_caption = "Zeit \"t\" in ß";
             d.y_caption = "Höhe {\\n} 'ü' „ä“";
         }},
        {"no layout chosen",
         [](Document& d) {
             // Reading refuses layout numbers outside 0 to 3, as the refusal cases below show, so
             // -1 cannot simply go into the file as a number. The half-typed text has to be kept
             // beside it.
             d.layout = -1;
             d.layout_text = "4 Quad";
         }},
        {"every layout and no joining",
         [](Document& d) {
             d.layout = 3;
             d.layout_text = "4 Quadranten";
             d.join_points = false;
         }},
        {"function handed over",
         [](Document& d) {
             d.function_source = true;
             TypeFunction(d, "2,5", true);
         }},
        {"function typed on after the hand-over",
         [](Document& d) {
             d.function_source = true;
             TypeFunction(d, "3", true);
             // Now the function is one key longer than the line handed over. A reader that derived
             // handed_over from the restored function would pass the previous case and fail this
             // one.
             ASSERT_EQ(d.function.Press(Key::Times), KeypadEntry::Outcome::Accepted);
         }},
        {"decimal point",
         [](Document& d) {
             d.decimal_separator = '.';
             d.x[0] = "0.5";
             TypeFunction(d, "1.25", false);
         }},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        Document saved;
        c.set(saved);
        // Passing the separator the document was saved with keeps the conversion out of this test;
        // NumbersFollowTheSeparatorTheyAreOpenedUnder covers it.
        const Document opened = DocumentFile::Read(DocumentFile::Write(saved), saved.decimal_separator);
        ExpectSameDocument(opened, saved);
    }
}

// Saved with one separator and opened under the other: the texts that were
// numbers take the present separator, the others stay as they stand.
TEST(DocumentFileTest, NumbersFollowTheSeparatorTheyAreOpenedUnder) {
    Document saved;
    // Seven of the 13 columns are set and the rest stay empty. "1,5E3" must become "1.5E3" with
    // its exponent untouched, while "a,b" keeps its comma because it is not a number.
    saved.x = {"1,5", "2", "1.5", "1,5E3", "a,b", "", "-0,25"};
    saved.x_caption = "3,5";
    saved.x_scale = "0,5";
    TypeFunction(saved, "2,5", true);
    const Document opened = DocumentFile::Read(DocumentFile::Write(saved), '.');
    const std::array<std::string, 13> expected_x = {"1.5", "2", "1.5", "1.5E3", "a,b", "", "-0.25"};
    EXPECT_EQ(opened.x, expected_x);
    EXPECT_EQ(opened.x_caption, "3,5");  // a caption is no number
    EXPECT_EQ(opened.x_scale, "0.5");
    // The function and the handed-over line must be converted alike; otherwise the two would
    // differ after opening although nobody had typed anything.
    EXPECT_EQ(opened.function.DisplayLine(), "f(x)=sin(x)+2.5");
    EXPECT_EQ(opened.handed_over, "f(x)=sin(x)+2.5");
    EXPECT_EQ(opened.decimal_separator, '.');
    // And back: the document saved now converts again.
    const Document again = DocumentFile::Read(DocumentFile::Write(opened), ',');
    // This works only because the opened document carries '.' as its separator: written with it,
    // "1.5" counts as a number again and turns into "1,5".
    EXPECT_EQ(again.x[0], "1,5");
    EXPECT_EQ(again.function.DisplayLine(), "f(x)=sin(x)+2,5");
}

// Input that Read must refuse, with the complete text of the expected Error, so a changed wording
// fails the test too.
struct Refusal {
    const char* name;
    QByteArray bytes;
    std::string reason;
};

QByteArray Doc(const char* members) {
    return QByteArray(R"({"format": "kurvolat", "version": 1)") + (*members != '\0' ? ", " : "") + members +
           "}";
}

// The fitted curve came with version 2: it goes round the file, and a
// version 1 document, which has none, still opens.
TEST(DocumentFileTest, TheFittedCurveIsKept) {
    Document document;
    document.fit_model = "exponential";
    const QByteArray bytes = DocumentFile::Write(document);
    // The search text includes the space after the colon, so it depends on the layout of the JSON
    // as well as on the number. A new format version also changes the "newer version" case below.
    EXPECT_TRUE(bytes.contains(R"("version": 3)")) << bytes.toStdString();
    EXPECT_EQ(DocumentFile::Read(bytes, ',').fit_model, "exponential");
    EXPECT_EQ(DocumentFile::Read(DocumentFile::Write(Document()), ',').fit_model, "");
    // A missing member and an explicit null both have to read as no fitted curve.
    EXPECT_EQ(DocumentFile::Read(Doc(R"("x_caption": "t")"), ',').fit_model, "");
    EXPECT_EQ(DocumentFile::Read(Doc(R"("fit_model": null)"), ',').fit_model, "");
}

TEST(DocumentFileTest, WhatIsNoDocumentIsRefusedWithItsReason) {
    // Key positions in the reasons count from 1: of "x", "x" the second is refused. Qt's JSON
    // parser allows 1024 nested levels, so the 1025th bracket is the one reported. In the
    // oversized case the letters follow an opening quote that is never closed; getting the size
    // reason instead of the JSON one shows that the length is checked before parsing.
    const std::vector<Refusal> cases = {
        {"not JSON", "Hallo", "Die Datei ist kein gültiges JSON (Fehler bei Zeichen 1)."},
        {"a JSON array", "[1, 2]", "Die Datei ist kein Kurvolat-Dokument."},
        {"another format", R"({"format": "tabelle", "version": 1})", "Die Datei ist kein Kurvolat-Dokument."},
        {"newer version", R"({"format": "kurvolat", "version": 4})",
         "Das Dokument hat die Version 4; diese Ausgabe von Kurvolat liest Dokumente bis Version 3."},
        {"unknown fitted curve", Doc(R"("fit_model": "spline")"),
         "Die Ausgleichskurve „spline“ gibt es nicht."},
        {"fitted curve not text", Doc(R"("fit_model": 3)"), "Der Eintrag „fit_model“ ist kein Text."},
        {"no version", R"({"format": "kurvolat"})", "Das Dokument nennt keine gültige Version."},
        {"caption not text", Doc(R"("x_caption": 5)"), "Der Eintrag „x_caption“ ist kein Text."},
        {"join not a flag", Doc(R"("join_points": "ja")"),
         "Der Eintrag „join_points“ ist nicht true oder false."},
        {"14 table columns", Doc(R"("table": {"x": ["","","","","","","","","","","","","",""]})"),
         "Die Zeile „x“ der Wertetabelle hat mehr als 13 Einträge."},
        {"a number in the table", Doc(R"("table": {"fx": [1]})"),
         "Ein Eintrag der Zeile „fx“ der Wertetabelle ist kein Text."},
        {"layout 7", Doc(R"("layout": 7)"),
         "Die Quadranten-Einteilung „7“ gibt es nicht (0 bis 3 oder null)."},
        {"layout 1.5", Doc(R"("layout": 1.5)"),
         "Die Quadranten-Einteilung „1.5“ gibt es nicht (0 bis 3 oder null)."},
        {"layout as text", Doc(R"("layout": "1")"),
         "Die Quadranten-Einteilung „kein Zahlwert“ gibt es nicht (0 bis 3 oder null)."},
        {"unknown separator", Doc(R"("decimal_separator": ";")"),
         "Das Dezimaltrennzeichen „;“ gibt es nicht (\",\" oder \".\")."},
        {"unknown source", Doc(R"("source": "bild")"),
         "Die Quelle „bild“ gibt es nicht (\"table\" oder \"function\")."},
        {"unknown key", Doc(R"("function": {"keys": ["sin", "sinh"]})"), "Die Taste „sinh“ gibt es nicht."},
        {"key refused half-way", Doc(R"("function": {"keys": ["x", "x"]})"),
         "Die Tastatur nimmt die 2. Taste der Funktion („x“) nicht an."},
        {"number the keypad refuses", Doc(R"("function": {"keys": ["Zahl:zwei"]})"),
         "Die Tastatur nimmt die 1. Taste der Funktion („Zahl:zwei“) nicht an. Bitte nur Zahlen eingeben!"},
        {"keys not a list", Doc(R"("function": {"keys": "sin"})"), "Der Eintrag „keys“ ist keine Liste."},
        {"nested 10000 deep", QByteArray(10000, '[') + QByteArray(10000, ']'),
         "Die Datei ist kein gültiges JSON (Fehler bei Zeichen 1025)."},
        {"NUL in a caption", Doc(R"("x_caption": "a\u0000b")"),
         "Der Eintrag „x_caption“ enthält ein NUL-Zeichen."},
        {"NUL in the table", Doc(R"("table": {"fx": ["1", "2\u0000"]})"),
         "Ein Eintrag der Zeile „fx“ der Wertetabelle enthält ein NUL-Zeichen."},
        {"NUL in a key", Doc(R"("function": {"keys": ["Zahl:1\u0000"]})"),
         "Eine Taste der Funktion enthält ein NUL-Zeichen."},
        {"raw NUL byte in a caption",
         QByteArray(R"({"format": "kurvolat", "version": 1, "y_caption": "a)") + QByteArray(1, '\0') + "b\"}",
         "Der Eintrag „y_caption“ enthält ein NUL-Zeichen."},
        {"larger than a document can be", Doc(R"("x_caption": ")") + QByteArray(DocumentFile::kLargest, 'a'),
         "Die Datei ist zu groß für ein Kurvolat-Dokument."},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DocumentFile::Read(c.bytes, ',');
            // Reached only if Read returns normally; without it, an accepted document would pass
            // unnoticed.
            ADD_FAILURE() << "read";
        } catch (const Error& error) {
            EXPECT_EQ(error.what(), c.reason);
        }
    }
}

// e, e^, ln and |u|, which only the function text and the keyboard enter,
// came with version 3: they go round the file as the same grid and line.
TEST(DocumentFileTest, TheFunctionsOfTheTextAreKept) {
    Document document;
    EnterFunctionText(document.function, "2e^-x*ln(x)+|x-e|", ',');
    const QByteArray bytes = DocumentFile::Write(document);
    EXPECT_TRUE(bytes.contains(R"("e^")")) << bytes.toStdString();
    const Document again = DocumentFile::Read(bytes, ',');
    EXPECT_EQ(again.function.Grid().Tokens, document.function.Grid().Tokens);
    // The text entry adds the product sign between 2 and e^ and writes the leading minus of the
    // exponent as 0-x in parentheses. The expected line is therefore not the text typed above.
    EXPECT_EQ(again.function.DisplayLine(), "f(x)=2*e^(0-x)*ln(x)+|x-e|");
    // "e" and "hoch" as two keys are the same e^.
    const Document pressed = DocumentFile::Read(Doc(R"("function": {"keys": ["e", "hoch", "x"]})"), ',');
    // The two keys from the file must end up as one Exp press, so three entries yield two presses.
    EXPECT_EQ(pressed.function.Presses(),
              (std::vector<KeypadEntry::KeyPress>{{KeypadEntry::Key::Exp, ""}, {KeypadEntry::Key::X, ""}}));
}

// The keypad refuses more than 20 open parentheses: a file cannot make it
// take more.
TEST(DocumentFileTest, KeysBeyondTheKeypadsLimitsAreRefused) {
    std::string keys;
    for (int i = 0; i < 21; ++i) keys += R"("(",)";
    // Drops the comma after the last key, since JSON allows none before the closing bracket.
    keys.pop_back();
    try {
        DocumentFile::Read(Doc(("\"function\": {\"keys\": [" + keys + "]}").c_str()), ',');
        ADD_FAILURE() << "read";
    } catch (const Error& error) {
        // The first 20 parentheses are accepted and the 21st is named, followed by the keypad's
        // own message. The std::string makes this a comparison of text, where two C strings would
        // be compared by address.
        EXPECT_EQ(std::string(error.what()),
                  "Die Tastatur nimmt die 21. Taste der Funktion („(“) nicht an. Zu viele Klammern!");
    }
}

// Keys it does not know are skipped; a document of a later minor change
// still opens.
TEST(DocumentFileTest, UnknownKeysAreIgnored) {
    // One unknown member sits at the top level and one inside the table, so both levels have to
    // skip them. This holds for member names only: an unknown keypad key in "keys" is refused.
    const Document opened =
        DocumentFile::Read(Doc(R"("farbe": "rot", "table": {"x": ["1"], "spalten": 3})"), ',');
    EXPECT_EQ(opened.x[0], "1");
}

TEST(DocumentFileTest, OpenAndSaveNameTheFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Übung.kurvolat"));
    // Returns the message of the Error, or an empty text if the file opens, which then fails the
    // comparison with the expected reason.
    const auto open_failure = [&](const QString& file) -> std::string {
        try {
            DocumentFile::Open(file, ',');
        } catch (const Error& error) {
            return error.what();
        }
        return {};
    };
    // Must come before the Save below, while the file does not exist yet. The message has three
    // parts separated by carriage returns: what failed, the file and the reason.
    EXPECT_EQ(open_failure(path), "Das Dokument konnte nicht geöffnet werden.\rDatei: " + path.toStdString() +
                                      "\rGrund: Die Datei gibt es nicht.");
    EXPECT_EQ(open_failure(folder.path()),
              "Das Dokument konnte nicht geöffnet werden.\rDatei: " + folder.path().toStdString() +
                  "\rGrund: An dieser Stelle ist ein Ordner.");
    Document saved;
    saved.x[1] = "4";
    DocumentFile::Save(path, saved);
    EXPECT_EQ(DocumentFile::Open(path, ',').x[1], "4");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{");
    // Closing writes out the buffered byte; DocumentFile::Open reads the same path next and has to
    // find it there.
    file.close();
    EXPECT_EQ(open_failure(path), "Das Dokument konnte nicht geöffnet werden.\rDatei: " + path.toStdString() +
                                      "\rGrund: Die Datei ist kein gültiges JSON (Fehler bei Zeichen 1).");
    const QString missing_folder = folder.filePath(QStringLiteral("fehlt/a.kurvolat"));
    try {
        // Save must report the missing folder instead of creating it.
        DocumentFile::Save(missing_folder, saved);
        ADD_FAILURE() << "saved";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Das Dokument konnte nicht gespeichert werden.\rDatei: " + missing_folder.toStdString() +
                      "\rGrund: Den Ordner gibt es nicht.");
    }
}

}  // namespace
}  // namespace kurvolat
