// The plot window's shell: its frame, its drawing area and failure line,
// and its timer.

#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
