// The keypad: which keys are accepted in which state, what they write to the
// display line and the grid, the messages, the limits of the grid and the
// hand-over to the main window.

#include <QTest>

#include <gtest/gtest.h>

#include <QLabel>

#include <algorithm>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "program_fixture.h"

namespace kurvolat {
namespace {

using Levels = std::vector<std::vector<std::string>>;

// Fixture for the keypad tests. They drive Form2 by clicks or key events and read the outcome from
// three places: the display line, the grid and the presenter's message list, so a test can tell a
// key that was ignored in silence from one that raised a message.
class KeypadTest : public ProgramTest {
protected:
    // The keypad is shown before each test body, because the tests take a visible Form2 as the
    // starting state and check whether "Eingabe" hides it.
    void SetUp() override {
        ProgramTest::SetUp();
        Form2->Show();
    }

    // The panel that shows `caption`, as the user finds it.
    Panel* Key(const std::string& caption) const {
        // The search covers the children at every depth and returns the first match, so two panels
        // with the same caption would make the second unreachable here.
        for (Panel* panel : Form2->findChildren<Panel*>()) {
            if (panel->Caption() == caption) return panel;
        }
        // Throwing makes googletest fail the test with the missing caption in its report, where a
        // null pointer would go on into Click.
        throw std::invalid_argument("no key " + caption);
    }

    // Clicks the keys in order; "Zahl:3" types 3 into Edit1 first, "Zahl:"
    // alone clicks with an empty Edit1.
    void Press(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            // Only position 0 is tried, so this is a prefix test. The bare caption "Zahl:" matches
            // too, which means this branch overwrites Edit1 whenever the number key is named in
            // the list. A test that wants to click the key with the present text clicks Panel16
            // itself.
            if (key.rfind("Zahl:", 0) == 0) {
                // The prefix has five characters: "Zahl:-3" leaves "-3", and "Zahl:" leaves the
                // empty string, since substr may start exactly at the end.
                Form2->Edit1->SetText(key.substr(5));
                Click(Form2->Panel16);
            } else {
                Click(Key(key));
            }
        }
    }

    // The tokens of every level that holds any, from level 0 up to the last
    // non-empty one.
    static Levels TokenRows(const ExpressionGrid& grid) {
        // The index in the result equals the level number, so an empty level between filled ones
        // stays as an empty row. Only the tail is trimmed: after "(" alone level 0 holds "a" and
        // level 1 nothing, which gives {{"a"}}.
        Levels levels;
        for (int level = 0; level < ExpressionGrid::kLevels; ++level) {
            std::vector<std::string> row;
            // Slots count from 1 up to and including kSlots. Slot 0 is not read, and the first
            // empty slot ends the row.
            for (int slot = 1; slot <= ExpressionGrid::kSlots; ++slot) {
                const std::string& token =
                    grid.Tokens[static_cast<std::size_t>(level)][static_cast<std::size_t>(slot)];
                if (token.empty()) break;
                row.push_back(token);
            }
            levels.push_back(row);
        }
        while (!levels.empty() && levels.back().empty()) levels.pop_back();
        return levels;
    }

