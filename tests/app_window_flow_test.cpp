// Which windows are visible and whether the plot window's timer runs, after
// each event of the window flow; and how the program ends.

#include <QEvent>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace kurvolat {
namespace {

// The steps a flow is made of. WindowFlow::Run turns each into a click on a control or a close()
// of a window, so a new step needs an enumerator here and a case there.
enum class Event {
    ChooseFunction,  // a mouse click on "Laut Funktionsgleichung"
    ChooseTable,     // a mouse click on "Laut Wertetabelle"
    AcceptEntry,     // "x" if the entry needs an operand, then "Eingabe"
    CloseKeypad,     // the keypad's close box
    Plot,            // "Diagramm generieren"
    ClosePlot,       // the plot window's close box
};

// One row: the events run in order from the freshly started program, and the four expected values
// are compared once, after the last event. States in between need a row of their own, as
// "KeypadClosed" does for the first two steps of "ClickOnCheckedButtonRaisesNothing".
struct FlowCase {
    const char* name;
    std::vector<Event> events;
    bool main_visible;
    bool keypad_visible;
    bool plot_visible;
    bool timer_enabled;
};

class WindowFlow : public ProgramTest, public ::testing::WithParamInterface<FlowCase> {
protected:
    void Run(Event event) {
        switch (event) {
            case Event::ChooseFunction: Click(Form1->RadioButton2); break;
            case Event::ChooseTable: Click(Form1->RadioButton1); break;
            case Event::AcceptEntry:
                // The x is clicked only while the entry lacks an operand, so the same event serves
                // an empty keypad and one that already holds a complete entry.
                if (!Form2->Grid().OperandComplete) Click(Form2->Panel17);
                Click(Form2->Panel14);
                break;
            case Event::CloseKeypad: Form2->close(); break;
            case Event::Plot: Click(Form1->Button1); break;
            case Event::ClosePlot: Form3->close(); break;
        }
    }
};

TEST_P(WindowFlow, VisibleWindowsAndTimer) {
    const FlowCase& c = GetParam();
    for (Event event : c.events) Run(event);
    EXPECT_EQ(Form1->Visible(), c.main_visible);
    EXPECT_EQ(Form2->Visible(), c.keypad_visible);
    EXPECT_EQ(Form3->Visible(), c.plot_visible);
    EXPECT_EQ(Form3->Timer1->Enabled(), c.timer_enabled);
    // Holds for each row: no flow may raise a message or end the program, not even plotting
    // straight after the table was chosen.
    EXPECT_TRUE(presenter.messages.empty());
    EXPECT_FALSE(application.Terminated());
}

using E = Event;

// The four flags stand for main window, keypad, plot window and timer. In each row the plot window
// and the timer go together and the main window is their opposite, while the keypad is independent
// of them. A click on the radio button that is already checked does not bring a closed keypad
// back; going by way of the table button does, because the choice then changes.
INSTANTIATE_TEST_SUITE_P(
    States, WindowFlow,
    ::testing::Values(
        FlowCase{"Start", {}, true, false, false, false},
        FlowCase{"ChooseFunctionShowsKeypad", {E::ChooseFunction}, true, true, false, false},
        FlowCase{"ChooseFunctionAgainKeepsKeypad",
                 {E::ChooseFunction, E::ChooseFunction},
                 true,
                 true,
                 false,
                 false},
        FlowCase{"ClickOnCheckedButtonRaisesNothing",
                 {E::ChooseFunction, E::CloseKeypad, E::ChooseFunction},
                 true,
                 false,
                 false,
                 false},
        FlowCase{"ChooseTableLeavesKeypad", {E::ChooseFunction, E::ChooseTable}, true, true, false, false},
        FlowCase{"ChooseTableThenFunctionBringsKeypadBack",
                 {E::ChooseFunction, E::AcceptEntry, E::ChooseTable, E::ChooseFunction},
                 true,
                 true,
                 false,
                 false},
        FlowCase{"AcceptedEntryHidesKeypad", {E::ChooseFunction, E::AcceptEntry}, true, false, false, false},
        FlowCase{"KeypadClosed", {E::ChooseFunction, E::CloseKeypad}, true, false, false, false},
        FlowCase{"Plot", {E::Plot}, false, false, true, true},
        FlowCase{"PlotWithKeypad", {E::ChooseFunction, E::Plot}, false, true, true, true},
        FlowCase{"EntryAcceptedWhilePlotting",
                 {E::ChooseFunction, E::Plot, E::AcceptEntry},
                 false,
                 false,
                 true,
                 true},
        FlowCase{"KeypadClosedWhilePlotting",
                 {E::ChooseFunction, E::Plot, E::CloseKeypad},
                 false,
                 false,
                 true,
                 true},
        FlowCase{"PlotClosed", {E::Plot, E::ClosePlot}, true, false, false, false},
        FlowCase{
            "PlotClosedKeypadStays", {E::ChooseFunction, E::Plot, E::ClosePlot}, true, true, false, false},
        FlowCase{"PlotAgain", {E::Plot, E::ClosePlot, E::Plot}, false, false, true, true},
        FlowCase{"PlotWithEmptyTableAndBadScale", {E::ChooseTable, E::Plot}, false, false, true, true}),
    [](const ::testing::TestParamInfo<FlowCase>& row) { return std::string(row.param.name); });

// Records, each time a watched window is shown, whether the timer runs and
// whether the main window is visible at that moment.
class ShowWatcher : public QObject {
public:
    // A snapshot taken during the Show event; the flags are copied, since both may change before
    // the test reads them.
    struct Seen {
        QObject* window;
        bool timer_enabled;
        bool main_visible;
    };

