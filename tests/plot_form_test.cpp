// The plot window's shell: its frame, its drawing area and failure line,
// and its timer.

#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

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
    EXPECT_EQ(Form3->FailureText(), "'' is not a valid floating point value");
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
    EXPECT_EQ(Form3->FailureText(), "Bitte einen Quadranten wählen!");
    EXPECT_EQ(Form3->DrawingArea().grab().toImage().pixelColor(30, 400), QColor(Qt::white));
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
