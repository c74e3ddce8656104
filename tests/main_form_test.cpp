// The main window: its controls, their places and initial values, the value
// table, the tab order, the help text and the drop-down list's completion.

#include <QFontInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "mainwindow/main_form.h"
#include "platform/window_font.h"
#include "program_fixture.h"

namespace kurvolat {
namespace {

class MainFormTest : public ProgramTest {};

TEST_F(MainFormTest, Window) {
    EXPECT_EQ(Form1->Caption(), "Kurvolat V 1.0");
    EXPECT_EQ(Form1->pos(), QPoint(175, 453));
    // The controls' 1171 x 243 below the menu bar.
    EXPECT_EQ(Form1->size(), QSize(1171, 243 + TForm1::kMenuBarHeight));
    // A fixed dialog frame: not resizable, a close box and nothing else.
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize());
    const Qt::WindowFlags flags = Form1->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Form1->palette().color(QPalette::Window), QColor(166, 202, 240));
    // 220 of 255 is about 0,863. The tolerance of 0,01 is a little more than two steps of 1/255,
    // so rounding to a byte does no harm.
    EXPECT_NEAR(Form1->windowOpacity(), 220.0 / 255.0, 0.01);
    // QFontInfo reports the font the system really picked, while font() only repeats the request.
    // If the family could not be loaded, this is where it shows.
    const QFontInfo font(Form1->font());
    EXPECT_EQ(font.family(), QString::fromLatin1(kWindowFontFamily));
    EXPECT_EQ(font.pixelSize(), kWindowFontPixelSize);
    // The search goes down through nested children as well, such as the boxes inside the group
    // box, so a widget that sets a font of its own is found and named by its class.
    for (const QWidget* child : Form1->findChildren<QWidget*>()) {
        EXPECT_EQ(child->font().family(), Form1->font().family()) << child->metaObject()->className();
        EXPECT_EQ(child->font().pixelSize(), 11) << child->metaObject()->className();
    }
}

// bounds holds left, top, width and height, relative to the widget's parent. Its width is a lower
// limit, the other three are exact.
struct Place {
    const char* name;
    QWidget* widget;
    QRect bounds;
};

// Every control at its place. A check box, a radio button or a push button
// whose caption needs more room in our font grows to the right, never less.
TEST_F(MainFormTest, ControlsAtTheirPlaces) {
    const std::vector<Place> places{
        {"Edit1", Form1->Edit1, {128, 8, 121, 21}},
        {"Edit2", Form1->Edit2, {128, 32, 121, 21}},
        {"ComboBox1", Form1->ComboBox1, {128, 104, 121, 21}},
        {"CheckBox1", Form1->CheckBox1, {128, 184, 113, 17}},
        {"Button1", Form1->Button1, {128, 208, 121, 25}},
        {"GroupBox1", Form1->GroupBox1, {320, 8, 841, 121}},
        {"RadioButton1", Form1->RadioButton1, {128, 136, 113, 17}},
        {"RadioButton2", Form1->RadioButton2, {128, 160, 137, 17}},
        {"Edit3", Form1->Edit3, {128, 56, 121, 21}},
        {"Edit4", Form1->Edit4, {128, 80, 121, 21}},
        {"Button2", Form1->Button2, {8, 208, 25, 25}},
    };
    for (const Place& place : places) {
        const QRect bounds = place.widget->geometry();
        EXPECT_EQ(bounds.topLeft(), place.bounds.topLeft()) << place.name;
        EXPECT_EQ(bounds.height(), place.bounds.height()) << place.name;
        EXPECT_GE(bounds.width(), place.bounds.width()) << place.name;
    }
    // These three must not grow, so the lower limit checked in the loop is tightened to an exact
    // width.
    EXPECT_EQ(Form1->Edit1->width(), 121);
    EXPECT_EQ(Form1->GroupBox1->width(), 841);
    EXPECT_EQ(Form1->Button2->width(), 25);
    // What grew stays clear of the value table and of Label11.
    for (QWidget* grown :
         {static_cast<QWidget*>(Form1->CheckBox1), static_cast<QWidget*>(Form1->RadioButton1),
          static_cast<QWidget*>(Form1->RadioButton2), static_cast<QWidget*>(Form1->Button1)}) {
        // 320 is the left edge of both GroupBox1 and Label11. QRect::right() is the last column
        // inside, x + width - 1, so RadioButton2 ends at 264 with its smallest width and may grow
        // by 55 pixels.
        EXPECT_LT(grown->geometry().right(), 320);
    }
}

