// The list of commands: keys in German notation, ids fit to find an action
// by, every menu entry listed once; the handbook made from it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "help/commands.h"
#include "help/handbook.h"

namespace kurvolat {
namespace {

TEST(HelpTest, KeysInGermanNotation) {
    const struct {
        const char* portable;
        const char* german;
    } rows[] = {
        {"Ctrl+N", "Strg+N"},
        {"Ctrl+Shift+S", "Strg+Umschalt+S"},
        {"Ctrl+Return", "Strg+Eingabetaste"},
        {"Ctrl+Del", "Strg+Entf"},
        {"F1", "F1"},
        {"Esc", "Esc"},
        // A key whose name starts like a modifier's stays as it is.
        {"Ctrl+Delete", "Strg+Delete"},
    };
    // A key without a German name of its own, such as F1, comes back unchanged; the portable text
    // is printed to show which row failed.
    for (const auto& row : rows) EXPECT_EQ(GermanKeys(row.portable), row.german) << row.portable;
    // The blank after the semicolon goes with it, so the second key is "Ctrl+Y" and not " Ctrl+Y".
    EXPECT_EQ(KeyList("Ctrl+Shift+Z; Ctrl+Y"), (std::vector<std::string>{"Ctrl+Shift+Z", "Ctrl+Y"}));
    EXPECT_EQ(KeyList(""), std::vector<std::string>{});
}

TEST(HelpTest, EveryCommandOnceWithAPlainId) {
    std::set<std::string_view> ids;
    for (const CommandEntry& entry : Commands()) {
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
        for (const char c : entry.id) EXPECT_TRUE((c >= 'a' && c <= 'z') || c == '_') << entry.id;
        // Addresses are compared, so EntryOf must refer into the list itself and not to a copy;
        // two entries sharing one command would fail too, as only one of them can be returned.
        EXPECT_EQ(&EntryOf(entry.command), &entry);
        EXPECT_FALSE(entry.text.empty());
        EXPECT_FALSE(entry.where.empty());
    }
    // One set serves the whole menu bar, so a command repeated in another menu fails like one
    // repeated within a group. A command in no menu passes.
    std::set<Command> in_menus;
    for (const MenuOfBar& menu : MainMenuBar()) {
        for (const auto& group : menu.groups) {
            for (const Command command : group)
                EXPECT_TRUE(in_menus.insert(command).second) << EntryOf(command).id;
        }
    }
}

// Umlauts, the ellipsis and several keys in the manual pages' list.
TEST(HelpTest, ManualPageListEscapesItsTexts) {
    const std::string german = ShortcutTableRoff(true);
    // In roff "\(Bq" is the low opening quote and "\(lq" the German closing one; "\&" keeps the
    // dots from being taken for a request at a line's start.
    EXPECT_NE(german.find(".TP\n.B Strg+O\n\\(Bq\\(:Offnen \\&...\\(lq (Hauptfenster)\n"), std::string::npos);
    EXPECT_NE(german.find(".B Strg+Umschalt+Z oder Strg+Y\n"), std::string::npos);
    const std::string english = ShortcutTableRoff(false);
    EXPECT_NE(english.find(".B Esc or Ctrl+W\n\\(lqDiagramm schlie\\(ssen\\(rq (Diagramm)\n"),
              std::string::npos);
    EXPECT_EQ(german.find("Zuletzt"), std::string::npos) << "an entry without keys";
}

TEST(HelpTest, HandbookHoldsTheHelpTextAndEveryKey) {
    const std::string html = HandbookHtml("  --neu <ja> & mehr");
    // The ampersand has to be escaped before the angle brackets, or "&lt;" would turn into
    // "&amp;lt;".
    EXPECT_NE(html.find("<pre>  --neu &lt;ja&gt; &amp; mehr</pre>"), std::string::npos);
    EXPECT_NE(html.find("<a name=\"tastenkuerzel\">"), std::string::npos);
    for (const CommandEntry& entry : Commands()) {
        if (entry.keys.empty()) continue;
        // The cell's tags belong to the match, so the text must fill a table cell and not merely
        // occur somewhere.
        EXPECT_NE(html.find("</td><td>" + std::string(entry.text) + "</td>"), std::string::npos) << entry.id;
    }
    EXPECT_NE(html.find("<tr><td>Strg+Umschalt+Z oder Strg+Y</td><td>Wiederholen</td>"), std::string::npos);
}

}  // namespace
}  // namespace kurvolat
