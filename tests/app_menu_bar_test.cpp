// The main window's menu bar, the keys and the handbook: every command
// reachable from the menu bar with its keys, every action of the program in
// the list of commands, no context menu with an entry twice, F1 in every
// window, and the handbook, the manual pages and the README in agreement.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/curve_analysis_window.h"
#include "app/command_line.h"
#include "function/keypad_form.h"
#include "help/command_action.h"
#include "help/commands.h"
#include "help/handbook.h"
#include "mainwindow/main_form.h"
#include "platform/qt_string.h"
#include "plot/plot_form.h"
#include "program_fixture.h"

namespace kurvolat {
namespace {

QString Id(Command command) { return ToQString(EntryOf(command).id); }

// Every action of the menu bar, with the menu it stands in.
std::vector<std::pair<QString, QAction*>> MenuBarActions() {
    std::vector<std::pair<QString, QAction*>> found;
    for (QAction* title : Form1->MenuBar()->actions()) {
        for (QAction* action : title->menu()->actions()) {
            if (!action->isSeparator()) found.emplace_back(title->text(), action);
        }
    }
    return found;
}

// Every action of the program's windows and what they hold.
QSet<QAction*> AllActions() {
    QSet<QAction*> all;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QAction* action : window->actions()) all.insert(action);
        for (QAction* action : window->findChildren<QAction*>()) all.insert(action);
        for (const QWidget* child : window->findChildren<QWidget*>()) {
            for (QAction* action : child->actions()) all.insert(action);
        }
    }
    return all;
}

class MenuBarTest : public ProgramTest {};

TEST_F(MenuBarTest, MenusAboveTheControls) {
    EXPECT_EQ(Form1->MenuBar()->geometry(), QRect(0, 0, 1171, TForm1::kMenuBarHeight));
    EXPECT_EQ(QRect(Form1->ClientArea()->mapTo(Form1, QPoint(0, 0)), Form1->ClientArea()->size()),
              QRect(0, TForm1::kMenuBarHeight, 1171, 243));
    EXPECT_EQ(Form1->Edit1->parentWidget(), Form1->ClientArea());
    EXPECT_GE(TForm1::kMenuBarHeight, Form1->MenuBar()->sizeHint().height());
    QStringList titles;
    for (const QAction* title : Form1->MenuBar()->actions()) titles << title->text();
    EXPECT_EQ(titles, (QStringList{"&Datei", "&Bearbeiten", "D&iagramm", "&Hilfe"}));
}

// The menus in their order, each entry the command's action with its keys.
TEST_F(MenuBarTest, EveryCommandOfTheMenusWithItsKeys) {
    QStringList listed;
    for (const auto& [menu, action] : MenuBarActions()) {
        listed << menu + ": " + action->text() + " " + action->shortcut().toString();
        EXPECT_FALSE(action->objectName().isEmpty()) << action->text().toStdString();
    }
    EXPECT_EQ(listed, (QStringList{
                          "&Datei: Neu Ctrl+N",
                          "&Datei: Öffnen … Ctrl+O",
                          "&Datei: Zuletzt geöffnet ",
                          "&Datei: Speichern Ctrl+S",
                          "&Datei: Speichern unter … Ctrl+Shift+S",
                          "&Datei: Beenden Ctrl+Q",
                          "&Bearbeiten: Rückgängig Ctrl+Z",
                          "&Bearbeiten: Wiederholen Ctrl+Shift+Z",
                          "&Bearbeiten: Tabelle einfügen Ctrl+V",
                          "&Bearbeiten: Tabelle kopieren Ctrl+Shift+C",
                          "&Bearbeiten: Tabelle importieren … ",
                          "&Bearbeiten: Tabelle exportieren … ",
                          "&Bearbeiten: Funktion als Text … Ctrl+T",
                          "D&iagramm: Diagramm generieren ",
                          "D&iagramm: Einteilung passend Ctrl+E",
                          "D&iagramm: Ausgleichskurve … Ctrl+R",
                          "D&iagramm: Kurvendiskussion … Ctrl+K",
                          "D&iagramm: Werte vorlesen Ctrl+L",
                          "&Hilfe: Handbuch F1",
                          "&Hilfe: Tastenkürzel ",
                          "&Hilfe: Über Kurvolat ",
                      }));
    for (const auto& [menu, action] : MenuBarActions()) {
        for (const CommandEntry& entry : Commands()) {
            if (action->objectName() == ToQString(entry.id)) {
                EXPECT_EQ(action->shortcuts(), KeysOf(entry.command)) << entry.id;
            }
        }
    }
}

