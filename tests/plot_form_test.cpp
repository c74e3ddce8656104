// The plot window's shell: its frame, its drawing area and failure line,
// and its timer.

#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "numbers/errors.h"
#include "plot/plot_form.h"
#include "program_fixture.h"

namespace kurvolat {
namespace {

using PlotFormTest = ProgramTest;

TEST_F(PlotFormTest, Window) {
    EXPECT_EQ(Form3->Caption(), "Diagramm");
    EXPECT_EQ(Form3->pos(), QPoint(180, 32));
    EXPECT_EQ(Form3->minimumSize(), Form3->maximumSize());
    EXPECT_EQ(Form3->width(), 1014);
    // The drawing area keeps its full size; the failure line lies below it.
    EXPECT_EQ(Form3->height(), 814 + TForm3::kFailureLineHeight);
    EXPECT_EQ(Form3->DrawingArea().geometry(), QRect(0, 0, 1014, 814));
    EXPECT_EQ(Form3->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(Form3->windowOpacity(), 1.0);
    EXPECT_FALSE(Form3->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(Form3->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(QFontInfo(Form3->font()).pixelSize(), 11);
    EXPECT_FALSE(Form3->Visible());
    EXPECT_FALSE(Form3->Timer1->Enabled());
    EXPECT_EQ(Form3->Timer1->Interval(), 1000);
}

TEST_F(PlotFormTest, BlankAreaIsWhite) {
    Click(Form1->Button1);
    const QImage shown = Form3->DrawingArea().grab().toImage();
    ASSERT_EQ(shown.size(), QSize(1014, 814));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(1013, 813), QColor(Qt::white));
}

TEST_F(PlotFormTest, FailureLine) {
    Click(Form1->Button1);
    Form3->ShowFailure("'abc' is not a valid floating point value");
    EXPECT_EQ(Form3->FailureText(), "'abc' is not a valid floating point value");
    Form3->ShowFailure("");
    EXPECT_EQ(Form3->FailureText(), "");
}

// A pasted block in one box, or a 32 000-character caption, stays on one line
// within the window; the tooltip and FailureText keep all of it.
TEST_F(PlotFormTest, LongFailureIsShortenedToTheWindow) {
    Click(Form1->Button1);
    const std::string block = "Wertetabelle, Spalte 1, x: „1\t2\r\n3\t4\n5“ ist keine Zahl.";
    Form3->ShowFailure(block);
    EXPECT_EQ(Form3->ShownFailureText(), "Wertetabelle, Spalte 1, x: „1 2 3 4 5“ ist keine Zahl.");
    EXPECT_EQ(Form3->FailureText(), block);

    const std::string long_text = "f(x) bei x = 0: „" + std::string(32000, 'W') + "“ ist keine Zahl.";
    Form3->ShowFailure(long_text);
    const std::string& shown = Form3->ShownFailureText();
    EXPECT_EQ(shown.rfind("f(x) bei x = 0: „WWW", 0), 0U) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 3), "…");
    const QFontMetrics metrics(Form3->font());
    EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(shown)), Form3->width());
    EXPECT_GT(metrics.horizontalAdvance(QString::fromStdString(shown)), Form3->width() / 2);
    EXPECT_EQ(Form3->FailureText(), long_text);
    bool tooltip_found = false;
    for (const QLabel* label : Form3->findChildren<QLabel*>()) {
        tooltip_found = tooltip_found || label->toolTip() == QString::fromStdString(long_text);
    }
    EXPECT_TRUE(tooltip_found);
}

// What was drawn is not kept: opened again the window is blank until the
// next pass draws.
TEST_F(PlotFormTest, ClosedWindowForgetsItsPicture) {
    Click(Form1->Button1);
    QImage picture(1014, 814, QImage::Format_RGB32);
    picture.fill(Qt::black);
    Form3->DrawingArea().SetImage(picture);
    Form3->ShowFailure("Floating point overflow");
    Form3->close();
    Click(Form1->Button1);
    EXPECT_TRUE(Form3->DrawingArea().Image().isNull());
    EXPECT_EQ(Form3->FailureText(), "");
    EXPECT_EQ(Form3->DrawingArea().grab().toImage().pixelColor(500, 400), QColor(Qt::white));
}

