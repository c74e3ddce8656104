/*
 * Drives the table menu of the main form by keys, by its context menu and by files. A pasted block
 * spreads over the columns from the box's column on, while a single value goes into the box like
 * ordinary text. Messages and questions end up in the presenter, whose answer a test sets before
 * it pastes. Most checks read the boxes back through Table(), which shows gaps and leftovers from
 * earlier content too.
 */
#include "tabledata/value_table_menu.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/main_form.h"
#include "program_fixture.h"

namespace kurvolat {
namespace {

// Helpers on top of the program fixture. Boxes are addressed by row and column, with row 0 for x
// and row 1 for f(x).
class ValueTableMenuTest : public ProgramTest {
protected:
    static Edit* Box(int row, int column) {
        // Boxes are numbered row by row: with 13 columns, the f(x) box of column 2 is element 15.
        return Form1->ValueTableBox(TForm1::kTableColumns * row + column);
    }

    // The table as "x|f(x)" per column up to the last filled one.
    static std::vector<std::string> Table() {
        std::vector<std::string> columns;
        columns.reserve(TForm1::kTableColumns);
        for (int column = 0; column < TForm1::kTableColumns; ++column) {
            // An empty column inside the table stays in the list as "|", so an expected table also
            // fixes the position of the values behind it.
            columns.push_back(Box(0, column)->Text() + "|" + Box(1, column)->Text());
        }
        while (!columns.empty() && columns.back() == "|") columns.pop_back();
        return columns;
    }