// The menu bar shows the very actions of the context menus and the keys.
TEST_F(MenuBarTest, MenuBarAndContextMenusShareTheirActions) {
    QSet<QAction*> in_menu_bar;
    for (const auto& [menu, action] : MenuBarActions()) in_menu_bar.insert(action);
    for (QAction* action : Form1->actions()) {
        EXPECT_TRUE(in_menu_bar.contains(action)) << action->text().toStdString();
    }
    const std::unique_ptr<QMenu> box_menu = Form1->TableMenu()->MenuFor(0);
    for (QAction* action : box_menu->actions()) {
        if (action->text().startsWith(QStringLiteral("Tabelle")) || !action->shortcut().isEmpty()) {
            EXPECT_TRUE(in_menu_bar.contains(action)) << action->text().toStdString();
        }
    }
    for (QAction* action : Form3->DrawingArea().actions()) {
        const bool plot_related = action->objectName() == Id(Command::kCurveAnalysis) ||
                                  action->objectName() == Id(Command::kReadValues);
        EXPECT_EQ(in_menu_bar.contains(action), plot_related) << action->text().toStdString();
    }
}

// Whatever has keys anywhere in the program is in the list of commands with
// those keys, so the handbook lists it; in the main window it is also in
// the menu bar.
TEST_F(MenuBarTest, EveryActionWithKeysIsAListedCommand) {
    QSet<QAction*> in_menu_bar;
    for (const auto& [menu, action] : MenuBarActions()) in_menu_bar.insert(action);
    // The fitted curves' and the analysis's windows exist once opened.
    Form1->findChild<QAction*>(Id(Command::kFitCurve))->trigger();
    Click(Form1->Button1);
    for (QAction* action : Form3->DrawingArea().actions()) {
        if (action->objectName() == Id(Command::kCurveAnalysis)) action->trigger();
    }
    int with_keys = 0;
    for (QAction* action : AllActions()) {
        if (action->shortcuts().isEmpty()) continue;
        ++with_keys;
        const CommandEntry* listed = nullptr;
        for (const CommandEntry& entry : Commands()) {
            if (action->objectName() == ToQString(entry.id)) listed = &entry;
        }
        ASSERT_NE(listed, nullptr) << action->text().toStdString() << " "
                                   << action->shortcut().toString().toStdString();
        EXPECT_EQ(action->shortcuts(), KeysOf(listed->command)) << listed->id;
        if (!listed->text.empty() && action->text() != QString()) {
            EXPECT_EQ(action->text().toStdString(), listed->text);
        }
    }
    EXPECT_GT(with_keys, 20);
    for (QAction* action : Form1->findChildren<QAction*>()) {
        QObject* owner = action->parent();
        while (owner != nullptr && !owner->isWidgetType()) owner = owner->parent();
        if (owner == nullptr || static_cast<QWidget*>(owner)->window() != Form1) continue;
        if (!action->shortcuts().isEmpty()) {
            EXPECT_TRUE(in_menu_bar.contains(action)) << action->text().toStdString();
        }
    }
}

// The text of an entry as a reader sees it, without its "&" letter and
// without keys written into the text.
QString ShownText(const QAction* action) {
    return action->text().section(QLatin1Char('\t'), 0, 0).remove('&');
}

TEST_F(MenuBarTest, NoContextMenuListsAnEntryTwice) {
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2"));
    const std::unique_ptr<QMenu> box_menu = Form1->TableMenu()->MenuFor(3);
    const struct {
        const char* name;
        QList<QAction*> entries;
    } menus[] = {
        {"main window", Form1->actions()},
        {"value table box", box_menu->actions()},
        {"plot", Form3->DrawingArea().actions()},
    };
    for (const auto& menu : menus) {
        QSet<QString> texts;
        QSet<QString> keys;
        for (const QAction* action : menu.entries) {
            if (action->isSeparator()) continue;
            const QString text = ShownText(action);
            EXPECT_FALSE(texts.contains(text)) << menu.name << ": " << text.toStdString();
            texts.insert(text);
            // Keys written after a tab are the box's own entries'.
            QString shown_keys = action->shortcut().toString();
            if (shown_keys.isEmpty()) shown_keys = action->text().section(QLatin1Char('\t'), 1);
            if (shown_keys.isEmpty()) continue;
            EXPECT_FALSE(keys.contains(shown_keys)) << menu.name << ": " << shown_keys.toStdString();
            keys.insert(shown_keys);
        }
    }
}

// "Tabelle einfügen" from the menu bar pastes into the box last worked in.
TEST_F(MenuBarTest, PastingFromTheMenuBarGoesToTheLastBox) {
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->ValueTableBox(2)->setFocus();
    Form1->Edit1->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4"));
    Form1->findChild<QAction*>(Id(Command::kPasteTable))->trigger();
    EXPECT_EQ(Form1->ValueTableText(1, 2), "1");
    EXPECT_EQ(Form1->ValueTableText(2, 3), "4");
    EXPECT_EQ(Form1->Edit1Text(), "");
}

// The plot window's entries in the Diagramm menu answer their keys in the
// main window too, while the plot window is closed.
TEST_F(MenuBarTest, PlotEntriesWorkByKeyInTheMainWindow) {
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->Edit1->setFocus();
    QTest::keyClick(Form1->Edit1, Qt::Key_K, Qt::ControlModifier);
    ASSERT_NE(Form3->CurveAnalysis(), nullptr);
    EXPECT_TRUE(Form3->CurveAnalysis()->isVisible());
    EXPECT_FALSE(Form3->Visible());
    Form3->CurveAnalysis()->close();
}

