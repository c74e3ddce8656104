// The three windows on a screen smaller than the one they were designed for
// (run on offscreen screens of 1366 x 768 and 1280 x 720): each opens at its
// designed place where its frame fits there, and is moved into the screen's
// available area where it does not. The plot window, higher than those
// screens, is shown whole at a smaller scale.

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/curve_analysis_window.h"
#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "plot/plot_form.h"
#include "program_fixture.h"
#include "screen/view_scale.h"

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

// The main window's every control can be brought into view within the
// screen: on a screen narrower than the window the controls scroll, and the
// one that takes the focus scrolls into view. Its frame, with the title
// bar's buttons, stays inside the screen.
TEST_F(SmallScreenTest, MainWindowControlsCanAllBeReached) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(Form1->frameGeometry())) << Form1->frameGeometry().width();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    std::vector<QWidget*> controls{Form1->Edit1,        Form1->Edit2,       Form1->Edit3,   Form1->Edit4,
                                   Form1->ComboBox1,    Form1->CheckBox1,   Form1->Button1, Form1->Button2,
                                   Form1->RadioButton1, Form1->RadioButton2};
    for (int element = 0; element < TForm1::kTableBoxes; ++element)
        controls.push_back(Form1->ValueTableBox(element));
    const QWidget* viewport = Form1->ClientScroll()->viewport();
    const QRect shown(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    EXPECT_TRUE(area.contains(shown));
    for (QWidget* control : controls) {
        control->setFocus(Qt::TabFocusReason);
        const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
        EXPECT_TRUE(shown.contains(at))
            << control->metaObject()->className() << " at " << at.x() << ", " << at.y();
    }
}

// The darkest grey in the rows that raster row `row` covers at `scale`, at
// the shown picture's column that raster column `column` falls in.
int DarkestAt(const QImage& shown, int column, int row, double scale) {
    int darkest = 255;
    const int x = static_cast<int>((column + 0.5) * scale);
    for (int y = static_cast<int>(row * scale); y <= static_cast<int>((row + 1) * scale); ++y) {
        darkest = std::min(darkest, qGray(shown.pixel(x, y)));
    }
    return darkest;
}

TEST_F(SmallScreenTest, PlotWindowIsShownWholeAtASmallerScale) {
    Click(Form1->Button1);
    Form3->Timer1Timer();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(Form3->frameGeometry()))
        << area.height() << " " << Form3->frameGeometry().height();
    const QSize frame = Form3->frameGeometry().size() - Form3->size();
    const double scale = Form3->ViewScale();
    EXPECT_DOUBLE_EQ(scale, FitScale(1014, 814 + TForm3::kFailureLineHeight, area.width() - frame.width(),
                                     area.height() - frame.height()));
    if (scale == 1) {
        EXPECT_EQ(Form3->DrawingArea().size(), QSize(1014, 814));
        return;
    }
    EXPECT_EQ(Form3->DrawingArea().size(), QSize(ScaledLength(1014, scale), ScaledLength(814, scale)));
    for (const QWidget* child : Form3->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(Form3->rect().contains(child->geometry())) << child->metaObject()->className();
    }

    // The x axis of "1 Quadrant" (row 780) and the y axis (column 30) at their
    // scaled places, drawn as lines, not lost between device pixels.
    const QImage shown = Form3->DrawingArea().grab().toImage();
    for (int column = 40; column <= 990; column += 50) {
        EXPECT_LT(DarkestAt(shown, column, 780, scale), 128) << "x axis at column " << column;
    }
    const int y_axis = static_cast<int>(30.5 * scale);
    for (int row = 50; row <= 770; row += 60) {
        EXPECT_LT(qGray(shown.pixel(y_axis, static_cast<int>((row + 0.5) * scale))), 128)
            << "y axis at " << row;
    }
    // The raster that pictures are made from keeps its own pixels.
    EXPECT_EQ(Form3->Picture().size(), QSize(1014, 814));
    EXPECT_EQ(Form3->Picture().pixelColor(500, 780), QColor(Qt::black));

    // A screen reader finds the picture where it is shown.
    const QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(&Form3->DrawingArea());
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(Form3->frameGeometry().contains(picture->rect()));
}

