// The three windows on a screen smaller than the one they were designed for
// (run on offscreen screens of 1366 x 768 and 1280 x 720): each opens at its
// designed place where its frame fits there, and is moved into the screen's
// available area where it does not.

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <gtest/gtest.h>

#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "plot/plot_form.h"
#include "program_fixture.h"

namespace kurvolat {
namespace {

using SmallScreenTest = ProgramTest;

void ExpectPlaced(const QWidget& window, const QPoint& designed) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QString title = window.windowTitle();
    const QRect at_designed(designed, frame.size());
    if (area.contains(at_designed)) {
        EXPECT_EQ(frame.topLeft(), designed) << title.toStdString();
        return;
    }
    // Along each axis: inside the area where the frame fits, else at its start.
    if (frame.width() <= area.width()) {
        EXPECT_GE(frame.left(), area.left()) << title.toStdString();
        EXPECT_LE(frame.right(), area.right()) << title.toStdString();
    } else {
        EXPECT_EQ(frame.left(), area.left()) << title.toStdString();
    }
    if (frame.height() <= area.height()) {
        EXPECT_GE(frame.top(), area.top()) << title.toStdString();
        EXPECT_LE(frame.bottom(), area.bottom()) << title.toStdString();
    } else {
        EXPECT_EQ(frame.top(), area.top()) << title.toStdString();
    }
}

TEST_F(SmallScreenTest, WindowsStandWithinTheScreen) {
    ExpectPlaced(*Form1, QPoint(175, 453));
    Click(Form1->RadioButton2);
    ASSERT_TRUE(Form2->Visible());
    ExpectPlaced(*Form2, QPoint(966, 338));
    Form2->close();
    Click(Form1->Button1);
    ASSERT_TRUE(Form3->Visible());
    ExpectPlaced(*Form3, QPoint(180, 32));
    // Closed and opened again, the window comes back where it was put.
    const QPoint placed = Form3->pos();
    Form3->close();
    Click(Form1->Button1);
    EXPECT_EQ(Form3->pos(), placed);
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
