/*
 * Drives the window of fitted models through the running program's forms. The tests type pairs
 * into the main form's table, open the window by its menu entry and then compare three things:
 * what the list shows, what the current document holds and what undo brings back. Changes are
 * grouped into undo steps by turns, so a test ends a turn by hand where two changes must stay
 * separate steps.
 */
#include "regression/fit_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "plot/form_plot_inputs.h"
#include "program_fixture.h"
#include "regression/fit_curve.h"
#include "work/work.h"

namespace kurvolat {
namespace {

class FitWindowTest : public ProgramTest {
protected:
    // Both table rows share one run of box numbers: the x boxes come first, and the f(x) box of a
    // column lies kTableColumns further on.
    static void SetPair(int column, const char* x, const char* fx) {
        Form1->ValueTableBox(column)->SetText(x);
        Form1->ValueTableBox(TForm1::kTableColumns + column)->SetText(fx);
    }

    // Finds the entry by its exact text, including the single ellipsis character, and triggers the
    // first match. A missing entry fails the test but does not stop it.
    static void Trigger(QWidget* window, const QString& text) {
        for (QAction* action : window->actions()) {
            if (action->text() == text) return action->trigger();
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }

    // The menu entry hands back no pointer, so the window is looked up among the top-level
    // widgets. Hidden ones are passed over, and callers must check for null.
    static FitWindow* OpenFitWindow() {
        Trigger(Form1, QStringLiteral("Ausgleichskurve …"));
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<FitWindow*>(widget); window != nullptr && window->isVisible()) {
                return window;
            }
        }
        return nullptr;
    }

    const Document& Now() { return application.TheWork().Now(); }

    // Setting the variable alone tells nobody, so a locale change is sent as well. sendEvent
    // delivers it before returning, so what follows already runs under the comma.
    void UseComma() {
        decimal_separator = ',';
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }

    // What one event changed is one undo step; here the test ends the event.
    void EndEvent() { application.TheWork().EndTurn(); }
};

// The three pairs lie on y = 2x - 1. They are enough for the line but not for the cubic, whose row
// gives the reason instead of an equation.
TEST_F(FitWindowTest, ListsTheModelsAndKeepsTheChosenOne) {
    UseComma();
    SetPair(0, "1", "1");
    SetPair(1, "2", "3");
    SetPair(2, "3", "5");
    FitWindow* window = OpenFitWindow();
    ASSERT_NE(window, nullptr);
    QListWidget* list = window->List();
    ASSERT_EQ(list->count(), kFitModelCount);
    EXPECT_EQ(list->item(1)->text().toStdString(), "Gerade:  y = 2·x − 1    R² = 1");
    EXPECT_EQ(
        list->item(3)->text().toStdString(),
        "Polynom 3. Grades:  y = a·x³ + b·x² + c·x + d  –  Zu wenige Wertepaare: nötig sind mindestens 4.");
    // A model that does not fit cannot be chosen.
    EXPECT_FALSE(list->item(3)->flags().testFlag(Qt::ItemIsSelectable));
    // Nothing is selected yet, so there is no equation to hand over.
    EXPECT_FALSE(window->HandOverButton()->isEnabled());

    list->item(1)->setSelected(true);
    // Makes the choice a step of its own, apart from the table edit that follows.
    EndEvent();
    EXPECT_EQ(Now().fit_model, "gerade");
    EXPECT_EQ(FitBandText(FormPlotInputs(application)), "Ausgleichskurve (Gerade): y = 2·x − 1, R² = 1");
    // The copied rows separate name, equation and R² by tabs, unlike the spaced text in the list.
    Trigger(window, QStringLiteral("Liste kopieren"));
    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
    EXPECT_NE(copied.find("Gerade\ty = 2·x − 1\tR² = 1\n"), std::string::npos) << copied;

    // The list follows the table, and the choice stays.
    SetPair(2, "3", "6");
    // The pairs are now (1, 1), (2, 3) and (3, 6): the slope is 5 / 2 = 2,5 and the intercept 10/3
    // - 5, about -1,667.
    EndEvent();
    EXPECT_EQ(list->item(1)->text().toStdString(),
              "Gerade:  y = 2,5·x − 1,66666666666667    R² = 0,986842105263158");
    EXPECT_TRUE(list->item(1)->isSelected());

    Click(window->NoCurveButton());
    EXPECT_EQ(Now().fit_model, "");
    // Takes back the cleared choice, and the list must show the selection again, not just the
    // document.
    application.TheWork().Undo();
    EXPECT_EQ(Now().fit_model, "gerade");
    EXPECT_TRUE(list->item(1)->isSelected());
}

// A screen reader hears a dialog; Escape and Ctrl+W close it as its close
// box does.
TEST_F(FitWindowTest, IsADialogThatClosesByTheKeyboard) {
    SetPair(0, "1", "1");
    SetPair(1, "2", "3");
    for (const QKeyCombination keys :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        // A QPointer turns null when its window is destroyed, which the wait below relies on; a
        // plain pointer would dangle.
        const QPointer<FitWindow> window = OpenFitWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Dialog);
        window->activateWindow();
        // The window has to be active before keys are sent, or the shortcut might not reach it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The key goes to the list rather than to the window, so closing must also work from the
        // child widget.
        QTest::keyClick(window->List(), keys.key(), keys.keyboardModifiers());
        // The window goes with its closing.
        EXPECT_TRUE(QTest::qWaitFor([&window] { return window == nullptr; })) << keys.toCombined();
    }
}

// The pairs lie exactly on 0,5x² - 2x + 1; at x = 3, for instance, 4,5 - 6 + 1 = -0,5. Row 2 is
// the quadratic, and the keypad must receive it in its own notation with * and ^.
TEST_F(FitWindowTest, HandsTheEquationOverToTheKeypad) {
    UseComma();
    SetPair(0, "0", "1");
    SetPair(1, "1", "-0,5");
    SetPair(2, "2", "-1");
    SetPair(3, "3", "-0,5");
    FitWindow* window = OpenFitWindow();
    ASSERT_NE(window, nullptr);
    window->List()->item(2)->setSelected(true);
    ASSERT_TRUE(window->HandOverButton()->isEnabled());
    Click(window->HandOverButton());
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Now().function.DisplayLine(), "f(x)=0,5*x^2-2*x+1");
    EXPECT_TRUE(presenter.messages.empty());
}

TEST_F(FitWindowTest, ScalesThatFitAreOneStepBack) {
    SetPair(0, "0", "0");
    SetPair(4, "120", "500");
    // Closes the step with the typed pairs; otherwise the undo below could take them back together
    // with the scales.
    EndEvent();
    Trigger(Form1, QStringLiteral("Einteilung passend"));
    // With these scales 120 is 12 units along x and 500 is 10 units along y.
    EXPECT_EQ(Form1->Edit3->Text(), "10");
    EXPECT_EQ(Form1->Edit4->Text(), "50");
    EXPECT_EQ(Now().x_scale, "10");
    // A single undo must restore both scales, since one action set them.
    application.TheWork().Undo();
    EXPECT_EQ(Form1->Edit3->Text(), "1");
    EXPECT_EQ(Form1->Edit4->Text(), "1");
    // The table's menu has it too.
    const std::unique_ptr<QMenu> menu = Form1->TableMenu()->MenuFor(0);
    bool found = false;
    for (QAction* action : menu->actions())
        found = found || action->text() == QStringLiteral("Einteilung passend");
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