// The plot reads the main window's controls at every call.
TEST_F(PlotFormTest, MappingReadsTheMainWindow) {
    EXPECT_EQ(Form3->RealToPixelx(1), 80);
    EXPECT_EQ(Form3->RealToPixely(15), 30);
    Form1->Edit3->SetText("0,5");
    decimal_separator = ',';
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_EQ(Form3->RealToPixelx(1), 130);
    EXPECT_EQ(Form3->PixelToRealx(1000), 9.7);
    Form1->ComboBox1->SetItemIndex(3);
    EXPECT_EQ(Form3->RealToPixelx(-4), 100);
    EXPECT_EQ(Form3->RealToPixely(0), 400);
    Form1->Edit4->SetText("abc");
    EXPECT_THROW((void)Form3->RealToPixely(1), ConversionError);
}

// A tick draws the frame and the table's points onto the window.
TEST_F(PlotFormTest, TickDrawsTheTable) {
    Form1->ValueTableBox(0)->SetText("1");
    Form1->ValueTableBox(13)->SetText("1");
    Form1->ValueTableBox(1)->SetText("3");
    Form1->ValueTableBox(14)->SetText("2");
    Click(Form1->Button1);
    Form3->Timer1Timer();
    const QImage shown = Form3->DrawingArea().grab().toImage();
    EXPECT_EQ(shown.pixelColor(30, 400), QColor(Qt::black));   // vertical axis
    EXPECT_EQ(shown.pixelColor(500, 780), QColor(Qt::black));  // horizontal axis
    EXPECT_EQ(shown.pixelColor(78, 728), QColor(Qt::black));   // marker of (1, 1)
    EXPECT_EQ(shown.pixelColor(82, 732), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(130, 705), QColor(Qt::black));  // joining line
    EXPECT_EQ(Form3->FailureText(), "");
}

// The function comes from the keypad's grid as it is at the tick.
TEST_F(PlotFormTest, TickDrawsTheKeypadsFunction) {
    Click(Form1->RadioButton2);
    Click(Form2->Panel17);  // x
    Click(Form1->Button1);
    Form3->Timer1Timer();
    const QImage shown = Form3->DrawingArea().grab().toImage();
    for (int column = 31; column <= 800; column += 77) {
        EXPECT_EQ(shown.pixelColor(column, 810 - column), QColor(Qt::black)) << column;
        EXPECT_EQ(shown.pixelColor(column, 810 - column - 2), QColor(Qt::white)) << column;
    }
}

// A failing pass keeps what it drew and says why below the drawing; the
// next pass that succeeds clears the line.
TEST_F(PlotFormTest, FailingPassReportsOnTheFailureLine) {
    Click(Form1->RadioButton2);
    Click(Form1->Button1);
    Form3->Timer1Timer();
    EXPECT_EQ(Form3->FailureText(), "f(x) bei x = 0: Die Funktion ist leer oder unvollständig.");
    EXPECT_TRUE(presenter.messages.empty());
    EXPECT_EQ(Form3->DrawingArea().grab().toImage().pixelColor(30, 400), QColor(Qt::black));
    Click(Form2->Panel17);
    Form3->Timer1Timer();
    EXPECT_EQ(Form3->FailureText(), "");
}

TEST_F(PlotFormTest, NoLayoutSelected) {
    Form1->ComboBox1->SetItemIndex(-1);
    Click(Form1->Button1);
    Form3->Timer1Timer();
    EXPECT_EQ(Form3->FailureText(), "Quadranten: Bitte einen Quadranten wählen!");
    EXPECT_EQ(Form3->DrawingArea().grab().toImage().pixelColor(30, 400), QColor(Qt::white));
}

// Closing the plot window after a failed pass hands the main window back with
// the control of the failing setting focused and its text selected.
struct FocusCase {
    const char* name;
    std::function<void()> set;
    std::string line;
    std::function<QWidget*()> control;  // null: the focus stays where it was
    std::function<QLineEdit*()> text;

    friend void PrintTo(const FocusCase& row, std::ostream* out) { *out << row.name; }
};