    void UseSeparator(char separator) {
        decimal_separator = separator;
        QEvent change(QEvent::LocaleChange);
        // The event is delivered before sendEvent returns, so whatever reacts to the new separator
        // has done so when the test goes on.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }

    // Takes the way of a real key press, through clipboard, focus and Ctrl+V, whereas some tests
    // below hand the text to PasteText directly.
    static void PasteWithKeys(Edit* box, const char* text) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(ValueTableMenuTest, CtrlVPastesACalcBlockFromTheBoxsColumn) {
    UseSeparator(',');
    Box(0, 0)->SetText("7");
    // The paste starts in the f(x) row, but pairs fill both rows from column 2 on. The blank line
    // becomes an empty pair in column 3, and the 7 in column 0 lies before the block and stays.
    PasteWithKeys(Box(1, 2), "1,5\t2,25\r\n\r\n-3\t4\r\n");
    EXPECT_EQ(Table(), (std::vector<std::string>{"7|", "|", "1,5|2,25", "|", "-3|4"}));
    EXPECT_TRUE(presenter.messages.empty());
    EXPECT_TRUE(presenter.questions.empty());
}

TEST_F(ValueTableMenuTest, OneColumnFillsOnlyItsRow) {
    Box(0, 1)->SetText("x");
    PasteWithKeys(Box(1, 0), "4\n5\n");
    EXPECT_EQ(Table(), (std::vector<std::string>{"|4", "x|5"}));
}

TEST_F(ValueTableMenuTest, OneValueIsTheBoxsOwnPaste) {
    Box(0, 3)->SetText("12");
    // The cursor stands between 1 and 2, so 0,5 is inserted there and the box reads 10,52.
    Box(0, 3)->setCursorPosition(1);
    PasteWithKeys(Box(0, 3), "0,5");
    EXPECT_EQ(Box(0, 3)->Text(), "10,52");
    EXPECT_EQ(Box(0, 4)->Text(), "");
}

TEST_F(ValueTableMenuTest, ABlockThatDoesNotFitChangesNothing) {
    Box(0, 10)->SetText("a");
    // From column 10 three of the 13 columns are left. Not even the three lines that would fit are
    // written.
    PasteWithKeys(Box(0, 10), "1;1\n2;2\n3;3\n4;4\n");
    EXPECT_EQ(Table(), (std::vector<std::string>{"|", "|", "|", "|", "|", "|", "|", "|", "|", "|", "a|"}));
    // Stops the test here if there is no message, since the next lines read the first one.
    ASSERT_EQ(presenter.messages.size(), 1U);
    EXPECT_EQ(presenter.messages[0].text,
              "Der Block hat 4 Zeilen, ab dieser Spalte ist in der Wertetabelle nur Platz für 3.");
    EXPECT_EQ(presenter.messages[0].icon, MessageIcon::Error);
}

TEST_F(ValueTableMenuTest, TheOtherDecimalSeparatorIsAskedOnce) {
    UseSeparator(',');
    for (const bool convert : {true, false}) {
        // Cleared so that the count below covers this round alone. Both rounds fill the same two
        // columns, so nothing of the first is left in the second.
        presenter.questions.clear();
        presenter.answer = convert;
        Form1->TableMenu()->PasteText(0, "x;y\n2.5;1\n3;-0.25\n");
        ASSERT_EQ(presenter.questions.size(), 1U);
        EXPECT_EQ(presenter.questions[0].text,
                  "Die Werte sind mit „.“ als Dezimalzeichen geschrieben; hier ist es „,“.\r"
                  "Alle umwandeln (2.5 → 2,5)?");
        const std::vector<std::string> converted = {"2,5|1", "3|-0,25"};
        const std::vector<std::string> as_they_are = {"2.5|1", "3|-0.25"};
        EXPECT_EQ(Table(), convert ? converted : as_they_are);
    }
}

TEST_F(ValueTableMenuTest, ABlockEmptiesThePairsBehindIt) {
    for (int column = 0; column < 6; ++column) {
        Box(0, column)->SetText("9");
        Box(1, column)->SetText("9");
    }
    // Closes the typed values as a step of their own; otherwise the undo below could take them
    // back together with the paste.
    application.TheWork().EndTurn();
    PasteWithKeys(Box(0, 1), "1;2\n3;4\n");
    EXPECT_EQ(Table(), (std::vector<std::string>{"9|9", "1|2", "3|4"}));
    // The whole paste is one step back.
    application.TheWork().EndTurn();
    application.TheWork().Undo();
    EXPECT_EQ(Table(), (std::vector<std::string>{"9|9", "9|9", "9|9", "9|9", "9|9", "9|9"}));
    // Brings back the pasted table, on which the single column is tried next.
    application.TheWork().Redo();
    // A single column replaces only its own row.
    Box(0, 4)->SetText("8");
    Box(1, 4)->SetText("8");
    PasteWithKeys(Box(1, 0), "5\n6\n");
    // The f(x) row becomes 5 and 6 and is emptied behind them: column 2 loses its 4 and column 4
    // its 8. The x row keeps 1, 3 and 8.
    EXPECT_EQ(Table(), (std::vector<std::string>{"9|5", "1|6", "3|", "|", "8|"}));
}

TEST_F(ValueTableMenuTest, CommasThatReadBothWaysAreAskedAbout) {
    UseSeparator(',');
    // The order of the answers matters. The first round writes pairs; the second writes one column
    // into the x row, so the 5 and 25 of the first round are still there in the f(x) row.
    for (const bool fields : {true, false}) {
        presenter.questions.clear();
        presenter.answer = fields;
        Form1->TableMenu()->PasteText(0, "1,5\n2,25\n");
        ASSERT_EQ(presenter.questions.size(), 1U);
        EXPECT_EQ(presenter.questions[0].text,
                  "Das Komma in „1,5“ kann das Dezimalzeichen sein oder x und f(x) trennen.\r"
                  "Trennt das Komma in diesem Block x und f(x)?");
        const std::vector<std::string> pairs = {"1|5", "2|25"};
        const std::vector<std::string> decimals = {"1,5|5", "2,25|25"};
        EXPECT_EQ(Table(), fields ? pairs : decimals);
    }
}

TEST_F(ValueTableMenuTest, CopyGivesTabsAndPastesBackTheSameTable) {
    UseSeparator(',');
    Box(0, 0)->SetText("1,5");
    Box(1, 0)->SetText("2");
    // Leaves column 1 empty and column 2 without x, so the copied text has a line with a lone tab
    // and a line that starts with one.
    Box(1, 2)->SetText("-3E-5");
    Box(0, 3)->SetText("4");
    Box(1, 3)->SetText("0,25");
    const std::vector<std::string> table = Table();

    // Ctrl+C with nothing selected, and Ctrl+Shift+C with a selection.
    QGuiApplication::clipboard()->clear();
    // This box is empty and has no selection, so Ctrl+C copies the whole table.
    Box(0, 5)->setFocus();
    QTest::keyClick(Box(0, 5), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1,5\t2\n\t\n\t-3E-5\n4\t0,25\n"));
    // Emptied again so that the text of the first copy cannot satisfy the second check.
    QGuiApplication::clipboard()->clear();
    Box(0, 0)->selectAll();
    QTest::keyClick(Box(0, 0), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1,5\t2\n\t\n\t-3E-5\n4\t0,25\n"));

    const QString copied = QGuiApplication::clipboard()->text();
    // The table has to be empty before the paste, or the comparison would succeed even if nothing
    // were pasted.
    for (int element = 0; element < TForm1::kTableBoxes; ++element)
        Form1->ValueTableBox(element)->SetText("");
    PasteWithKeys(Box(0, 0), copied.toUtf8().constData());
    EXPECT_EQ(Table(), table);
}

TEST_F(ValueTableMenuTest, SelectedTextIsCopiedAsInAnyBox) {
    Box(0, 0)->SetText("123");
    Box(1, 0)->SetText("4");
    Box(0, 0)->setFocus();
    // Selects 12 out of 123. With a selection Ctrl+C copies just that text and leaves the table
    // out.
    Box(0, 0)->setSelection(0, 2);
    QTest::keyClick(Box(0, 0), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
}

TEST_F(ValueTableMenuTest, ContextMenuAddsTheTableEntries) {
    // Element 3 is the x box of column 3, which is why the paste at the end of the test begins in
    // that column.
    const auto menu = Form1->TableMenu()->MenuFor(3);
    QStringList ours;
    bool own_paste = false;
    for (const QAction* action : menu->actions()) {
        if (action->text().startsWith(QStringLiteral("Tabelle"))) {
            // The shortcut follows after a blank, so entries without one end in a blank in the
            // expected list.
            ours << action->text() + " " + action->shortcut().toString();
        } else if (!action->isSeparator()) {
            own_paste = own_paste || action->shortcut() == QKeySequence::Paste ||
                        action->text().contains(QStringLiteral("Paste"));
        }
    }
    EXPECT_EQ(ours, (QStringList{"Tabelle einfügen Ctrl+V", "Tabelle kopieren Ctrl+Shift+C",
                                 "Tabelle importieren … ", "Tabelle exportieren … "}));
    // One paste entry: the table's pastes a single value as the box's own would.
    EXPECT_FALSE(own_paste);

    // The clipboard is filled after the menu was built; the entry reads it when it is triggered.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4"));
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Tabelle einfügen")) action->trigger();
    }
    EXPECT_EQ(Table(), (std::vector<std::string>{"|", "|", "|", "1|2", "3|4"}));
}

TEST_F(ValueTableMenuTest, CsvRoundTrip) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("werte.csv"));
    for (const char separator : {',', '.'}) {
        UseSeparator(separator);
        // The decimal separator also decides the field separator of the file: semicolons where the
        // comma is taken by the numbers, commas under a dot.
        const std::string half = separator == ',' ? "0,5" : "0.5";
        Box(0, 0)->SetText(half);
        Box(1, 0)->SetText("1");
        Box(0, 2)->SetText("2");
        Box(1, 2)->SetText("-" + half);
        Form1->TableMenu()->Export(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(),
                  separator == ',' ? "x;f(x)\n0,5;1\n;\n2;-0,5\n" : "x,f(x)\n0.5,1\n,\n2,-0.5\n");
        file.close();
        const std::vector<std::string> table = Table();
        // Lies in the last column, behind the exported values. The import has to empty it for the
        // tables to be equal.
        Box(0, 12)->SetText("weg");
        Form1->TableMenu()->Import(path);
        EXPECT_EQ(Table(), table);
    }
}

TEST_F(ValueTableMenuTest, CsvFailuresSayWhyInGerman) {
    QTemporaryDir folder;
    Box(0, 0)->SetText("1");
    // The folder in this path was never created, so the export fails before a file exists.
    const QString missing = folder.filePath(QStringLiteral("fehlt/werte.csv"));
    try {
        Form1->TableMenu()->Export(missing);
        ADD_FAILURE() << "written";
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), "Die Tabelle konnte nicht exportiert werden.\rDatei: " +
                                    missing.toStdString() + "\rGrund: Den Ordner gibt es nicht.");
    }
    const QString bad = folder.filePath(QStringLiteral("kaputt.csv"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes FF and FE never occur in UTF-8, so the file cannot be read as such text.
    file.write("1;\xff\xfe\n");
    file.close();
    const QString too_long = folder.filePath(QStringLiteral("lang.csv"));
    QFile long_file(too_long);
    ASSERT_TRUE(long_file.open(QIODevice::WriteOnly));
    // One line more than the 13 columns of the table.
    long_file.write(QByteArray("1;2\n").repeated(14));
    // Closing writes out what is still buffered, so the import finds the whole content.
    long_file.close();
    const struct {
        QString path;
        std::string reason;
    } kReads[] = {
        {bad, "Die Datei ist kein UTF-8-Text."},
        {folder.filePath(QStringLiteral("nicht_da.csv")), "Die Datei gibt es nicht."},
        {too_long, "Der Block hat 14 Zeilen, ab dieser Spalte ist in der Wertetabelle nur Platz für 13."},
    };
    for (const auto& read : kReads) {
        try {
            Form1->TableMenu()->Import(read.path);
            ADD_FAILURE() << "read " << read.path.toStdString();
        } catch (const Error& error) {
            EXPECT_EQ(error.what(), "Die Tabelle konnte nicht importiert werden.\rDatei: " +
                                        read.path.toStdString() + "\rGrund: " + read.reason);
        }
        // The value set at the start survives each failed import: nothing is cleared or written
        // before the file has proved readable and short enough.
        EXPECT_EQ(Box(0, 0)->Text(), "1");
    }
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