TEST_F(MenuBarTest, GenerateOpensThePlotAndQuitEndsTheProgram) {
    const auto trigger = [](Command command) {
        for (const auto& [menu, action] : MenuBarActions()) {
            if (action->objectName() == Id(command)) action->trigger();
        }
    };
    trigger(Command::kGenerate);
    EXPECT_TRUE(Form3->Visible());
    EXPECT_FALSE(Form1->Visible());
    Form3->close();
    trigger(Command::kQuit);
    EXPECT_TRUE(application.Terminated());
}

// F1 opens the handbook in whichever window is active.
TEST_F(MenuBarTest, F1OpensTheHandbookInEveryWindow) {
    QWidget* handbook = program.Help().window;
    Click(Form1->RadioButton2);
    for (QWidget* window : std::vector<QWidget*>{Form1, Form2}) {
        handbook->hide();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_F1);
        EXPECT_TRUE(handbook->isVisible()) << window->windowTitle().toStdString();
    }
    Form2->close();
    Click(Form1->Button1);
    handbook->hide();
    Form3->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
    QTest::keyClick(Form3, Qt::Key_F1);
    EXPECT_TRUE(handbook->isVisible());
    EXPECT_EQ(handbook->windowTitle(), QStringLiteral("Kurvolat – Handbuch"));
    // And in a window the plot window opens.
    handbook->hide();
    for (QAction* action : Form3->DrawingArea().actions()) {
        if (action->objectName() == Id(Command::kFitCurve)) action->trigger();
    }
    QWidget* fit = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != Form3 && window != handbook) fit = window;
    }
    ASSERT_NE(fit, nullptr);
    fit->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fit));
    QTest::keyClick(fit, Qt::Key_F1);
    EXPECT_TRUE(handbook->isVisible());
}

TEST_F(MenuBarTest, ShortcutsAndAbout) {
    program.Help().shortcuts->trigger();
    const QTextBrowser& browser = program.Help().window->Browser();
    EXPECT_TRUE(program.Help().window->isVisible());
    const QTextCursor top = browser.cursorForPosition(QPoint(4, 4));
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("Tastenkürzel")));
    EXPECT_GT(top.position(), 0) << "the handbook is not scrolled to its list of keys";
    program.Help().about->trigger();
    ASSERT_EQ(presenter.Texts().size(), 1U);
    EXPECT_TRUE(presenter.Texts()[0].starts_with("Kurvolat 1.0\r"));
}

QString SourceFile(const char* path) {
    QFile file(QStringLiteral(KURVOLAT_SOURCE_DIR "/") + QString::fromLatin1(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

// The list of keys stands in the README and in both manual pages as the
// list of commands makes it, and every option of --help in all of them and
// in the handbook. A failure prints the block to put in.
TEST_F(MenuBarTest, HandbookManualPagesAndReadmeAgree) {
    const QString help =
        CommandLine(QStringList{QStringLiteral("kurvolat"), QStringLiteral("--help")}).Text();
    const QString handbook = QString::fromStdString(HandbookHtml(help.toStdString()));
    const struct {
        const char* path;
        std::string keys;
    } documents[] = {
        {"README.md", ShortcutTableMarkdown()},
        {"data/kurvolat.1", ShortcutTableRoff(false)},
        {"data/kurvolat.de.1", ShortcutTableRoff(true)},
    };
    QStringList options;
    const QRegularExpression option(QStringLiteral("(?:^|[ ,])(--?[a-z][a-z-]*)"));
    for (const QString& line : help.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QStringLiteral("  -"))) continue;
        for (const QRegularExpressionMatch& match : option.globalMatch(line)) options << match.captured(1);
    }
    EXPECT_EQ(options,
              (QStringList{"-h", "--help", "-v", "--version", "--new", "--export", "-platform", "-display"}));
    for (const auto& document : documents) {
        const QString text = SourceFile(document.path);
        EXPECT_TRUE(text.contains(QString::fromStdString(document.keys)))
            << document.path << " lacks the list of keys:\n"
            << document.keys;
        for (const QString& name : options) {
            // The manual pages write a minus as \-.
            QString roff = name;
            roff.replace(QLatin1Char('-'), QStringLiteral("\\-"));
            EXPECT_TRUE(text.contains(name) || text.contains(roff))
                << document.path << " lacks " << name.toStdString();
        }
    }
    for (const QString& name : options) EXPECT_TRUE(handbook.contains(name)) << name.toStdString();
    for (const CommandEntry& entry : Commands()) {
        for (const std::string& key : KeyList(entry.keys)) {
            EXPECT_TRUE(handbook.contains(QString::fromStdString(GermanKeys(key)))) << key;
        }
    }
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