    // Qt calls a filter before the watched window handles the event, so the snapshot shows what
    // had been done up to that moment. Returning false passes the event on; true would keep it
    // from the window.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            seen.push_back({watched, Form3->Timer1->Enabled(), Form1->isVisible()});
        return false;
    }

    std::vector<Seen> seen;
};

using WindowFlowOrder = ProgramTest;

// The end state alone cannot tell the order of the steps, so it is read from the plot window's
// Show event: the timer must still be off and the main window still visible then.
TEST_F(WindowFlowOrder, PlotShownBeforeTimerStartsAndMainWindowHides) {
    ShowWatcher watcher;
    Form3->installEventFilter(&watcher);
    Click(Form1->Button1);
    ASSERT_EQ(watcher.seen.size(), 1U);
    EXPECT_FALSE(watcher.seen[0].timer_enabled);
    EXPECT_TRUE(watcher.seen[0].main_visible);
    EXPECT_EQ(Form3->Timer1->Interval(), 1000);
}

TEST_F(WindowFlowOrder, TimerStopsBeforeMainWindowComesBack) {
    Click(Form1->Button1);
    ShowWatcher watcher;
    // Installed after the plot was opened, so that the one Show event expected below is the main
    // window's return.
    Form1->installEventFilter(&watcher);
    Form3->close();
    ASSERT_EQ(watcher.seen.size(), 1U);
    EXPECT_FALSE(watcher.seen[0].timer_enabled);
    EXPECT_FALSE(Form3->Visible());
}

// Closing the keypad accepts nothing: the main window's label stays at "f(x)=" while the keypad
// keeps "f(x)=x+". Shown again, it goes on from there, and Pi followed by Eingabe gives
// "f(x)=x+Pi".
TEST_F(WindowFlowOrder, KeypadKeepsItsEntryWhileHidden) {
    Click(Form1->RadioButton2);
    Click(Form2->Panel17);
    Click(Form2->Panel1);
    Form2->close();
    EXPECT_EQ(Form1->Label11->Caption(), "f(x)=");
    Click(Form1->RadioButton1);
    Click(Form1->RadioButton2);
    ASSERT_TRUE(Form2->Visible());
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=x+");
    Click(Form2->Panel18);
    Click(Form2->Panel14);
    EXPECT_EQ(Form1->Label11->Caption(), "f(x)=x+Pi");
}

TEST_F(WindowFlowOrder, RadioButtonRaisesItsClickByKeyboardAndProgram) {
    // The arrow key moves the choice within the group and checks the button.
    Form1->activateWindow();
    // setFocus() takes effect only in an active window, so the key press has to wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->RadioButton1->setFocus();
    QTest::keyClick(Form1->RadioButton1, Qt::Key_Down);
    EXPECT_TRUE(Form1->RadioButton2Checked());
    EXPECT_TRUE(Form2->Visible());

    Form2->Hide();
    // The other button has to be checked first: the keypad opens on a change of the choice, and
    // RadioButton2 is still checked from the key press. Checking RadioButton1 must leave the
    // keypad hidden.
    Form1->RadioButton1->SetChecked(true);
    EXPECT_FALSE(Form1->RadioButton2Checked());
    EXPECT_FALSE(Form2->Visible());
    Form1->RadioButton2->SetChecked(true);
    EXPECT_TRUE(Form2->Visible());
}

// Return presses a focused button as Space does: "Diagramm generieren"
// opens the plot.
TEST_F(WindowFlowOrder, ReturnPressesTheFocusedButton) {
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    // Qt has separate codes for the main Return key and the Enter key of the number block, so each
    // needs its own round.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        Form1->Button1->setFocus();
        QTest::keyClick(Form1->Button1, key);
        EXPECT_TRUE(Form3->Visible()) << key;
        EXPECT_FALSE(Form1->Visible()) << key;
        Form3->close();
        // The next round needs the main window back, since its button takes the focus again.
        ASSERT_TRUE(Form1->Visible());
    }
}