    // The caption includes the leading "f(x)=", which the tables leave out and the tests put back
    // before comparing.
    std::string Display() const { return Form2->Label1->Caption(); }
};

// One row of the key table: the keys to press from an empty entry and the whole state expected
// afterwards. The name becomes part of the test's name, so it has to be unique in the table and
// made of letters and digits.
struct KeyCase {
    const char* name;
    std::vector<std::string> keys;
    std::string display;  // after "f(x)="
    // One row per level. A parenthesis is stored as a letter in the level around it and its
    // content in a level of its own: "2*(x+Pi)^3" is 2 * a ^ 3 in level 0 and x + Pi in level 1,
    // where "a" stands for level 1 and "b" would stand for level 2.
    Levels levels;
    // The level the next token goes to. "(" moves to a new one and ")" returns to the level around
    // it, so "(x)+(x)" ends at 0 and "x*(x+1" at 1.
    int current_level;
    // The last filled slot of the current level, 0 while that level is empty. "sin" fills two
    // slots, the placeholder "1" and itself, so "sin", "x" ends at 3.
    int current_slot;
    // True after an operand or a closed parenthesis, when an operator or ")" may follow; false at
    // the start, after an operator, after a function key and after "(".
    bool operand_complete;
    // Counts the parentheses opened since the last clear. Closing one does not lower it: "(x)+(x)"
    // ends in level 0 with a count of 2, and the second parenthesis gets level 2 and not level 1
    // again.
    int level_counter;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one that comes with the fixture.
class KeyRules : public KeypadTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyRules, DisplayLineAndGrid) {
    const KeyCase& c = GetParam();
    Press(c.keys);
    // The grid is read after the last key, so a row describes the end state and not the steps on
    // the way.
    const ExpressionGrid& grid = Form2->Grid();
    EXPECT_EQ(Display(), "f(x)=" + c.display);
    EXPECT_EQ(TokenRows(grid), c.levels);
    EXPECT_EQ(grid.CurrentLevel, c.current_level);
    EXPECT_EQ(grid.CurrentSlot, c.current_slot);
    EXPECT_EQ(grid.OperandComplete, c.operand_complete);
    EXPECT_EQ(grid.LevelCounter, c.level_counter);
    // Every key that a row expects to be ignored has to be ignored in silence, so one message
    // anywhere in the row fails it.
    EXPECT_TRUE(presenter.messages.empty());
    EXPECT_TRUE(Form2->Visible());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keypad, KeyRules,
    ::testing::Values(
        KeyCase{"AtStartOperatorsAndCloseDoNothing", {"+", "-", "*", "/", "hoch", "Wurzel", "log", ")"}, "", {}, 0, 0, false, 0},
        KeyCase{"AfterAnOperandOperandsDoNothing", {"x", "x", "Pi", "Zahl:1", "(", "sin", "cos", "tan"}, "x", {{"x"}}, 0, 1, true, 0},
        KeyCase{"EveryOperator", {"x", "+", "x", "-", "x", "*", "x", "/", "x", "hoch", "x", "Wurzel", "x", "log", "x"},
                "x+x-x*x/x^x[Wurzel]xlogx",
                {{"x", "+", "x", "-", "x", "*", "x", "/", "x", "^", "x", "rx", "x", "log", "x"}}, 0, 15, true, 0},
        KeyCase{"Power", {"x", "hoch", "Zahl:2"}, "x^2", {{"x", "^", "2"}}, 0, 3, true, 0},
        KeyCase{"RootShowsWurzelStoresRx", {"Zahl:3", "Wurzel", "x"}, "3[Wurzel]x", {{"3", "rx", "x"}}, 0, 3, true, 0},
        KeyCase{"FunctionKeyWritesPlaceholder", {"sin", "x"}, "sinx", {{"1", "sin", "x"}}, 0, 3, true, 0},
        KeyCase{"FunctionKeyLeavesEntryIncomplete", {"cos"}, "cos", {{"1", "cos"}}, 0, 2, false, 0},
        KeyCase{"FunctionOfFunction", {"sin", "tan", "x"}, "sintanx", {{"1", "sin", "1", "tan", "x"}}, 0, 5, true, 0},
        KeyCase{"NegativeNumberAsTyped", {"Zahl:-3"}, "-3", {{"-3"}}, 0, 1, true, 0},
        KeyCase{"NumberWithBlanksAsTyped", {"Zahl: 2 ", "*", "Pi"}, " 2 *Pi", {{" 2 ", "*", "Pi"}}, 0, 3, true, 0},
        KeyCase{"EmptyNumberDoesNothing", {"x", "+", "Zahl:"}, "x+", {{"x", "+"}}, 0, 2, false, 0},
        KeyCase{"CloseRightAfterOpenIsIgnored", {"(", ")"}, "(", {{"a"}}, 1, 0, false, 1},
        KeyCase{"CloseWithNoneOpenIsIgnored", {"x", ")", "+", "x"}, "x+x", {{"x", "+", "x"}}, 0, 3, true, 0},
        KeyCase{"ParenthesisThenPower",
                {"Zahl:2", "*", "(", "x", "+", "Pi", ")", "hoch", "Zahl:3"}, "2*(x+Pi)^3",
                {{"2", "*", "a", "^", "3"}, {"x", "+", "Pi"}}, 0, 5, true, 1},
        KeyCase{"NestedParentheses",
                {"sin", "(", "x", "*", "(", "x", "+", "Zahl:1", ")", ")"}, "sin(x*(x+1))",
                {{"1", "sin", "a"}, {"x", "*", "b"}, {"x", "+", "1"}}, 0, 3, true, 2},
        KeyCase{"SiblingParentheses", {"(", "x", ")", "+", "(", "x", ")"}, "(x)+(x)",
                {{"a", "+", "b"}, {"x"}, {"x"}}, 0, 3, true, 2},
        KeyCase{"OpenParenthesisLeftOpen", {"x", "*", "(", "x", "+", "Zahl:1"}, "x*(x+1",
                {{"x", "*", "a"}, {"x", "+", "1"}}, 1, 3, true, 1},
        KeyCase{"ClearStartsAgain", {"x", "*", "(", "x", "Löschen"}, "", {}, 0, 0, false, 0},
        KeyCase{"AfterClearTheFirstParenthesisIsLevelA", {"(", "x", ")", "Löschen", "(", "Pi"}, "(Pi",
                {{"a"}, {"Pi"}}, 1, 1, true, 1}),
    [](const ::testing::TestParamInfo<KeyCase>& row) { return std::string(row.param.name); });
// clang-format on

struct MessageCase {
    const char* name;
    // Must hold at least one key, as the test splits off the last. The keys before it have to be
    // accepted or ignored without a message.
    std::vector<std::string> keys;
    std::string message;
};

class Messages : public KeypadTest, public ::testing::WithParamInterface<MessageCase> {};

// The last key of each row gets the message and changes nothing.
TEST_P(Messages, ShownAndNothingChanges) {
    const MessageCase& c = GetParam();
    // Everything but the last key is pressed first, and the check that follows stops the test if
    // that already raised a message. The single message found later therefore belongs to the last
    // key.
    Press({c.keys.begin(), c.keys.end() - 1});
    ASSERT_TRUE(presenter.messages.empty());
    const std::string display = Display();
    // A snapshot: the key below must leave the live grid as it is now.
    const ExpressionGrid before = Form2->Grid();  // NOLINT(performance-unnecessary-copy-initialization)

    Press({c.keys.back()});

    // Fatal on purpose: the lines below index element 0, which does not exist when no message
    // came.
    ASSERT_EQ(presenter.messages.size(), 1U);
    EXPECT_EQ(presenter.messages[0].text, c.message);
    EXPECT_EQ(presenter.messages[0].caption, application.Title());
    EXPECT_EQ(presenter.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(Display(), display);
    EXPECT_EQ(TokenRows(Form2->Grid()), TokenRows(before));
    EXPECT_EQ(Form2->Grid().CurrentSlot, before.CurrentSlot);
    EXPECT_EQ(Form2->Grid().CurrentLevel, before.CurrentLevel);
    EXPECT_EQ(Form2->Grid().OperandComplete, before.OperandComplete);
    EXPECT_EQ(Form2->Grid().LevelCounter, before.LevelCounter);
    EXPECT_TRUE(Form2->Visible());
    // An "Eingabe" that ends in a message must not hand anything over, so the main window still
    // shows the bare prefix.
    EXPECT_EQ(Form1->Label11->Caption(), "f(x)=");
}

// x+x+...: `tokens` tokens in level 0, alternately "x" and "+".
std::vector<std::string> Chain(int tokens) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(tokens));
    // Even positions get "x", so an odd length ends in an operand and an even one in an operator.
    // Chain(49) thus waits for an operator, and Chain(48) for an operand or a function key, which
    // is what the length rows below rely on.
    for (int i = 0; i < tokens; ++i) keys.emplace_back(i % 2 == 0 ? "x" : "+");
    return keys;
}