TEST_F(MainFormTest, LabelsSizeThemselvesToTheirCaptions) {
    // Positions are relative to the parent: Label9 and Label10 are measured inside GroupBox1, as
    // the parent checks after the loop confirm.
    struct LabelPlace {
        Label* label;
        QPoint position;
        const char* caption;
    };
    const LabelPlace labels[] = {
        {Form1->Label1, {8, 16}, "Bezeichnung X-Achse"},
        {Form1->Label2, {8, 40}, "Bezeichnung Y-Achse"},
        {Form1->Label3, {24, 64}, "Einteilung X-Achse"},
        {Form1->Label4, {24, 88}, "Einteilung Y-Achse"},
        {Form1->Label5, {56, 112}, "Quadranten:"},
        {Form1->Label6, {256, 64}, "/ Einheit"},
        {Form1->Label7, {256, 88}, "/ Einheit"},
        {Form1->Label8, {72, 136}, "Funktion:"},
        {Form1->Label9, {8, 32}, "x"},
        {Form1->Label10, {8, 56}, "f(x)"},
        {Form1->Label11, {320, 160}, "f(x)="},
    };
    for (const LabelPlace& l : labels) {
        EXPECT_EQ(l.label->pos(), l.position) << l.caption;
        EXPECT_EQ(l.label->Caption(), l.caption);
        EXPECT_EQ(l.label->height(), 13) << l.caption;
        // The label must be wide enough for its caption in the font in use, and at most two pixels
        // wider. Measuring with the label's own font avoids fixed widths that would depend on the
        // installed font.
        EXPECT_GE(l.label->width(), l.label->fontMetrics().horizontalAdvance(QString::fromUtf8(l.caption)));
        EXPECT_LE(l.label->width(),
                  l.label->fontMetrics().horizontalAdvance(QString::fromUtf8(l.caption)) + 2);
    }
    EXPECT_EQ(Form1->Label9->parentWidget(), Form1->GroupBox1);
    EXPECT_EQ(Form1->Label10->parentWidget(), Form1->GroupBox1);
    // Each caption stays to the left of the box it names.
    EXPECT_LT(Form1->Label1->geometry().right(), Form1->Edit1->x());
    EXPECT_LT(Form1->Label3->geometry().right(), Form1->Edit3->x());
    EXPECT_LT(Form1->Label5->geometry().right(), Form1->ComboBox1->x());
    EXPECT_LT(Form1->Label8->geometry().right(), Form1->RadioButton1->x());
    EXPECT_GT(Form1->Label6->x(), Form1->Edit3->geometry().right());

    // A long function text runs on to the window's right edge.
    Form1->Label11->SetCaption("f(x)=" + std::string(300, 'x'));
    EXPECT_GT(Form1->Label11->geometry().right(), Form1->width());
    EXPECT_EQ(Form1->Label11->height(), 13);
}