class FailureFocus : public ProgramTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FailureFocus, ClosingSelectsTheFailingSetting) {
    const FocusCase& c = GetParam();
    c.set();
    Form1->Button1->setFocus();
    Click(Form1->Button1);
    Form3->Timer1Timer();
    EXPECT_EQ(Form3->FailureText(), c.line);
    EXPECT_TRUE(presenter.messages.empty());
    Form3->close();
    ASSERT_TRUE(Form1->Visible());
    if (!c.control) {
        EXPECT_EQ(Form1->focusWidget(), Form1->Button1);
        return;
    }
    EXPECT_EQ(Form1->focusWidget(), c.control());
    EXPECT_EQ(c.text()->selectedText(), c.text()->text());
    EXPECT_EQ(c.text()->cursorPosition(), c.text()->text().size());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PlotForm, FailureFocus,
    ::testing::Values(
        FocusCase{"TableBox", [] { Form1->ValueTableBox(3)->SetText("4"); Form1->ValueTableBox(16)->SetText("drei"); },
                  "Wertetabelle, Spalte 4, f(x): „drei“ ist keine Zahl.",
                  [] { return Form1->ValueTableBox(16); }, [] { return Form1->ValueTableBox(16); }},
        FocusCase{"XScale", [] { Form1->Edit3->SetText("0,5"); },
                  "Einteilung X-Achse: „0,5“ ist keine Zahl — das Dezimalzeichen ist hier der Punkt (0.5).",
                  [] { return Form1->Edit3; }, [] { return Form1->Edit3; }},
        FocusCase{"YScale", [] { Form1->Edit4->SetText("0"); Form1->ValueTableBox(0)->SetText("1");
                                 Form1->ValueTableBox(13)->SetText("1"); },
                  "Einteilung Y-Achse: Division durch null.",
                  [] { return Form1->Edit4; }, [] { return Form1->Edit4; }},
        FocusCase{"LayoutList", [] { Form1->ComboBox1->SetItemIndex(-1); Form1->ComboBox1->setEditText("Quadr"); },
                  "Quadranten: Bitte einen Quadranten wählen!",
                  [] { return static_cast<QWidget*>(Form1->ComboBox1); }, [] { return Form1->ComboBox1->lineEdit(); }},
        FocusCase{"FunctionLeavesTheFocus", [] { Form1->RadioButton2->SetChecked(true); },
                  "f(x) bei x = 0: Die Funktion ist leer oder unvollständig.", nullptr, nullptr}),
    [](const ::testing::TestParamInfo<FocusCase>& row) { return std::string(row.param.name); });
// clang-format on

TEST_F(PlotFormTest, APassThatSucceedsAfterAFailureLeavesTheFocus) {
    Form1->Edit3->SetText("abc");
    Form1->Button1->setFocus();
    Click(Form1->Button1);
    Form3->Timer1Timer();
    Form1->Edit3->SetText("1");
    Form3->Timer1Timer();
    EXPECT_EQ(Form3->FailureText(), "");
    Form3->close();
    EXPECT_EQ(Form1->focusWidget(), Form1->Button1);
}

// Where no window manager draws a close box, the keyboard closes the window
// the same way: the timer stops and the main window comes back, with the
// failing setting selected.
TEST_F(PlotFormTest, KeysCloseTheWindow) {
    const std::pair<const char*, QKeySequence> keys[] = {
        {"Escape", QKeySequence(Qt::Key_Escape)},
        {"Ctrl+W", QKeySequence(Qt::CTRL | Qt::Key_W)},
    };
    for (const auto& [name, key] : keys) {
        Form1->Edit3->SetText("abc");
        Click(Form1->Button1);
        ASSERT_TRUE(Form3->Visible()) << name;
        Form3->Timer1Timer();
        Form3->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form3)) << name;
        QTest::keySequence(Form3, key);
        EXPECT_FALSE(Form3->Visible()) << name;
        EXPECT_FALSE(Form3->Timer1->Enabled()) << name;
        EXPECT_TRUE(Form1->Visible()) << name;
        EXPECT_EQ(Form1->focusWidget(), Form1->Edit3) << name;
    }
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