// The first list is taken by value and extended as a copy, so calls can be nested: prefix, then
// chain, then the key under test.
std::vector<std::string> With(std::vector<std::string> keys, const std::vector<std::string>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

std::vector<std::string> Parentheses(int count) {
    // Round brackets select the constructor that repeats one element. Each "(" is accepted
    // straight after another, so the count is also the depth reached.
    return std::vector<std::string>(static_cast<std::size_t>(count), "(");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keypad, Messages,
    ::testing::Values(
        MessageCase{"EnterAtStart", {"Eingabe"}, "Bitte eine Funktion eingeben!"},
        MessageCase{"EnterAfterOperator", {"x", "+", "Eingabe"}, "Bitte Funktion vervollständigen!"},
        MessageCase{"EnterAfterFunctionKey", {"sin", "Eingabe"}, "Bitte Funktion vervollständigen!"},
        MessageCase{"EnterInFreshParenthesis", {"x", "*", "(", "Eingabe"}, "Bitte eine Funktion eingeben!"},
        MessageCase{"EnterAfterClear", {"x", "Löschen", "Eingabe"}, "Bitte eine Funktion eingeben!"},
        MessageCase{"NotANumber", {"x", "+", "Zahl:abc"}, "Bitte nur Zahlen eingeben!"},
        MessageCase{"OtherLocalesSeparator", {"Zahl:0,5"}, "Bitte nur Zahlen eingeben!"},
        MessageCase{"OnlyBlanks", {"Zahl:  "}, "Bitte nur Zahlen eingeben!"},
        // An operator needs room for the operand after it, a function key for
        // the placeholder, itself and its argument.
        MessageCase{"OperatorAfter49Tokens", With(Chain(49), {"+"}), "Die Funktion ist zu lang!"},
        MessageCase{"RootAfter49Tokens", With(Chain(49), {"Wurzel"}), "Die Funktion ist zu lang!"},
        MessageCase{"FunctionKeyAfter48Tokens", With(Chain(48), {"sin"}), "Die Funktion ist zu lang!"},
        MessageCase{"FunctionKeyAfter48TokensInAParenthesis", With(With({"x", "*", "("}, Chain(48)), {"tan"}),
                    "Die Funktion ist zu lang!"},
        MessageCase{"TwentyFirstNestedParenthesis", With(Parentheses(20), {"("}), "Zu viele Klammern!"},
        MessageCase{"TwentyFirstParenthesisAfterSiblings",
                    [] {
                        std::vector<std::string> keys;
                        // Each round closes its parenthesis again, so the entry is back in level 0
                        // when the last "(" comes and is refused by the count of 20 already used,
                        // not by depth. A round adds two tokens to level 0, 40 in all, which stays
                        // below the length limit of 49.
                        for (int i = 0; i < 20; ++i) keys = With(keys, {"(", "x", ")", "+"});
                        return With(keys, {"("});
                    }(),
                    "Zu viele Klammern!"}),
    [](const ::testing::TestParamInfo<MessageCase>& row) { return std::string(row.param.name); });
// clang-format on

// Keys from the keyboard: each press clicks the same key a mouse click does,
// so the keyboard and the mouse leave the same display line and grid.
struct KeyboardCase {
    const char* name;
    std::vector<std::string> before;  // clicked first
    char character;                   // typed, or 0 for `key`
    // Read only when `character` is 0; rows that type a character leave it empty.
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The caption of the panel clicked in the mouse run, whose outcome is the standard for the
    // keyboard run.
    std::string panel;  // the key it must press
    std::string display;

    // googletest finds this by argument-dependent lookup and prints the row's name where it would
    // otherwise dump the object's bytes.
    friend void PrintTo(const KeyboardCase& row, std::ostream* out) { *out << row.name; }
};

class KeyboardKeys : public KeypadTest, public ::testing::WithParamInterface<KeyboardCase> {
protected:
    // What both ways of pressing a key must leave alike. Visibility is part of it because
    // "Eingabe" hides the window, and a keyboard press has to do the same.
    struct State {
        std::string display;
        Levels levels;
        bool operand_complete;
        bool visible;
        std::string label11;
        bool operator==(const State&) const = default;
    };
    State Now() const {
        // The values follow the order of the members. The two strings and the two flags could be
        // swapped without an error from the compiler.
        return {Display(), TokenRows(Form2->Grid()), Form2->Grid().OperandComplete, Form2->Visible(),
                Form1->Label11->Caption()};
    }
};

TEST_P(KeyboardKeys, PressTheKeyTheMouseClicks) {
    const KeyboardCase& c = GetParam();
    // A known number in Edit1 gives the "Zahl:" rows something to take in, and shows at the end
    // whether a key press leaked into the field.
    Form2->Edit1->SetText("2");
    Press(c.before);
    // The panel is clicked directly and not through Press, which would empty Edit1 for the caption
    // "Zahl:".
    Click(Key(c.panel));
    const State by_mouse = Now();

    // Back to the starting state for the second run: the entry is cleared, the window shown again
    // in case the mouse run hid it, and the number restored.
    Press({"Löschen"});
    Form2->Show();
    Form2->Edit1->SetText("2");
    Press(c.before);
    // The character and the key code go to different overloads of keyClick. Keys that write no
    // plain character, such as Return and Delete, need the second.
    if (c.character != 0) {
        QTest::keyClick(Form2->Edit1, c.character, c.modifiers);
    } else {
        QTest::keyClick(Form2->Edit1, c.key, c.modifiers);
    }
    EXPECT_EQ(Now(), by_mouse);
    // Equality with the mouse run alone would also hold if both did nothing, so the expected text
    // is checked as well.
    EXPECT_EQ(Display(), "f(x)=" + c.display);
    EXPECT_EQ(Form2->Edit1->Text(), "2");
    EXPECT_TRUE(presenter.messages.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keypad, KeyboardKeys,
    ::testing::Values(
        KeyboardCase{"Plus", {"x"}, '+', {}, {}, "+", "x+"},
        KeyboardCase{"Minus", {"x"}, '-', {}, {}, "-", "x-"},
        KeyboardCase{"MinusOnThePad", {"x"}, '-', {}, Qt::KeypadModifier, "-", "x-"},
        KeyboardCase{"Times", {"x"}, '*', {}, {}, "*", "x*"},
        KeyboardCase{"Divide", {"x"}, '/', {}, {}, "/", "x/"},
        KeyboardCase{"PowerByCaret", {"x"}, '^', {}, {}, "hoch", "x^"},
        KeyboardCase{"PowerByH", {"x"}, 'h', {}, {}, "hoch", "x^"},
        KeyboardCase{"RootByW", {"x"}, 'W', {}, {}, "Wurzel", "x[Wurzel]"},
        KeyboardCase{"LogByL", {"x"}, 'l', {}, {}, "log", "xlog"},
        KeyboardCase{"SinByS", {}, 's', {}, {}, "sin", "sin"},
        KeyboardCase{"CosByC", {}, 'C', {}, {}, "cos", "cos"},
        KeyboardCase{"TanByT", {}, 't', {}, {}, "tan", "tan"},
        KeyboardCase{"Open", {"x", "*"}, '(', {}, {}, "(", "x*("},
        KeyboardCase{"Close", {"(", "x"}, ')', {}, {}, ")", "(x)"},
        KeyboardCase{"XByX", {}, 'x', {}, {}, "x", "x"},
        KeyboardCase{"XByShiftX", {}, 'X', {}, Qt::ShiftModifier, "x", "x"},
        KeyboardCase{"PiByP", {}, 'p', {}, {}, "Pi", "Pi"},
        KeyboardCase{"NumberByReturn", {"x", "+"}, 0, Qt::Key_Return, {}, "Zahl:", "x+2"},
        KeyboardCase{"NumberByEnterOnThePad", {}, 0, Qt::Key_Enter, Qt::KeypadModifier, "Zahl:", "2"},
        KeyboardCase{"EnterByCtrlReturn", {"x"}, 0, Qt::Key_Return, Qt::ControlModifier, "Eingabe", "x"},
        KeyboardCase{"ClearByCtrlDelete", {"x", "+"}, 0, Qt::Key_Delete, Qt::ControlModifier, "Löschen", ""}),
    [](const ::testing::TestParamInfo<KeyboardCase>& row) { return std::string(row.param.name); });
// clang-format on

// A number with sign and exponent stays typeable: where an operand is
// expected "+" and "-" are its signs, and "E" is never a key. Only Return
// takes the number in, and then the next one typed replaces it.
TEST_F(KeypadTest, NumbersAreTypedIntoEdit1) {
    decimal_separator = ',';
    QEvent change(QEvent::LocaleChange);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the comma is in force before the next line.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    Edit* edit = Form2->Edit1;
    EXPECT_EQ(edit->selectedText(), edit->text());  // shown with its text selected

    // The old text is selected, so the first character replaces it. Nothing reaches the display
    // line until Return.
    QTest::keyClicks(edit, "-1,5E-3");
    EXPECT_EQ(edit->Text(), "-1,5E-3");
    EXPECT_EQ(Display(), "f(x)=");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Display(), "f(x)=-1,5E-3");
    EXPECT_EQ(edit->selectedText(), edit->text());

    // An operator is expected: "-" is the key, letters are keys or nothing.
    QTest::keyClicks(edit, "-x");
    // "-" and "x" went to the entry as keys, and the number typed before stays in Edit1 untouched.
    EXPECT_EQ(Display(), "f(x)=-1,5E-3-x");
    EXPECT_EQ(edit->Text(), "-1,5E-3");
    // "*" is taken as the operator. After it an operand is expected, so the following "+" is the
    // sign of the number and replaces the selected text.
    QTest::keyClicks(edit, "*+2e+5");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Display(), "f(x)=-1,5E-3-x*+2e+5");
    // With x = 1 this is -1,5E-3 - 1 * 2e+5, so the product is formed before the subtraction and
    // the comma and both exponents are read.
    EXPECT_DOUBLE_EQ(Form2->Funktion(1.0), -0.0015 - 200000.0);

    // Keys that take no part in a number do not reach it.
    QTest::keyClicks(edit, "E+");
    EXPECT_EQ(Display(), "f(x)=-1,5E-3-x*+2e+5+");
    // "E" replaced the selected number in the field, while "+" was taken as an operator because
    // the entry ended in a complete operand.
    EXPECT_EQ(edit->Text(), "E");
    EXPECT_TRUE(presenter.messages.empty());
}