// The failure line stays below the smaller picture, shortened to the smaller
// width, its whole text in the tooltip.
TEST_F(SmallScreenTest, FailureLineFitsTheScaledWindow) {
    Click(Form1->Button1);
    const std::string long_text = "f(x) bei x = 0: „" + std::string(2000, 'W') + "“ ist keine Zahl.";
    Form3->ShowFailure(long_text);
    const QLabel* line = nullptr;
    for (const QLabel* label : Form3->findChildren<QLabel*>()) {
        if (label->toolTip() == QString::fromStdString(long_text)) line = label;
    }
    ASSERT_NE(line, nullptr);
    EXPECT_GE(line->y(), Form3->DrawingArea().height());
    EXPECT_LE(line->y() + line->height(), Form3->height());
    const QString shown = QString::fromStdString(Form3->ShownFailureText());
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…")));
    EXPECT_LE(line->x() + QFontMetrics(line->font()).horizontalAdvance(shown), Form3->width());
}

// The plot of sin x and its analysis, done; null when the analysis did not
// finish.
CurveAnalysisWindow* AnalysisOfSine() {
    QTest::mouseClick(Form1->RadioButton2, Qt::LeftButton);
    QTest::mouseClick(Form2->Panel8, Qt::LeftButton);   // sin
    QTest::mouseClick(Form2->Panel17, Qt::LeftButton);  // x
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    Form3->Timer1Timer();
    Form3->CurveAnalysisClick();
    CurveAnalysisWindow* window = Form3->CurveAnalysis();
    const bool done =
        window != nullptr &&
        QTest::qWaitFor([window] { return window->ListText().contains(QStringLiteral("Wendepunkte")); },
                        10000);
    return done ? window : nullptr;
}

// The rings of a curve analysis lie on the scaled picture: the zero of sin x
// at pi, pixel (187, 780) in "1 Quadrant", is ringed where it is shown.
TEST_F(SmallScreenTest, CurveMarksFollowTheScale) {
    CurveAnalysisWindow* window = AnalysisOfSine();
    ASSERT_NE(window, nullptr);
    const QImage before = Form3->DrawingArea().grab().toImage();
    window->MarkBox()->setChecked(true);
    const QImage marked = Form3->DrawingArea().grab().toImage();
    const double scale = Form3->ViewScale();
    const int centre_x = static_cast<int>(std::lround(187 * scale));
    const int centre_y = static_cast<int>(std::lround(780 * scale));
    int near = 0;
    for (int y = centre_y - 8; y <= centre_y + 8; ++y) {
        for (int x = centre_x - 8; x <= centre_x + 8; ++x)
            near += marked.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
    }
    EXPECT_GT(near, 10);
    window->close();
}

// The analysis window stands inside the screen, and its lines wrap at the
// list's width however narrow the window is: no line needs scrolling sideways.
TEST_F(SmallScreenTest, AnalysisWindowFitsWithoutScrollingSideways) {
    CurveAnalysisWindow* window = AnalysisOfSine();
    ASSERT_NE(window, nullptr);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(window->frameGeometry()));
    window->resize(220, window->height());
    auto* list = window->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    QTest::qWait(0);
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    // The first line, the function's display line, is short.
    const int one_line = list->visualItemRect(list->item(0)).height();
    int wrapped = 0;
    for (int row = 0; row < list->count(); ++row) {
        const QRect item = list->visualItemRect(list->item(row));
        EXPECT_LE(item.width(), list->viewport()->width()) << list->item(row)->text().toStdString();
        if (item.height() >= 2 * one_line) ++wrapped;
    }
    EXPECT_GT(wrapped, 0);
    window->close();
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