TEST_F(MainFormTest, InitialSettings) {
    EXPECT_EQ(Form1->Edit1Text(), "");
    EXPECT_EQ(Form1->Edit2Text(), "");
    EXPECT_EQ(Form1->Edit3Text(), "1");
    EXPECT_EQ(Form1->Edit4Text(), "1");
    // Index and text are checked separately because the field can be edited: it may hold text that
    // belongs to no item, and then the index is -1.
    EXPECT_EQ(Form1->ComboBox1ItemIndex(), 0);
    EXPECT_EQ(Form1->ComboBox1->Text(), "1 Quadrant");
    ASSERT_EQ(Form1->ComboBox1->count(), 4);
    const char* items[] = {"1 Quadrant", "Quadrant 1 & 4", "Quadrant 1 & 2", "4 Quadranten"};
    // The order matters as well as the wording, since the rest of the program reads the choice
    // through ComboBox1ItemIndex.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Form1->ComboBox1->itemText(i).toStdString(), items[i]);
    EXPECT_TRUE(Form1->RadioButton1Checked());
    EXPECT_FALSE(Form1->RadioButton2Checked());
    EXPECT_TRUE(Form1->CheckBox1Checked());
    EXPECT_EQ(Form1->CheckBox1->text(), QStringLiteral("Punkte verbinden"));
    EXPECT_EQ(Form1->RadioButton1->text(), QStringLiteral("Laut Wertetabelle"));
    EXPECT_EQ(Form1->RadioButton2->text(), QStringLiteral("Laut Funktionsgleichung"));
    EXPECT_EQ(Form1->Button1->text(), QStringLiteral("Diagramm generieren"));
    EXPECT_EQ(Form1->Button2->text(), QStringLiteral("?"));
    EXPECT_EQ(Form1->GroupBox1->title(), QStringLiteral("Wertetabelle"));
    EXPECT_EQ(Form1->Label11->Caption(), "f(x)=");
    // The input fields stay white although the window behind them is light blue.
    EXPECT_EQ(Form1->Edit1->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(Form1->ComboBox1->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(MainFormTest, ValueTable) {
    // Rows count from 1 and columns from 0, while ValueTableBox takes a single index from 0 to 25:
    // row 2, column 5 is box 13 + 5 = 18.
    for (int row = 1; row <= 2; ++row) {
        for (int column = 0; column < 13; ++column) {
            Edit* box = Form1->ValueTableBox(13 * (row - 1) + column);
            // ASSERT, because the lines below use the pointer.
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->parentWidget(), Form1->GroupBox1);
            // Boxes are 60 wide at steps of 62, leaving 2 pixels between them; rows are 24 apart
            // at a height of 21. Column 12 starts at 25 + 744 = 769.
            EXPECT_EQ(box->geometry(), QRect(25 + 62 * column, 24 * row, 60, 21)) << row << ' ' << column;
            EXPECT_EQ(box->Text(), "");
            EXPECT_EQ(Form1->ValueTableText(row, column), "");
        }
    }
    // The last box ends inside the group box.
    EXPECT_EQ(Form1->ValueTableBox(25)->geometry().right() + 1, 829);

    Form1->ValueTableBox(5)->SetText("2,5");
    // A lone blank must come back as it is; the form does not trim what it reads.
    Form1->ValueTableBox(13 + 5)->SetText(" ");
    EXPECT_EQ(Form1->ValueTableText(1, 5), "2,5");
    EXPECT_EQ(Form1->ValueTableText(2, 5), " ");

    EXPECT_THROW(Form1->ValueTableText(0, 0), std::out_of_range);
    EXPECT_THROW(Form1->ValueTableText(3, 0), std::out_of_range);
    // Row and column have to be checked each on its own. Column 13 of row 1 would otherwise give
    // index 13, a valid box, and quietly return the first text of row 2.
    EXPECT_THROW(Form1->ValueTableText(1, 13), std::out_of_range);
    EXPECT_THROW(Form1->ValueTableText(1, -1), std::out_of_range);
    EXPECT_THROW(Form1->ValueTableBox(26), std::out_of_range);
}

// Tab goes as the eye reads: the settings down the left column, the value
// table row by row, then the buttons.
TEST_F(MainFormTest, TabOrder) {
    std::vector<QWidget*> expected{Form1->Edit1,        Form1->Edit2,     Form1->Edit3,
                                   Form1->Edit4,        Form1->ComboBox1, Form1->RadioButton1,
                                   Form1->RadioButton2, Form1->CheckBox1};
    // Index order is row by row, so Tab passes all 13 x boxes before the first f(x) box.
    for (int element = 0; element < 26; ++element) expected.push_back(Form1->ValueTableBox(element));
    expected.push_back(Form1->Button1);
    expected.push_back(Form1->Button2);

    std::vector<QWidget*> chain;
    QWidget* widget = Form1->Edit1;
    // Qt links the widgets of a window into a ring, including those Tab never stops at, so the
    // walk ends when it is back at Edit1. The limit of 100 collected widgets stops a walk that
    // keeps finding stops without getting there.
    do {
        // isVisibleTo asks whether the widget would be visible if the form were, so the form need
        // not be on screen. A widget with a focus proxy passes its focus on and is left out, as
        // the line edit inside an editable combo box does; otherwise ComboBox1 could be counted
        // twice.
        if ((widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isVisibleTo(Form1) &&
            widget->focusProxy() == nullptr) {
            chain.push_back(widget);
        }
        widget = widget->nextInFocusChain();
    } while (widget != Form1->Edit1 && chain.size() < 100);
    // Compares order and number: 8 settings, 26 boxes and 2 buttons make 36 stops.
    EXPECT_EQ(chain, expected);
}

TEST_F(MainFormTest, HelpText) {
    Click(Form1->Button2);
    // Exactly one message, and a stop if there is none, because the first entry is read next.
    ASSERT_EQ(presenter.messages.size(), 1U);
    const Message& help = presenter.messages[0];
    EXPECT_EQ(help.caption, application.Title());
    EXPECT_EQ(help.icon, MessageIcon::None);

    std::vector<std::string> lines;
    std::string::size_type start = 0;
    // Splits at each carriage return. In the last round end is npos and substr takes whatever is
    // left, so the text after the last separator is kept; two separators in a row give an empty
    // line, which is how lines[4] comes about.
    for (;;) {
        const std::string::size_type end = help.text.find('\r', start);
        lines.push_back(help.text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(
        lines[0],
        "Dieses Programm ermöglicht die graphische Darstellung von Funktionsgraphen. Es können entweder "
        "Funktionswerte per Hand eingegeben werden (z.B. aus einer Messreihe) oder eine Funktionsgleichung "
        "eingegeben werden. Zu letzterem öffnet sich automatisch ein Eingabefenster, wenn \"Laut "
        "Funktionsgleichung\" angewählt wird. Die Eingabe ist größtenteils selbsterklärend. Für Wurzeln und "
        "Logarithmen ergibt sich folgendes Eingabeschema:");
    EXPECT_EQ(lines[1], "Bsp.: Dritte Wurzel aus 5 --> Eingabe: 3[Wurzel]5");
    EXPECT_EQ(lines[2], "Bsp.: Logarithmus von 5 zur Basis 3 --> Eingabe: 3[log]5");
    EXPECT_EQ(lines[3],
              "Konstante Zahlen gibt man über das Editfeld ein und klickt anschließend auf \"Zahl\".");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "Fehler oder Verbesserungsvorschläge bitte an kurvolat@example.org");
    // Lines are parted by a carriage return alone, without a line feed.
    EXPECT_EQ(help.text.find('\n'), std::string::npos);
}

// The drop-down list's text field: typing completes an item and selects it,
// text that begins no item and the backspace key select none.
class ComboBoxTest : public ProgramTest {
protected:
    ComboBox* combo() const { return Form1->ComboBox1; }
    // Clears the field first, then sends the text key by key, so completion runs after every
    // character as it does for a user. The keys go to the combo box, which passes them to its line
    // edit.
    void Type(const char* text) {
        combo()->lineEdit()->clear();
        QTest::keyClicks(combo(), QString::fromUtf8(text));
    }
};

TEST_F(ComboBoxTest, TypingCompletesAnItem) {
    struct Row {
        const char* typed;
        int index;
        const char* text;
    };
    // The first item in list order wins, so Q finds index 1 and not 2. Case is ignored, and the
    // item's own spelling replaces what was typed. 1 Quadranten matches item 0 up to the t; the
    // next letter fits no item, so the index falls back to -1 and the typed text stays.
    const Row rows[] = {
        {"Q", 1, "Quadrant 1 & 4"},
        {"Quadrant 1 & 2", 2, "Quadrant 1 & 2"},
        {"4", 3, "4 Quadranten"},
        {"1", 0, "1 Quadrant"},
        {"quadrant 1 &", 1, "Quadrant 1 & 4"},
        {"z", -1, "z"},
        {"1 Quadranten", -1, "1 Quadranten"},
    };
    for (const Row& row : rows) {
        Type(row.typed);
        EXPECT_EQ(combo()->ItemIndex(), row.index) << row.typed;
        EXPECT_EQ(combo()->Text(), row.text) << row.typed;
    }
    // Typing goes on over the completed part.
    Type("Quadrant 1 & ");
    // The completed 4 is still selected, so the typed 2 replaces it. Without that selection the
    // field would hold both digits.
    QTest::keyClick(combo(), Qt::Key_2);
    EXPECT_EQ(combo()->ItemIndex(), 2);
    EXPECT_EQ(combo()->Text(), "Quadrant 1 & 2");
}

TEST_F(ComboBoxTest, BackspaceSelectsNoItem) {
    // After completion the backspace removes the completed part.
    Type("Q");
    // Only the selected rest, everything after Q, is deleted. The Q that remains begins an item
    // but must not be completed at once, or backspace could never shorten the text.
    QTest::keyClick(combo(), Qt::Key_Backspace);
    EXPECT_EQ(combo()->ItemIndex(), -1);
    EXPECT_EQ(combo()->Text(), "Q");

    // Also where it deletes nothing, at the start of the text.
    combo()->SetItemIndex(3);
    combo()->lineEdit()->setCursorPosition(0);
    // Nothing stands before the cursor, so the text stays whole and even equals an item, yet the
    // key alone is enough to drop the selection.
    QTest::keyClick(combo(), Qt::Key_Backspace);
    EXPECT_EQ(combo()->ItemIndex(), -1);
    EXPECT_EQ(combo()->Text(), "4 Quadranten");

    // And on a whole item's text, at its end.
    combo()->SetItemIndex(0);
    // false moves the cursor to the end without selecting, so backspace takes one letter and not
    // the whole text.
    combo()->lineEdit()->end(false);
    QTest::keyClick(combo(), Qt::Key_Backspace);
    EXPECT_EQ(combo()->ItemIndex(), -1);
    EXPECT_EQ(combo()->Text(), "1 Quadran");
    EXPECT_EQ(Form1->ComboBox1ItemIndex(), -1);

    // Deleting part of an item's text does not complete it again.
    combo()->SetItemIndex(1);
    // Selects four characters from position 10, the blank, the ampersand, the blank and the 4,
    // leaving Quadrant 1. Two items begin with that, and still neither may be filled in after a
    // deletion.
    combo()->lineEdit()->setSelection(10, 4);
    QTest::keyClick(combo(), Qt::Key_Delete);
    EXPECT_EQ(combo()->ItemIndex(), -1);
    EXPECT_EQ(combo()->Text(), "Quadrant 1");

    // Choosing an item from the list selects it again.
    combo()->SetItemIndex(2);
    EXPECT_EQ(Form1->ComboBox1ItemIndex(), 2);
    EXPECT_EQ(combo()->Text(), "Quadrant 1 & 2");
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
