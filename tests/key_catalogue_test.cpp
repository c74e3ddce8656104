// The key catalogue as a table: every key has one row, and the columns that
// the keypad window, the keyboard, the document format, the function text,
// the screen reader and the fuzz scripts read from it never name two keys
// alike. Then each key's own texts travel through the readers built on them:
// its display text through the function text, its word through a document.

#include "function/key_catalogue.h"

#include <gtest/gtest.h>

#include <QKeyCombination>
#include <QKeySequence>
#include <QRect>
#include <QString>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/document_file.h"
#include "function/function_text.h"
#include "function/grid_tokens.h"
#include "function/keypad_entry.h"
#include "help/commands.h"
#include "help/handbook.h"

namespace kurvolat {
namespace {

using Key = KeypadKey;
using Kind = KeyKind;

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

TEST(KeyCatalogue, EveryKeyHasExactlyOneRowInItsPlace) {
    ASSERT_EQ(KeyCatalogue().size(), static_cast<std::size_t>(kKeypadKeyCount));
    for (int i = 0; i < kKeypadKeyCount; ++i) {
        EXPECT_EQ(static_cast<int>(KeyCatalogue()[static_cast<std::size_t>(i)].key), i);
        EXPECT_EQ(static_cast<int>(Describe(static_cast<Key>(i)).key), i);
    }
}

// The window has 17 panels, numbered as designed (there is no Panel11), each
// with a caption of its own, inside the client area and clear of the others
// and of Label1's row and Edit1.
TEST(KeyCatalogue, PanelsAreTheWindowsSeventeenWithoutOverlap) {
    const QRect client(0, 0, 248, 170);
    const QRect edit1(120, 136, 121, 21);
    std::set<int> numbers;
    std::set<std::string_view> captions;
    std::vector<std::pair<std::string_view, QRect>> places;
    for (const KeyDescription& key : KeyCatalogue()) {
        if (key.panel == 0) {
            EXPECT_TRUE(key.caption.empty()) << key.accessible_name;
            EXPECT_TRUE(key.hint.empty()) << key.accessible_name;
            continue;
        }
        EXPECT_TRUE(key.panel >= 1 && key.panel <= 18 && key.panel != 11) << key.caption;
        EXPECT_TRUE(numbers.insert(key.panel).second) << key.caption;
        EXPECT_FALSE(key.caption.empty()) << key.panel;
        EXPECT_TRUE(captions.insert(key.caption).second) << key.caption;
        const QRect place(key.left, key.top, key.width, key.height);
        EXPECT_TRUE(client.contains(place)) << key.caption;
        EXPECT_FALSE(place.intersects(edit1)) << key.caption;
        EXPECT_GE(key.top, 40) << key.caption;  // below the display line
        for (const auto& [other, other_place] : places) {
            EXPECT_FALSE(place.intersects(other_place)) << key.caption << " and " << other;
        }
        places.emplace_back(key.caption, place);
        // Only the two keys that end or clear the entry are red.
        EXPECT_EQ(key.command, key.kind == Kind::Enter || key.kind == Kind::Clear) << key.caption;
    }
    EXPECT_EQ(numbers.size(), 17U);
}

// A key that leaves an operand to be entered keeps room for it, so that an
// accepted key never leaves an entry that cannot be completed; the tokens
// are those the evaluator knows.
TEST(KeyCatalogue, RulesKeepRoomForWhatMustFollow) {
    for (const KeyDescription& key : KeyCatalogue()) {
        SCOPED_TRACE(std::string(key.accessible_name));
        int written = 0;  // slots of the current level the key fills
        bool operand_follows = false;
        switch (key.kind) {
            case Kind::Operator:
                EXPECT_TRUE(grid_tokens::IsOperator(key.token));
                written = 1;
                operand_follows = true;
                break;
            case Kind::Function:
            case Kind::Absolute:
                EXPECT_TRUE(grid_tokens::IsFirstPass(key.token));
                written = 2;
                operand_follows = true;
                break;
            case Kind::Operand:
                EXPECT_FALSE(key.token.empty());
                EXPECT_FALSE(grid_tokens::IsOperator(key.token));
                written = 1;
                break;
            case Kind::Number:
            case Kind::Open: written = 1; break;
            case Kind::Close:
            case Kind::Enter:
            case Kind::Clear: EXPECT_TRUE(key.token.empty()); break;
        }
        EXPECT_EQ(key.room, written + (operand_follows ? 1 : 0));
        const bool shows = key.kind != Kind::Number && key.kind != Kind::Enter && key.kind != Kind::Clear;
        EXPECT_EQ(key.shown.empty(), !shows);
    }
}

// Every key that can stand in an entry has a word in a document, none is
// taken twice, and none begins as the number's word does, which would read
// it as a number.
TEST(KeyCatalogue, DocumentWordsNameOneKeyEach) {
    const std::string_view number = Describe(Key::Number).document_word;
    ASSERT_FALSE(number.empty());
    std::set<std::string_view> words;
    for (const KeyDescription& key : KeyCatalogue()) {
        const bool in_entry = key.kind != Kind::Enter && key.kind != Kind::Clear;
        EXPECT_EQ(key.document_word.empty(), !in_entry) << key.accessible_name;
        if (key.document_word.empty()) continue;
        EXPECT_TRUE(words.insert(key.document_word).second) << key.document_word;
        if (key.key != Key::Number) {
            EXPECT_FALSE(key.document_word.starts_with(number)) << key.document_word;
        }
    }
}

// No word of the function text belongs to two keys; a word read without
// regard to case is kept in lower case, and "e" alone is read as written,
// since "E" is a number's exponent.
TEST(KeyCatalogue, TextWordsNameOneKeyEach) {
    std::set<std::string> words;
    for (const KeyDescription& key : KeyCatalogue()) {
        for (const TextWord& word : key.text_words) {
            EXPECT_FALSE(word.text.empty()) << key.accessible_name;
            if (!word.exact_case) {
                EXPECT_EQ(Lower(word.text), word.text);
            }
            EXPECT_TRUE(words.insert(Lower(word.text)).second) << word.text;
        }
    }
}

// Each keyboard character and key presses one key; none is a character of a
// number, which goes to the number field; and every panel's tooltip names
// how the keyboard presses it.
TEST(KeyCatalogue, KeyboardPressesOneKeyEachAndTheTooltipSaysHow) {
    std::set<char> characters;
    std::set<std::pair<int, bool>> codes;
    for (const KeyDescription& key : KeyCatalogue()) {
        SCOPED_TRACE(std::string(key.accessible_name));
        for (const char c : key.characters) {
            EXPECT_TRUE(characters.insert(c).second) << c;
            EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.' || c == ',' || c == 'E')
                << c;
            if (key.panel != 0) {
                const char shown = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                EXPECT_NE(key.hint.find(shown), std::string_view::npos) << c;
            }
        }
        if (key.qt_key != 0) {
            EXPECT_TRUE(codes.insert({key.qt_key, key.control}).second);
            EXPECT_TRUE(key.characters.empty());
        }
        if (key.panel != 0) {
            EXPECT_TRUE(!key.characters.empty() || key.qt_key != 0);
            EXPECT_TRUE(key.hint.starts_with("Taste ")) << key.hint;
        }
    }
}

TEST(KeyCatalogue, ScreenReaderAndScriptNamesAreOneKeyEach) {
    std::set<std::string_view> names;
    std::set<char> scripts;
    for (const KeyDescription& key : KeyCatalogue()) {
        EXPECT_FALSE(key.accessible_name.empty());
        EXPECT_FALSE(key.accessible_description.empty()) << key.accessible_name;
        EXPECT_TRUE(names.insert(key.accessible_name).second) << key.accessible_name;
        // "$" is "Zahl:" with the comma; a line break ends a typed number.
        EXPECT_TRUE(key.script != '\0' && key.script != '$' && key.script != '\n') << key.accessible_name;
        EXPECT_TRUE(scripts.insert(key.script).second) << key.script;
    }
}

// The menus and the handbook name "Eingabe" and "Löschen" from the list of
// commands; its keys must be the ones the keypad takes.
TEST(KeyCatalogue, CommandsNameTheKeypadsOwnKeys) {
    for (const auto& [command, key] :
         {std::pair{Command::kHandOver, Key::Enter}, std::pair{Command::kClearEntry, Key::Clear}}) {
        const KeyDescription& described = Describe(key);
        const CommandEntry& entry = EntryOf(command);
        EXPECT_EQ(entry.text, described.caption);
        const QKeySequence keys = QKeySequence::fromString(
            QString::fromUtf8(entry.keys.data(), static_cast<qsizetype>(entry.keys.size())),
            QKeySequence::PortableText);
        ASSERT_EQ(keys.count(), 1) << entry.keys;
        EXPECT_EQ(keys[0], QKeyCombination(described.control ? Qt::ControlModifier : Qt::NoModifier,
                                           static_cast<Qt::Key>(described.qt_key)))
            << entry.keys;
    }
}

// The parts of `text` between ", ".
std::vector<std::string> Listed(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(", "); end != std::string::npos; end = text.find(", ", start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The handbook's table of the keypad's keyboard, written for people to read,
// names for every panel the characters or the key that press it.
TEST(KeyCatalogue, HandbookTableNamesEveryPanelsKeyboard) {
    const std::string html = HandbookHtml("");
    const std::size_t start = html.find("drückt die Tastatur die Tasten:");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = html.find("</table>", start);
    std::map<std::string, std::string> keyboard_of;  // caption to its keyboard cell
    const std::string row_start = "<tr><td>";
    const std::string between = "</td><td>";
    for (std::size_t at = html.find(row_start, start); at < end; at = html.find(row_start, at + 1)) {
        const std::size_t first = at + row_start.size();
        const std::size_t middle = html.find(between, first);
        const std::size_t second = middle + between.size();
        const std::vector<std::string> captions = Listed(html.substr(first, middle - first));
        const std::vector<std::string> keys =
            Listed(html.substr(second, html.find("</td></tr>", second) - second));
        for (std::size_t i = 0; i < captions.size(); ++i) {
            keyboard_of[captions[i]] = keys.size() == captions.size() ? keys[i] : keys.front();
        }
    }
    for (const KeyDescription& key : KeyCatalogue()) {
        if (key.panel == 0) continue;
        const std::string caption(key.caption);
        const auto row = keyboard_of.find(caption);
        ASSERT_NE(row, keyboard_of.end()) << caption;
        for (const char c : key.characters) {
            const char shown = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_NE(row->second.find(shown), std::string::npos) << caption << ": " << row->second;
        }
        if (key.qt_key != 0) {
            const QKeySequence keys(QKeyCombination(key.control ? Qt::ControlModifier : Qt::NoModifier,
                                                    static_cast<Qt::Key>(key.qt_key)));
            EXPECT_EQ(row->second, GermanKeys(keys.toString(QKeySequence::PortableText).toStdString()))
                << caption;
        }
    }
}

// A short entry that presses `key` where it fits and leaves the entry
// complete; empty for the keys that never stand in an entry.
std::vector<KeypadEntry::KeyPress> EntryWith(const KeyDescription& key) {
    switch (key.kind) {
        case Kind::Operator: return {{Key::X, {}}, {key.key, {}}, {Key::X, {}}};
        case Kind::Function: return {{key.key, {}}, {Key::X, {}}};
        case Kind::Absolute:
        case Kind::Open: return {{key.key, {}}, {Key::X, {}}, {Key::Close, {}}};
        case Kind::Close: return {{Key::Open, {}}, {Key::X, {}}, {key.key, {}}};
        case Kind::Operand: return {{key.key, {}}};
        case Kind::Number: return {{key.key, "2,5"}};
        case Kind::Enter:
        case Kind::Clear: return {};
    }
    return {};
}

// The text reader reads every key's display text back as that key, and a
// document keeps every key by its word.
TEST(KeyCatalogue, EveryKeyReadsBackFromItsTextAndItsDocument) {
    for (const KeyDescription& key : KeyCatalogue()) {
        const std::vector<KeypadEntry::KeyPress> presses = EntryWith(key);
        if (presses.empty()) continue;
        SCOPED_TRACE(std::string(key.accessible_name));
        KeypadEntry entry;
        for (const KeypadEntry::KeyPress& press : presses) {
            ASSERT_EQ(entry.Press(press.key, press.typed, ','), KeypadEntry::Outcome::Accepted);
        }
        ASSERT_EQ(entry.Presses(), presses);

        KeypadEntry read;
        EnterFunctionText(read, FunctionTextOf(entry), ',');
        EXPECT_EQ(read.Presses(), presses) << entry.DisplayLine();

        Document document;
        document.function = entry;
        EXPECT_EQ(DocumentFile::Read(DocumentFile::Write(document), ',').function.Presses(), presses);
    }
}

}  // namespace
}  // namespace kurvolat