// The keyboard reads what the function text reads: ln, |u| and e, which
// have no panel, the root signs, and products written without "*".
TEST_F(KeypadTest, KeyboardReadsTheSchoolForms) {
    struct Typing {
        const char* name;
        QString keys;  // typed one by one into Edit1; "\n" is Return
        std::string display;
        // Stays "0" in rows that type no digit; otherwise it is the last number typed, which
        // remains in the field after it was taken in.
        std::string edit;  // what Edit1 holds at the end
    };
    const Typing typings[] = {
        {"Ln", "nx", "lnx", "0"},
        {"AbsoluteValue", "|x-1\n|", "|x-1|", "1"},
        {"AbsoluteValuesSideBySide", "|x||x|", "|x|*|x|", "0"},
        {"EulersNumberAndItsPower", "e^x", "e^x", "0"},
        {"EIsTheExponentOfATypedNumber", "2e3\n*x", "2e3*x", "2e3"},
        {"TypedNumberTimesX", "2x", "2*x", "2"},
        {"TypedNumberTimesParenthesis", "3(x+1\n)", "3*(x+1)", "1"},
        {"OperandTimesOperand", "xsx", "x*sinx", "0"},
        {"NumberEnteredThenX", "2\nx", "2*x", "2"},
        {"SquareRoot", "\u221Ax", "2[Wurzel]x", "0"},
        {"ThirdRootByItsDegree", "3\u221Ax", "3[Wurzel]x", "3"},
        {"CubeRoot", "x\u221Bx", "x*3[Wurzel]x", "0"},
    };
    for (const Typing& t : typings) {
        // The trace names the row in every failure below, and as the checks are not fatal the
        // remaining rows still run.
        SCOPED_TRACE(t.name);
        Press({"Löschen"});
        // Clearing the entry leaves Edit1 alone, so the field is reset by hand. Selecting the text
        // makes the first digit replace the "0"; otherwise "2" would give "02".
        Form2->Edit1->SetText("0");
        Form2->Edit1->selectAll();
        for (const QChar c : t.keys) {
            if (c == QLatin1Char('\n')) {
                QTest::keyClick(Form2->Edit1, Qt::Key_Return);
            } else if (c.unicode() >= 0x80) {
                // A character no key of the keyboard's own writes, as a
                // compose key or another layout sends it.
                QTest::sendKeyEvent(QTest::Click, Form2->Edit1, Qt::Key_unknown, QString(c), Qt::NoModifier);
            } else {
                QTest::keyClicks(Form2->Edit1, QString(c));
            }
        }
        EXPECT_EQ(Display(), "f(x)=" + t.display);
        EXPECT_EQ(Form2->Edit1->Text(), t.edit);
    }
    EXPECT_TRUE(presenter.messages.empty());
}