// Escape and Ctrl+W close the keypad as its close box does: hidden, its
// entry kept.
TEST_F(WindowFlowOrder, KeypadClosesByTheKeyboard) {
    Click(Form1->RadioButton2);
    Click(Form2->Panel17);  // x
    for (const QKeyCombination keys :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        // The key of the previous round hid the keypad, so each round shows it anew.
        Form2->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
        // The key goes to a control inside the keypad, not to the form, so closing has to work
        // from where the focus may be.
        QTest::keyClick(Form2->Edit1, keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(Form2->Visible()) << keys.toCombined();
        EXPECT_EQ(Form2->Label1->Caption(), "f(x)=x");
        EXPECT_TRUE(Form1->Visible());
    }
}

// A window hidden and shown again comes back as it was: at its place, with
// its size, its fixed frame and its opacity, on the window it shows through.
TEST_F(WindowFlowOrder, WindowsComeBackAsTheyWere) {
    // One window with the steps that first show it, hide it and bring it back, each by the
    // program's own controls.
    struct Round {
        const char* name;
        Form* window;
        std::function<void()> open;
        std::function<void()> hide;
        std::function<void()> show;
    };
    // The rounds share one running program, so each must leave the main window visible for the
    // next. It is visible from the start, which is why the first round has nothing to open.
    const Round rounds[] = {
        {"main window behind the plot window", Form1, [] {}, [] { Click(Form1->Button1); },
         [] { Form3->close(); }},
        {"keypad after Eingabe", Form2, [] { Click(Form1->RadioButton2); },
         [] {
             Click(Form2->Panel17);
             Click(Form2->Panel14);
         },
         [] {
             Click(Form1->RadioButton1);
             Click(Form1->RadioButton2);
         }},
        {"plot window closed and opened", Form3, [] { Click(Form1->Button1); }, [] { Form3->close(); },
         [] { Click(Form1->Button1); }},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        round.open();
        ASSERT_TRUE(round.window->Visible());
        const QRect frame = round.window->frameGeometry();
        const QRect client = round.window->geometry();
        const Qt::WindowFlags flags = round.window->windowHandle()->flags();
        const qreal opacity = round.window->windowHandle()->opacity();
        const QSize fixed_size = round.window->windowHandle()->minimumSize();
        // Equal minimum and maximum sizes are what makes the frame fixed; without this check the
        // later comparisons could pass for a resizable window.
        ASSERT_EQ(round.window->windowHandle()->maximumSize(), fixed_size);
        round.hide();
        ASSERT_FALSE(round.window->Visible());
        round.show();
        ASSERT_TRUE(round.window->Visible());
        EXPECT_EQ(round.window->frameGeometry(), frame);
        EXPECT_EQ(round.window->geometry(), client);
        // The handle is asked for again instead of being kept from before hiding, so the
        // comparison also holds if the window got a new QWindow.
        const QWindow& after = *round.window->windowHandle();
        EXPECT_TRUE(after.isVisible());
        EXPECT_EQ(after.flags(), flags);
        EXPECT_EQ(after.opacity(), opacity);
        EXPECT_EQ(after.minimumSize(), fixed_size);
        EXPECT_EQ(after.maximumSize(), fixed_size);
    }
}

// The loop runs; the safety exit only ends a test that would hang.
int RunUntilEnd(Program& program) {
    // The code 99 differs from the 0 of a normal end, so a loop that had to be stopped fails the
    // caller's comparison.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    return program.Run();
}

TEST_F(WindowFlowOrder, ClosingTheMainWindowEndsTheProgramWhileKeypadIsOpen) {
    Click(Form1->RadioButton2);
    // A timer of 0 fires once the loop is running, so the window closes inside Run() and not
    // before it. The open keypad matters: Qt's own rule of quitting with the last window would not
    // end the program here.
    QTimer::singleShot(0, [] { Form1->close(); });
    EXPECT_EQ(RunUntilEnd(program), 0);
    EXPECT_TRUE(application.Terminated());
    EXPECT_TRUE(presenter.messages.empty());
}

// With the plot open the main window is hidden, so the two windows closed here are the visible
// ones. The loop must survive that and run until the later timer ends it with 7; any other result
// means that the closing ended it.
TEST_F(WindowFlowOrder, ClosingTheOtherWindowsDoesNotEndTheProgram) {
    Click(Form1->RadioButton2);
    Click(Form1->Button1);
    QTimer::singleShot(0, [] {
        Form2->close();
        Form3->close();
    });
    QTimer::singleShot(50, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(program.Run(), 7);
    EXPECT_FALSE(application.Terminated());
    EXPECT_TRUE(Form1->Visible());
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
