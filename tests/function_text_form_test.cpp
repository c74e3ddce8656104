/*
 * Drives the function window Form2 through its text paths: clipboard paste and copy, dead-key and
 * superscript input, and the text dialog behind Ctrl+T. Events go to the form or to its field
 * Edit1, and the outcome is read from the caption of Label1, the expression grid and the messages
 * that presenter collects. The clipboard is shared by the whole application, so a test sets or
 * clears it before sending its shortcut. Panel clicks enter keys by hand or empty the function
 * between steps.
 */
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "program_fixture.h"

namespace kurvolat {
namespace {

class FunctionTextFormTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Form2->Show();
    }

    // Sends the press alone and synchronously, so the caption can be checked on the next line. Key
    // and text are separate because a dead key arrives with a key code but no text.
    static void Key(int key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(Form2->Edit1, &press);
    }
};

TEST_F(FunctionTextFormTest, CtrlVEntersTheClipboardsFunction) {
    QGuiApplication::clipboard()->setText(QStringLiteral("sin(x)"));
    QTest::keyClick(Form2->Edit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=sin(x)");
    EXPECT_EQ(Form2->Edit1->Text(), "0");
    // A copy, so it keeps the pasted tokens while Panel15 empties the form and the four clicks
    // enter sin(x) again.
    const ExpressionGrid pasted = Form2->Grid();
    Click(Form2->Panel15);
    for (Panel* key : {Form2->Panel8, Form2->Panel12, Form2->Panel17, Form2->Panel13}) Click(key);
    EXPECT_EQ(Form2->Grid().Tokens, pasted.Tokens);
    EXPECT_TRUE(presenter.messages.empty());
}

TEST_F(FunctionTextFormTest, ATextThatStopsSaysWhereAndKeepsTheKeysBefore) {
    QGuiApplication::clipboard()->setText(QStringLiteral("x+q"));
    QTest::keyClick(Form2, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=x+");
    ASSERT_EQ(presenter.messages.size(), 1U);
    // Positions count from 1: x is 1, + is 2, q is 3.
    EXPECT_EQ(presenter.messages[0].text, "Zeichen 3: „q“ ist keine Taste und gehört zu keiner Zahl.");
    EXPECT_EQ(presenter.messages[0].icon, MessageIcon::None);
}

TEST_F(FunctionTextFormTest, CtrlCCopiesTheFunctionWithoutItsStart) {
    Form2->EnterText("2log8*Pi");
    // Emptied so that text left from before cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(Form2->Edit1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("2log8*Pi"));
}

// On a German keyboard "^" is a dead key: alone, followed by a blank, or
// composed with 2 or 3, it presses "hoch" (and the digit) and types nothing.
TEST_F(FunctionTextFormTest, CircumflexAndSuperscriptsPressHoch) {
    Click(Form2->Panel17);
    Key(Qt::Key_Dead_Circumflex);
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=x^");
    Click(Form2->Panel15);

    Click(Form2->Panel17);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("\u00B2"));
    QCoreApplication::sendEvent(Form2->Edit1, &composed);
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=x^2");
    Click(Form2->Panel1);
    Click(Form2->Panel17);
    // Here the superscript comes as a key press with text, not as an input method commit like the
    // one above; both ways must reach the same caption.
    Key(Qt::Key_threesuperior, QStringLiteral("\u00B3"));
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=x^2+x^3");
    QInputMethodEvent circumflex;
    circumflex.setCommitString(QStringLiteral("^"));
    QCoreApplication::sendEvent(Form2->Edit1, &circumflex);
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=x^2+x^3^");
    EXPECT_EQ(Form2->Edit1->Text(), "0");
    // Where "hoch" does not fit, "²" presses nothing, as "hoch" would not.
    Click(Form2->Panel15);
    Key(Qt::Key_twosuperior, QStringLiteral("\u00B2"));
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=");
    EXPECT_TRUE(presenter.messages.empty());
}

// Ctrl+T in either window: the dialog holds the function so far; OK enters
// the new text after a "Löschen", "Abbrechen" changes nothing.
TEST_F(FunctionTextFormTest, TextDialogReplacesTheFunction) {
    Form2->EnterText("x+1");
    QString shown;
    bool answer = true;
    // Takes the place of a user at the dialog: it notes the text offered, types a new one and
    // returns true for OK or false for "Abbrechen". It holds shown and answer by reference, so it
    // is reset before they go out of scope.
    Form2->RunTextDialog = [&](FunctionTextDialog& dialog) {
        shown = dialog.Text();
        dialog.Line().setText(QStringLiteral("cos(x)\u00B2"));
        return answer;
    };
    QTest::keyClick(Form2->Edit1, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(shown, QStringLiteral("x+1"));
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=cos(x)^2");

    answer = false;
    // Hidden first, so that isVisible() below proves that the action of Form1 brings the window
    // back.
    Form2->Hide();
    int found = 0;
    for (QAction* action : Form1->actions()) {
        if (action->shortcut() != QKeySequence(Qt::CTRL | Qt::Key_T)) continue;
        EXPECT_EQ(action->text(), QStringLiteral("Funktion als Text …"));
        action->trigger();
        ++found;
    }
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(shown, QStringLiteral("cos(x)^2"));
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=cos(x)^2");
    Form2->RunTextDialog = nullptr;
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