// With the focus anywhere in the window the keys work the same.
TEST_F(KeypadTest, KeysReachTheWindowItself) {
    // The events go to the form and not to Edit1, unlike in the tests above. Return still takes in
    // the number in the field, here the "0" it starts with.
    QTest::keyClick(Form2, 'x');
    QTest::keyClick(Form2, '+');
    QTest::keyClick(Form2, Qt::Key_Return);
    EXPECT_EQ(Display(), "f(x)=x+0");
    QTest::keyClick(Form2, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(Form1->Label11->Caption(), "f(x)=x+0");
}

TEST_F(KeypadTest, EachKeyNamesItsKeyboardKey) {
    // Lists all seventeen panels by caption, with the German names of the keys. A caption that no
    // panel has makes Key throw.
    const std::map<std::string, std::string> hints{{"+", "Taste +"},
                                                   {"-", "Taste -"},
                                                   {"*", "Taste *"},
                                                   {"/", "Taste /"},
                                                   {"hoch", "Taste ^ oder H"},
                                                   {"Wurzel", "Taste W"},
                                                   {"log", "Taste L"},
                                                   {"sin", "Taste S"},
                                                   {"cos", "Taste C"},
                                                   {"tan", "Taste T"},
                                                   {"(", "Taste ("},
                                                   {")", "Taste )"},
                                                   {"Eingabe", "Taste Strg+Enter"},
                                                   {"Löschen", "Taste Strg+Entf"},
                                                   {"Zahl:", "Taste Enter"},
                                                   {"x", "Taste X"},
                                                   {"Pi", "Taste P"}};
    for (const auto& [caption, hint] : hints) {
        EXPECT_EQ(Key(caption)->Hint(), hint) << caption;
        // The hint is checked a second time through Qt's own tool tip, which is what the user gets
        // to see.
        EXPECT_EQ(Key(caption)->toolTip().toStdString(), hint) << caption;
    }
}

TEST_F(KeypadTest, LastSlotsOfALevel) {
    // 48 tokens end in an operator: keys that need an operand are ignored
    // silently, and the operand that completes the entry still fits.
    Press(Chain(48));
    // "+" needs an operand before it and ")" an open parenthesis, so both are ignored; the one
    // message comes from "Eingabe".
    Press({"+", ")", "Eingabe"});
    ASSERT_EQ(presenter.Texts(), std::vector<std::string>{"Bitte Funktion vervollständigen!"});
    EXPECT_EQ(Form2->Grid().CurrentSlot, 48);
    Press({"x", "Eingabe"});
    // Still the one message from before: the second "Eingabe" was accepted without another.
    EXPECT_EQ(presenter.messages.size(), 1U);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(Form2->Grid().CurrentSlot, 49);

    // With slot 49 filled the level is complete: an operand is not accepted
    // at all, so no message about the length either.
    Form2->Show();
    // Emptied so that the check below covers just the keys pressed from here on.
    presenter.messages.clear();
    Press({"x", "Pi", "Zahl:7", "sin", "("});
    EXPECT_TRUE(presenter.messages.empty());
    EXPECT_EQ(Form2->Grid().CurrentSlot, 49);
}

TEST_F(KeypadTest, TwentiethSubLevelIsLetterT) {
    // Each "(" writes its letter to slot 1 of the current level and moves one level down. The
    // twentieth is written in level 19 as "t", the twentieth letter, and stands for level 20.
    Press(Parentheses(20));
    // The reference is kept over the later presses, so the checks further down see the grid
    // change.
    const ExpressionGrid& grid = Form2->Grid();
    EXPECT_EQ(grid.CurrentLevel, 20);
    EXPECT_EQ(grid.LevelCounter, 20);
    EXPECT_EQ(grid.Tokens[19][1], "t");
    EXPECT_EQ(Display(), "f(x)=" + std::string(20, '('));
    Press({"x", ")", ")"});
    // "x" completes level 20, and the two closing keys then lead through 19 to 18. Each closed
    // level counts as an operand in the one around it, so the second ")" is accepted.
    EXPECT_EQ(grid.CurrentLevel, 18);
    // Clearing gives all twenty back.
    Press({"Löschen", "("});
    EXPECT_EQ(grid.LevelCounter, 1);
    EXPECT_EQ(grid.Tokens[0][1], "a");
}

TEST_F(KeypadTest, NumberFollowsTheLocalesSeparator) {
    decimal_separator = ',';
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    Press({"Zahl:0.5"});
    // With the comma in force the point is refused, and the entry stays empty for the number that
    // follows.
    EXPECT_EQ(presenter.Texts(), std::vector<std::string>{"Bitte nur Zahlen eingeben!"});
    Press({"Zahl:0,5", "*", "x"});
    EXPECT_EQ(Display(), "f(x)=0,5*x");
    EXPECT_DOUBLE_EQ(Form2->Funktion(4.0), 2.0);
}

TEST_F(KeypadTest, NumberKeyKeepsItsText) {
    Press({"Zahl:2.5", "+"});
    // Clicked directly so that the "2.5" from the first press is taken in a second time; Press
    // would write to the field first.
    Click(Form2->Panel16);
    EXPECT_EQ(Display(), "f(x)=2.5+2.5");
    EXPECT_EQ(Form2->Edit1->Text(), "2.5");
    Press({"Löschen"});
    EXPECT_EQ(Display(), "f(x)=");
    EXPECT_EQ(Form2->Edit1->Text(), "2.5");
}

TEST_F(KeypadTest, EnterHandsTheDisplayLineToTheMainWindowAndHides) {
    // The parenthesis is still open, but the last token is an operand, and that is enough for
    // "Eingabe". Right after "(" the same key would give a message.
    Press({"x", "*", "(", "x", "Eingabe"});
    EXPECT_TRUE(presenter.messages.empty());
    EXPECT_EQ(Form1->Label11->Caption(), "f(x)=x*(x");
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(Display(), "f(x)=x*(x");
    // Hiding the window does not close the parenthesis or reset the entry, so later keys go on
    // inside level 1.
    EXPECT_EQ(Form2->Grid().CurrentLevel, 1);

    // Shown again, the keypad goes on with the same entry.
    Form2->Show();
    Press({"+", "Zahl:1", ")", "Eingabe"});
    EXPECT_EQ(Form1->Label11->Caption(), "f(x)=x*(x+1)");
    // 2 * (2 + 1): the parenthesis is evaluated before the product.
    EXPECT_DOUBLE_EQ(Form2->Funktion(2.0), 6.0);
}

TEST_F(KeypadTest, FunktionEvaluatesTheGridAsItIsNow) {
    Press({"x", "hoch", "Zahl:2"});
    EXPECT_DOUBLE_EQ(Form2->Funktion(3.0), 9.0);
    // Keys pressed after "Eingabe" count too.
    Press({"Eingabe"});
    Form2->Show();
    Press({"+", "Zahl:1"});
    // 3^2 + 1, although no second "Eingabe" was pressed: the evaluation depends on the grid and
    // not on what was handed over.
    EXPECT_DOUBLE_EQ(Form2->Funktion(3.0), 10.0);
}

TEST_F(KeypadTest, ClickNeedsPressAndReleaseOnTheKey) {
    Panel* x = Form2->Panel17;
    QTest::mousePress(x, Qt::LeftButton);
    // The release lies 20 pixels beyond the right edge of the key, so the press is abandoned. The
    // right button in the next line must have no effect either.
    QTest::mouseRelease(x, Qt::LeftButton, {}, QPoint(x->width() + 20, 5));
    QTest::mouseClick(x, Qt::RightButton);
    EXPECT_EQ(Display(), "f(x)=");
    Click(x);
    EXPECT_EQ(Display(), "f(x)=x");
}

TEST_F(KeypadTest, WindowAndKeys) {
    EXPECT_EQ(Form2->Caption(), "Funktioneingabeeinheit");
    EXPECT_EQ(Form2->pos(), QPoint(966, 338));
    EXPECT_EQ(Form2->size(), QSize(248, 170));
    // Equal limits fix the size, so the user cannot resize the window.
    EXPECT_EQ(Form2->minimumSize(), Form2->maximumSize());
    // The tolerance is wider than one step of 1/255, about 0.004, because the platform may round
    // the opacity.
    EXPECT_NEAR(Form2->windowOpacity(), 220.0 / 255.0, 0.01);
    EXPECT_EQ(Form2->palette().color(QPalette::Window), QColor(166, 202, 240));
    EXPECT_EQ(Form2->Label1->pos(), QPoint(8, 16));
    EXPECT_EQ(Form2->Edit1->geometry(), QRect(120, 136, 121, 21));
    EXPECT_EQ(Form2->Edit1->Text(), "0");

    struct KeyPlace {
        Panel* panel;
        // Left, top, width and height within the parent. The rows lie 32 pixels apart, at 40, 72,
        // 104 and 136.
        QRect bounds;
        const char* caption;
        QColor color;
    };
    const QColor sky(166, 202, 240);
    const QColor red(255, 0, 0);
    const KeyPlace keys[] = {
        {Form2->Panel1, {8, 40, 25, 25}, "+", sky},
        {Form2->Panel2, {40, 40, 25, 25}, "-", sky},
        {Form2->Panel5, {72, 40, 41, 25}, "hoch", sky},
        {Form2->Panel8, {120, 40, 41, 25}, "sin", sky},
        {Form2->Panel14, {192, 40, 49, 25}, "Eingabe", red},
        {Form2->Panel3, {8, 72, 25, 25}, "*", sky},
        {Form2->Panel4, {40, 72, 25, 25}, "/", sky},
        {Form2->Panel6, {72, 72, 41, 25}, "Wurzel", sky},
        {Form2->Panel9, {120, 72, 41, 25}, "cos", sky},
        {Form2->Panel15, {192, 72, 49, 25}, "Löschen", red},
        {Form2->Panel12, {8, 104, 25, 25}, "(", sky},
        {Form2->Panel13, {40, 104, 25, 25}, ")", sky},
        {Form2->Panel7, {72, 104, 41, 25}, "log", sky},
        {Form2->Panel10, {120, 104, 41, 25}, "tan", sky},
        {Form2->Panel17, {8, 136, 25, 25}, "x", sky},
        {Form2->Panel18, {40, 136, 25, 25}, "Pi", sky},
        {Form2->Panel16, {72, 136, 41, 25}, "Zahl:", sky},
    };
    for (const KeyPlace& key : keys) {
        EXPECT_EQ(key.panel->geometry(), key.bounds) << key.caption;
        EXPECT_EQ(key.panel->Caption(), key.caption);
        EXPECT_EQ(key.panel->Color(), key.color) << key.caption;
    }
}

TEST_F(KeypadTest, LongDisplayLineGrowsToTheRight) {
    // Level 0 takes 49 tokens, so the line stops growing in the 25th round: its "x" fills slot 49
    // and its "+" is refused with a message. The rounds after that change nothing, and the line is
    // already wider than the window.
    for (int i = 0; i < 40; ++i) Press({"x", "+"});
    EXPECT_GT(Form2->Label1->width(), Form2->width());
    EXPECT_EQ(Form2->Label1->pos(), QPoint(8, 16));
}

// The display line is given only what each key adds. After every key its
// size, and what can be seen of it, are those of a label given the whole
// line at once: kerning across each join, trailing blanks, numbers of
// thousands of digits.
TEST_F(KeypadTest, DisplayLineIsLaidOutAsTheWholeLine) {
    // 4003 characters in a single token, so one key makes the line far wider than the window.
    const std::string long_number = "0." + std::string(4000, '7') + "1";
    // The entry is not reset between the sequences: each goes on where the last one ended, until
    // "Löschen" in the third. Some keys are ignored on the way, such as "Wurzel" after "-", and
    // must leave the label as it was.
    const std::vector<std::vector<std::string>> sequences = {
        {"x", "+", "Zahl: 7 ", "*", "Pi", "-", "Wurzel", "(", "Zahl:1E5", "/", "x", ")", "log", "sin", "x"},
        {"Zahl:" + long_number, "+", "x", "*", "Zahl:" + long_number, "-", "Pi", "hoch", "Zahl:2", "tan",
         "x"},
        {"cos", "x", "Löschen", "Zahl:-1", "/", "(", "x", "+", "Zahl:9 ", ")", "Eingabe"},
    };
    // A child of the same form inherits its font and palette, without which neither size nor
    // picture could be compared.
    QLabel whole(Form2);
    whole.setTextFormat(Qt::PlainText);
    whole.setMargin(0);
    whole.move(Form2->Label1->pos());
    whole.hide();
    // The strip from the label's left edge to the right edge of the form, 248 - 8 = 240 pixels.
    const int visible = Form2->width() - Form2->Label1->x();
    for (const std::vector<std::string>& keys : sequences) {
        for (const std::string& key : keys) {
            Press({key});
            whole.setText(QString::fromStdString(Display()));
            // A plain QLabel outside a layout does not follow its text, so it is given its
            // preferred size after each change.
            whole.resize(whole.sizeHint());
            // Both parts are cut short, as a failure would otherwise print thousands of digits.
            const std::string where = Display().substr(0, 40) + "... after " + key.substr(0, 12);
            ASSERT_EQ(Form2->Label1->size(), whole.size()) << where;
            // Limits the picture to what fits in the window; grabbing the whole line would render
            // thousands of digits after every key.
            const QRect seen(0, 0, std::min(visible, whole.width()), whole.height());
            EXPECT_EQ(Form2->Label1->grab(seen).toImage(), whole.grab(seen).toImage()) << where;
        }
    }
    EXPECT_EQ(Form1->Label11->Caption(), Display());
    // The main window receives the line in one piece, so its label confirms the size that Label1
    // reached piece by piece.
    EXPECT_EQ(Form1->Label11->size(), Form2->Label1->size());
}

// No join of the keypad's texts kerns in the window font, but a label given
// pieces that do, beyond its parent's edge where its width is no longer
// Qt's own, measures each with the characters before it.
TEST_F(KeypadTest, LabelKernsAcrossJoins) {
    const std::vector<std::string> pieces = {"x", "e", "P", "-", "W", "o", "r", "x", "f", "f", ".", "Te"};
    // 400 digits push the label past the form's edge before the first piece is added. Round
    // brackets are needed: braces would make a string of two characters.
    std::string text(400, '1');
    Label label(Form2, 8, 100, text);
    QLabel whole(Form2);
    whole.setTextFormat(Qt::PlainText);
    whole.setMargin(0);
    for (const std::string& piece : pieces) {
        // Added one at a time and checked after each, so a failure names the join at which the
        // width went wrong.
        label.AppendToCaption(piece);
        text += piece;
        whole.setText(QString::fromStdString(text));
        EXPECT_EQ(label.Caption(), text);
        EXPECT_EQ(label.width(), whole.sizeHint().width()) << text;
    }
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
