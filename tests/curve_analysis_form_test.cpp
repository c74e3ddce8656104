// The curve analysis window as the plot window opens it: its list, the marks
// over the picture and the copied list.

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "access/announcer.h"
#include "analysis/curve_analysis_window.h"
#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "plot/plot_form.h"
#include "program_fixture.h"

namespace kurvolat {
namespace {

class CurveAnalysisFormTest : public ProgramTest {
protected:
    // sin x plotted, one pass drawn, and "Kurvendiskussion …" chosen from the
    // plot's context menu; returns once the analysis is done.
    CurveAnalysisWindow* OpenForSine() {
        Click(Form1->RadioButton2);
        Click(Form2->Panel8);   // sin
        Click(Form2->Panel17);  // x
        Click(Form1->Button1);
        Form3->Timer1Timer();
        QAction* entry = nullptr;
        for (QAction* action : Form3->DrawingArea().actions()) {
            if (action->text() == QStringLiteral("Kurvendiskussion …")) entry = action;
        }
        EXPECT_NE(entry, nullptr);
        if (entry == nullptr) return nullptr;
        EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
        entry->trigger();
        CurveAnalysisWindow* window = Form3->CurveAnalysis();
        EXPECT_NE(window, nullptr);
        if (window == nullptr) return nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [window] { return window->ListText().contains(QStringLiteral("Wendepunkte")); }, 10000));
        return window;
    }
};

TEST_F(CurveAnalysisFormTest, ListsThePlacesAndCopiesThem) {
    CurveAnalysisWindow* window = OpenForSine();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const QString list = window->ListText();
    // Headed by the function and the range it belongs to.
    EXPECT_TRUE(list.startsWith(QString::fromStdString(Form2->Label1->Caption()) +
                                QStringLiteral("\nBereich: x von ")))
        << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Nullstellen\n")));
    EXPECT_TRUE(list.contains(QStringLiteral("x = 3.14159265358979\n"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Hochpunkte\n  x = 1.5707963267949; f(x) = 1\n")))
        << list.toStdString();
    QAction* copy = nullptr;
    for (QAction* action : window->actions()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_C)) copy = action;
    }
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), list);
}

// With the value table as the source there is no function: the window
// says so in German instead of failing on the empty keypad.
TEST_F(CurveAnalysisFormTest, TableSourceIsAnsweredInGerman) {
    CurveAnalysisWindow* window = OpenForSine();
    ASSERT_NE(window, nullptr);
    Click(Form1->RadioButton1);
    EXPECT_TRUE(QTest::qWaitFor(
        [window] {
            return window->StatusText().startsWith(
                QStringLiteral("Die Kurvendiskussion untersucht eine Funktion"));
        },
        5000))
        << window->StatusText().toStdString();
    EXPECT_TRUE(window->ListText().trimmed().isEmpty());
}

// The marks lie over the picture: the raster stays as the pass drew it, and
// switching them off shows the plot's own pixels again.
TEST_F(CurveAnalysisFormTest, MarksLieOverThePicture) {
    CurveAnalysisWindow* window = OpenForSine();
    ASSERT_NE(window, nullptr);
    const QImage raster = Form3->Picture().copy();
    const QImage before = Form3->DrawingArea().grab().toImage();
    window->MarkBox()->setChecked(true);
    const QImage marked = Form3->DrawingArea().grab().toImage();
    EXPECT_NE(marked, before);
    EXPECT_EQ(Form3->Picture(), raster);
    window->MarkBox()->setChecked(false);
    EXPECT_EQ(Form3->DrawingArea().grab().toImage(), before);
    EXPECT_EQ(Form3->Picture(), raster);
}

// A screen reader hears the first results when the analysis is done, starts
// the list at its first line and hears each line with the heading it stands
// under, without the indent the copied list keeps.
TEST_F(CurveAnalysisFormTest, ListIsReadFromItsFirstLineWithItsHeadings) {
    CurveAnalysisWindow* window = OpenForSine();
    ASSERT_NE(window, nullptr);
    auto* list = window->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(LastAnnouncement(window).toStdString(),
              "Kurvendiskussion fertig. Nullstellen: x = 0. Nullstellen: x = 3.14159265358979. Nullstellen: "
              "x = 6.28318530717959.");
    QStringList spoken;
    for (int row = 0; row < list->count(); ++row)
        spoken << list->item(row)->data(Qt::AccessibleTextRole).toString();
    const std::string all = spoken.join(u'|').toStdString();
    EXPECT_TRUE(spoken.contains(QStringLiteral("Nullstellen: x = 3.14159265358979"))) << all;
    EXPECT_TRUE(spoken.contains(QStringLiteral("y-Achsenabschnitt: f(0) = 0"))) << all;
    for (const QString& line : spoken) EXPECT_FALSE(line.startsWith(u' ')) << line.toStdString();
}

// Escape, Ctrl+W and "Schließen" close the window, as the close box does.
TEST_F(CurveAnalysisFormTest, ClosesByTheKeyboardAndItsButton) {
    const std::function<void(CurveAnalysisWindow*)> ways[] = {
        [](CurveAnalysisWindow* window) { QTest::keyClick(window, Qt::Key_Escape); },
        [](CurveAnalysisWindow* window) { QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier); },
        [](CurveAnalysisWindow* window) {
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("Schließen")) button->click();
            }
        },
    };
    ASSERT_NE(OpenForSine(), nullptr);
    int way = 0;
    for (const auto& close : ways) {
        Form3->CurveAnalysisClick();
        CurveAnalysisWindow* window = Form3->CurveAnalysis();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << "way " << way;
        const QPointer<CurveAnalysisWindow> watched(window);
        close(window);
        // The window goes with its closing.
        EXPECT_TRUE(QTest::qWaitFor([&watched] { return watched == nullptr; })) << "way " << way;
        ++way;
    }
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
