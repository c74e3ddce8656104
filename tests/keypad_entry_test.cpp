// The keypad's key rules without a window: which keys are accepted in which
// state, what they write to the display line and the grid, which are refused
// with which message, and the room a key needs in a level.

#include "function/keypad_entry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "function/key_catalogue.h"
#include "grid_invariants.h"

namespace kurvolat {
namespace {

using Key = KeypadEntry::Key;
using Outcome = KeypadEntry::Outcome;
using Levels = std::vector<std::vector<std::string>>;
using Keys = std::vector<std::string>;

// A key by its caption, or by its display text where it has no panel.
Key KeyOf(const std::string& caption) {
    // The caption and the display text can differ: the key captioned "hoch" shows "^". A panel key
    // is therefore found by "hoch", while "e^", which has no panel, is found by what it shows.
    for (const KeyDescription& key : KeyCatalogue()) {
        if ((key.panel != 0 ? key.caption : key.shown) == caption) return key.key;
    }
    // A misspelt key in a table ends its test with an exception instead of passing for a key that
    // was ignored.
    throw std::invalid_argument("no key " + caption);
}

// Presses one key; "Zahl:3" is "Zahl:" with 3 typed beside it.
Outcome PressKey(KeypadEntry& entry, const std::string& key, char separator = '.') {
    // rfind from position 0 asks whether the text starts with "Zahl:", whose five characters
    // substr then drops. Blanks stay, so "Zahl: -3.5E2 " types " -3.5E2 ", and "Zahl:" alone types
    // an empty text.
    if (key.rfind("Zahl:", 0) == 0) return entry.Press(Key::Number, key.substr(5), separator);
    return entry.Press(KeyOf(key));
}

// Presses the keys in order and gives the outcome of the last one; every
// key must leave the grid's invariants intact.
Outcome PressAll(KeypadEntry& entry, const Keys& keys, char separator = '.') {
    // With no keys at all this value is returned and the entry stays as it was.
    Outcome outcome = Outcome::Ignored;
    for (const std::string& key : keys) {
        outcome = PressKey(entry, key, separator);
        // Checking after each key, refused ones included, lets the message name the key that broke
        // the grid rather than only the end of the sequence.
        const std::string violation = GridInvariantViolation(entry.Grid());
        EXPECT_EQ(violation, "") << "after " << key;
    }
    return outcome;
}

// Turns the grid into lists short enough to write in a table. Slot 0 is left out, a row ends at
// its first empty slot, and empty rows at the end are dropped. After "(" alone the result is
// {{"a"}}, although level 1 is already the current one.
Levels TokenRows(const ExpressionGrid& grid) {
    Levels levels;
    for (const ExpressionGrid::Row& row : grid.Tokens) {
        std::vector<std::string> tokens;
        for (int slot = 1; slot <= ExpressionGrid::kSlots; ++slot) {
            const std::string& token = row[static_cast<std::size_t>(slot)];
            if (token.empty()) break;
            tokens.push_back(token);
        }
        // An empty row is added as well, so that an index in the result stays the number of the
        // level.
        levels.push_back(tokens);
    }
    while (!levels.empty() && levels.back().empty()) levels.pop_back();
    return levels;
}

// x+x+...: `tokens` tokens, alternately "x" and "+".
Keys Chain(int tokens) {
    // An odd count ends in "x" and can take an operator next; an even count ends in "+" and waits
    // for an operand. That is why the room cases use 47 or 49 tokens before an operator and 46 or
    // 48 before an operand or a function key.
    Keys keys;
    for (int i = 0; i < tokens; ++i) keys.emplace_back(i % 2 == 0 ? "x" : "+");
    return keys;
}

// The first list is taken by value, so it is the copy that grows, and calls can be nested to join
// several parts.
Keys With(Keys keys, const Keys& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// One sequence of keys and the state it must leave. Display and grid are given separately because
// they differ: "2*(x+Pi)^3" has 2 * a ^ 3 in level 0, where "a" stands for level 1, which holds x
// + Pi. The letter is written when the parenthesis opens; closing it only returns to the outer
// level.
struct KeyCase {
    // Becomes part of the test's name, so it must be unique within the table and consist of
    // letters and digits without blanks.
    const char* name;
    Keys keys;
    std::string display;  // after "f(x)="
    Levels levels;
    // The level the next key writes to. A closing parenthesis brings back the one around it, so
    // "sin(x*(x+1))" ends in level 0.
    int current_level;
    // The last slot filled in the current level, 0 while it is empty. A function key fills two:
    // "cos" writes "1" and "cos" and ends in slot 2.
    int current_slot;
    // True after an operand or a closed parenthesis, when an operator may follow; false at the
    // start and after an operator, a function key or "(", when an operand is expected.
    bool operand_complete;
    // Counts the parentheses opened since the start or the last "Löschen", not those still open:
    // "(x)+(x)" ends in level 0 with a count of 2.
    int level_counter;
};

class KeyRules : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyRules, DisplayLineAndGrid) {
    const KeyCase& c = GetParam();
    KeypadEntry entry;
    // The outcome is not looked at, since many rows press keys that must be ignored; the state
    // compared below shows that they left no trace.
    PressAll(entry, c.keys);
    const ExpressionGrid& grid = entry.Grid();
    EXPECT_EQ(entry.DisplayLine(), "f(x)=" + c.display);
    EXPECT_EQ(TokenRows(grid), c.levels);
    EXPECT_EQ(grid.CurrentLevel, c.current_level);
    EXPECT_EQ(grid.CurrentSlot, c.current_slot);
    EXPECT_EQ(grid.OperandComplete, c.operand_complete);
    EXPECT_EQ(grid.LevelCounter, c.level_counter);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    KeypadEntry, KeyRules,
    ::testing::Values(
        KeyCase{"Start", {}, "", {}, 0, 0, false, 0},
        KeyCase{"AtStartOperatorsAndCloseDoNothing", {"+", "-", "*", "/", "hoch", "Wurzel", "log", ")"}, "", {}, 0, 0,
                false, 0},
        KeyCase{"AfterAnOperandOperandsDoNothing", {"x", "x", "Pi", "Zahl:1", "(", "sin", "cos", "tan"}, "x", {{"x"}},
                0, 1, true, 0},
        KeyCase{"AfterAnOperatorOperatorsDoNothing", {"x", "*", "+", "-", "/", "hoch", "Wurzel", "log", ")"}, "x*",
                {{"x", "*"}}, 0, 2, false, 0},
        KeyCase{"EveryOperator", {"x", "+", "x", "-", "x", "*", "x", "/", "x", "hoch", "x", "Wurzel", "x", "log", "x"},
                "x+x-x*x/x^x[Wurzel]xlogx",
                {{"x", "+", "x", "-", "x", "*", "x", "/", "x", "^", "x", "rx", "x", "log", "x"}}, 0, 15, true, 0},
        KeyCase{"EveryFunctionKey", {"sin", "cos", "tan", "Pi"}, "sincostanPi",
                {{"1", "sin", "1", "cos", "1", "tan", "Pi"}}, 0, 7, true, 0},
        KeyCase{"FunctionKeyLeavesEntryIncomplete", {"cos"}, "cos", {{"1", "cos"}}, 0, 2, false, 0},
        KeyCase{"FunctionKeyAfterAnOperator", {"Zahl:2", "hoch", "sin", "x"}, "2^sinx",
                {{"2", "^", "1", "sin", "x"}}, 0, 5, true, 0},
        KeyCase{"NumberAsTyped", {"Zahl: -3.5E2 ", "*", "Zahl:.", "+", "Zahl:+7"}, " -3.5E2 *.++7",
                {{" -3.5E2 ", "*", ".", "+", "+7"}}, 0, 5, true, 0},
        KeyCase{"EmptyNumberDoesNothing", {"x", "+", "Zahl:"}, "x+", {{"x", "+"}}, 0, 2, false, 0},
        KeyCase{"CloseRightAfterOpenIsIgnored", {"(", ")"}, "(", {{"a"}}, 1, 0, false, 1},
        KeyCase{"CloseWithNoneOpenIsIgnored", {"x", ")", "+", "x"}, "x+x", {{"x", "+", "x"}}, 0, 3, true, 0},
        KeyCase{"ParenthesisThenPower", {"Zahl:2", "*", "(", "x", "+", "Pi", ")", "hoch", "Zahl:3"}, "2*(x+Pi)^3",
                {{"2", "*", "a", "^", "3"}, {"x", "+", "Pi"}}, 0, 5, true, 1},
        KeyCase{"NestedParentheses", {"sin", "(", "x", "*", "(", "x", "+", "Zahl:1", ")", ")"}, "sin(x*(x+1))",
                {{"1", "sin", "a"}, {"x", "*", "b"}, {"x", "+", "1"}}, 0, 3, true, 2},
        KeyCase{"SiblingParentheses", {"(", "x", ")", "+", "(", "x", ")"}, "(x)+(x)", {{"a", "+", "b"}, {"x"}, {"x"}},
                0, 3, true, 2},
        // The keys only the keyboard and the function text press.
        KeyCase{"Euler", {"e", "*", "x"}, "e*x", {{"Euler", "*", "x"}}, 0, 3, true, 0},
        KeyCase{"PowerOfE", {"e^", "x"}, "e^x", {{"1", "exp", "x"}}, 0, 3, true, 0},
        KeyCase{"EThenPowerIsPowerOfE", {"x", "*", "e", "hoch", "Zahl:2"}, "x*e^2", {{"x", "*", "1", "exp", "2"}},
                0, 5, true, 0},
        KeyCase{"PowerOfEInAParenthesisIsPower", {"(", "e", ")", "hoch", "Zahl:2"}, "(e)^2",
                {{"a", "^", "2"}, {"Euler"}}, 0, 3, true, 1},
        KeyCase{"NaturalLogarithm", {"ln", "x"}, "lnx", {{"1", "ln", "x"}}, 0, 3, true, 0},
        KeyCase{"AbsoluteValue", {"|", "x", "-", "Zahl:1", ")", "*", "x"}, "|x-1|*x",
                {{"1", "abs", "a", "*", "x"}, {"x", "-", "1"}}, 0, 5, true, 1},
        KeyCase{"AbsoluteValueOpenRightAfterOperandIsIgnored", {"x", "|"}, "x", {{"x"}}, 0, 1, true, 0},
        KeyCase{"ParenthesisInAbsoluteValue", {"|", "(", "x", ")", ")"}, "|(x)|", {{"1", "abs", "a"}, {"b"}, {"x"}},
                0, 3, true, 2},
        KeyCase{"AbsoluteValueInParenthesis", {"(", "|", "x", ")", ")"}, "(|x|)", {{"a"}, {"1", "abs", "b"}, {"x"}},
                0, 1, true, 2},
        KeyCase{"OpenParenthesisLeftOpen", {"x", "*", "(", "x", "+", "Zahl:1"}, "x*(x+1",
                {{"x", "*", "a"}, {"x", "+", "1"}}, 1, 3, true, 1},
        KeyCase{"EnterChangesNothing", {"x", "Eingabe", "+", "Eingabe", "Pi", "Eingabe"}, "x+Pi",
                {{"x", "+", "Pi"}}, 0, 3, true, 0},
        KeyCase{"ClearStartsAgain", {"x", "*", "(", "x", "Löschen"}, "", {}, 0, 0, false, 0},
        KeyCase{"AfterClearTheFirstParenthesisIsLevelA", {"(", "x", ")", "Löschen", "(", "Pi"}, "(Pi",
                {{"a"}, {"Pi"}}, 1, 1, true, 1}),
    [](const ::testing::TestParamInfo<KeyCase>& row) { return std::string(row.param.name); });
// clang-format on

// The room a key needs in the current level: an operator 2 slots, a function
// key 3, an operand or "(" 1. The last key of each row still fits.
struct RoomCase {
    // A level filled almost to its end, and where its last key must land. "sin" after 46 tokens
    // takes slots 47 and 48 and leaves 49 for its argument; "log" after 47 takes 48 and leaves 49
    // for its operand.
    const char* name;
    Keys keys;
    int current_level;
    int current_slot;
};

class Room : public ::testing::TestWithParam<RoomCase> {};

TEST_P(Room, LastKeyFits) {
    const RoomCase& c = GetParam();
    KeypadEntry entry;
    // Only the last key's outcome comes back. Had an earlier key been refused, the slot number
    // below would fall short and show it.
    EXPECT_EQ(PressAll(entry, c.keys), Outcome::Accepted);
    EXPECT_EQ(entry.Grid().CurrentLevel, c.current_level);
    EXPECT_EQ(entry.Grid().CurrentSlot, c.current_slot);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    KeypadEntry, Room,
    ::testing::Values(
        RoomCase{"OperatorAfter47Tokens", With(Chain(47), {"log"}), 0, 48},
        RoomCase{"OperandAfter48Tokens", With(Chain(48), {"Pi"}), 0, 49},
        RoomCase{"NumberAfter48Tokens", With(Chain(48), {"Zahl:7"}), 0, 49},
        RoomCase{"FunctionKeyAfter46Tokens", With(Chain(46), {"sin"}), 0, 48},
        RoomCase{"ItsArgumentAfterwards", With(Chain(46), {"sin", "x"}), 0, 49},
        RoomCase{"ParenthesisAfter48Tokens", With(Chain(48), {"("}), 1, 0},
        RoomCase{"ANewLevelHasFiftySlots", With(With(Chain(48), {"("}), Chain(49)), 1, 49},
        RoomCase{"ClosedInSlot49", With(With(Chain(48), {"("}), With(Chain(49), {")"})), 0, 49}),
    [](const ::testing::TestParamInfo<RoomCase>& row) { return std::string(row.param.name); });
// clang-format on

struct OutcomeCase {
    const char* name;
    // Must not be empty, because the test takes the last key off the list.
    Keys keys;  // the last one gets the outcome
    Outcome outcome;
};

class Outcomes : public ::testing::TestWithParam<OutcomeCase> {};

// A key that is not accepted changes neither the grid nor the display line.
TEST_P(Outcomes, OfTheLastKey) {
    // The refusals for length follow from the operand still to come: "+" after 49 tokens would put
    // it in slot 51, and so would "sin" after 48. "e" followed by "hoch" is rewritten to "1" and
    // "exp", so an "e" in slot 47 leaves 49 for the exponent, while one in slot 49 would again
    // need 51.
    const OutcomeCase& c = GetParam();
    KeypadEntry entry;
    // The keys before the last one only prepare the state. For a row with a single key this list
    // is empty, and the key meets a fresh entry.
    PressAll(entry, {c.keys.begin(), c.keys.end() - 1});
    // The grid and the line are kept as values; a reference into the entry would follow the next
    // key and be compared with itself.
    const ExpressionGrid before = entry.Grid();
    const std::string display = entry.DisplayLine();

    EXPECT_EQ(PressAll(entry, {c.keys.back()}), c.outcome);
    // HandOver falls under this check too: "Eingabe" passes the function on but leaves the entry
    // as it stands.
    if (c.outcome != Outcome::Accepted) {
        EXPECT_TRUE(SameGrid(entry.Grid(), before));
        EXPECT_EQ(entry.DisplayLine(), display);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    KeypadEntry, Outcomes,
    ::testing::Values(
        OutcomeCase{"OperatorAtStart", {"+"}, Outcome::Ignored},
        OutcomeCase{"OperandAfterOperand", {"x", "Pi"}, Outcome::Ignored},
        OutcomeCase{"NotANumber", {"x", "+", "Zahl:abc"}, Outcome::NotANumber},
        OutcomeCase{"OnlyBlanks", {"Zahl:  "}, Outcome::NotANumber},
        OutcomeCase{"OtherLocalesSeparator", {"Zahl:0,5"}, Outcome::NotANumber},
        OutcomeCase{"NumberAfterOperandIsIgnoredUnread", {"x", "Zahl:abc"}, Outcome::Ignored},
        OutcomeCase{"EmptyNumber", {"Zahl:"}, Outcome::Ignored},
        OutcomeCase{"EnterAtStart", {"Eingabe"}, Outcome::NoFunction},
        OutcomeCase{"EnterInFreshParenthesis", {"x", "*", "(", "Eingabe"}, Outcome::NoFunction},
        OutcomeCase{"EnterAfterOperator", {"x", "+", "Eingabe"}, Outcome::Incomplete},
        OutcomeCase{"EnterAfterFunctionKey", {"sin", "Eingabe"}, Outcome::Incomplete},
        OutcomeCase{"EnterWithParenthesisOpen", {"x", "*", "(", "x", "Eingabe"}, Outcome::HandOver},
        OutcomeCase{"Clear", {"x", "Löschen"}, Outcome::Accepted},
        OutcomeCase{"ClearAtStart", {"Löschen"}, Outcome::Accepted},
        OutcomeCase{"PlusAfter49Tokens", With(Chain(49), {"+"}), Outcome::TooLong},
        OutcomeCase{"MinusAfter49Tokens", With(Chain(49), {"-"}), Outcome::TooLong},
        OutcomeCase{"TimesAfter49Tokens", With(Chain(49), {"*"}), Outcome::TooLong},
        OutcomeCase{"DivideAfter49Tokens", With(Chain(49), {"/"}), Outcome::TooLong},
        OutcomeCase{"PowerAfter49Tokens", With(Chain(49), {"hoch"}), Outcome::TooLong},
        OutcomeCase{"RootAfter49Tokens", With(Chain(49), {"Wurzel"}), Outcome::TooLong},
        OutcomeCase{"LogAfter49Tokens", With(Chain(49), {"log"}), Outcome::TooLong},
        OutcomeCase{"SinAfter48Tokens", With(Chain(48), {"sin"}), Outcome::TooLong},
        OutcomeCase{"CosAfter48Tokens", With(Chain(48), {"cos"}), Outcome::TooLong},
        OutcomeCase{"TanAfter48Tokens", With(Chain(48), {"tan"}), Outcome::TooLong},
        OutcomeCase{"PowerOfEAfter48Tokens", With(Chain(48), {"e^"}), Outcome::TooLong},
        OutcomeCase{"LnAfter48Tokens", With(Chain(48), {"ln"}), Outcome::TooLong},
        OutcomeCase{"AbsoluteValueAfter48Tokens", With(Chain(48), {"|"}), Outcome::TooLong},
        // "e" in slot 49 has no room to become e^ and an argument.
        OutcomeCase{"PowerAfterEInSlot49", With(With(Chain(48), {"e"}), {"hoch"}), Outcome::TooLong},
        OutcomeCase{"PowerAfterEInSlot47", With(With(Chain(46), {"e"}), {"hoch"}), Outcome::Accepted},
        OutcomeCase{"TwentyFirstAbsoluteValue", Keys(21, "|"), Outcome::TooManyParentheses},
        OutcomeCase{"OperatorAfter49TokensInAParenthesis", With(With({"(", "("}, Chain(49)), {"*"}),
                    Outcome::TooLong},
        OutcomeCase{"OperatorAfterAParenthesisClosedInSlot49", With(With(Chain(48), {"(", "x", ")"}), {"+"}),
                    Outcome::TooLong},
        OutcomeCase{"CloseAfter49Tokens", With(With({"("}, Chain(49)), {")"}), Outcome::Accepted},
        OutcomeCase{"TwentyFirstNestedParenthesis", Keys(21, "("), Outcome::TooManyParentheses},
        OutcomeCase{"TwentyFirstParenthesisAfterSiblings",
                    [] {
                        Keys keys;
                        // Each round opens and closes one parenthesis, and closing does not give
                        // its level back, so the next "(" is the twenty-first although none is
                        // open. Level 0 holds just 40 tokens by then, a letter and a "+" for each
                        // round, so the refusal cannot come from its length.
                        for (int i = 0; i < 20; ++i) keys = With(keys, {"(", "x", ")", "+"});
                        return With(keys, {"("});
                    }(),
                    Outcome::TooManyParentheses}),
    [](const ::testing::TestParamInfo<OutcomeCase>& row) { return std::string(row.param.name); });
// clang-format on

TEST(KeypadEntry, Messages) {
    // The messages are compared to the letter, umlaut and exclamation mark included, so a new
    // wording has to be entered here as well.
    EXPECT_EQ(KeypadEntry::MessageOf(Outcome::NotANumber), "Bitte nur Zahlen eingeben!");
    EXPECT_EQ(KeypadEntry::MessageOf(Outcome::NoFunction), "Bitte eine Funktion eingeben!");
    EXPECT_EQ(KeypadEntry::MessageOf(Outcome::Incomplete), "Bitte Funktion vervollständigen!");
    EXPECT_EQ(KeypadEntry::MessageOf(Outcome::TooLong), "Die Funktion ist zu lang!");
    EXPECT_EQ(KeypadEntry::MessageOf(Outcome::TooManyParentheses), "Zu viele Klammern!");
    EXPECT_EQ(KeypadEntry::MessageOf(Outcome::Accepted), "");
    EXPECT_EQ(KeypadEntry::MessageOf(Outcome::Ignored), "");
    EXPECT_EQ(KeypadEntry::MessageOf(Outcome::HandOver), "");
}

TEST(KeypadEntry, NumberIsReadWithTheSeparatorGiven) {
    KeypadEntry entry;
    // The refused number leaves the entry at its start, which is why the next one can still be
    // accepted as the first operand.
    EXPECT_EQ(entry.Press(Key::Number, "0.5", ','), Outcome::NotANumber);
    EXPECT_EQ(entry.Press(Key::Number, "0,5", ','), Outcome::Accepted);
    // The line keeps the number as it was typed, with its comma.
    EXPECT_EQ(entry.DisplayLine(), "f(x)=0,5");
    // Without a text beside it "Zahl:" does nothing.
    EXPECT_EQ(entry.Press(Key::Plus), Outcome::Accepted);
    // After "+" an operand is expected, so it is the missing text and not the state that makes the
    // key do nothing.
    EXPECT_EQ(entry.Press(Key::Number), Outcome::Ignored);
    EXPECT_EQ(entry.DisplayLine(), "f(x)=0,5+");
}

// Whatever was entered, an entry that expects an operand always has room for
// one, so every entry can be completed.
TEST(KeypadEntry, EveryEntryCanBeCompleted) {
    // These keys are not a valid function in this order; those that do not fit are refused and
    // change nothing, which leads to many different states.
    const Keys growing{"x",   "+", "sin", "Zahl:2", "hoch", "(", "Pi", "/",
                       "cos", "x", ")",   "log",    "tan",  "x", "*"};
    for (std::size_t length = 0; length < 400; ++length) {
        KeypadEntry entry;
        Keys keys;
        // Steps of 7 through 15 keys reach each of them before repeating, and the length sets the
        // starting key. Length 2 presses "sin" and "x"; length 1 presses only "+", which is
        // ignored. Lengths 15 apart start alike, so a longer sequence continues a shorter one and
        // is cut off at a later key.
        for (std::size_t i = 0; i < length; ++i) keys.push_back(growing[(i * 7 + length) % growing.size()]);
        PressAll(entry, keys);
        if (!entry.Grid().OperandComplete) {
            // A single "x" must be enough, whatever the entry was waiting for. The test stops if
            // it is refused, as "Eingabe" could then not succeed either.
            ASSERT_EQ(entry.Press(Key::X), Outcome::Accepted) << length;
        }
        // Parentheses may still be open here; "Eingabe" hands such an entry over without a ")".
        EXPECT_EQ(entry.Press(Key::Enter), Outcome::HandOver) << length;
    }
}

// The limit holds for the parentheses opened since the last "Löschen", so clearing has to set the
// count back along with the grid and the line.
TEST(KeypadEntry, ClearGivesAllTwentyParenthesesBack) {
    KeypadEntry entry;
    EXPECT_EQ(PressAll(entry, Keys(20, "(")), Outcome::Accepted);
    // The twentieth "(" stands in slot 1 of level 19 and bears the twentieth letter; the first
    // one, in level 0, bears "a".
    EXPECT_EQ(entry.Grid().Tokens[19][1], "t");
    // Without the count set back this "(" would be the twenty-first and be refused with
    // TooManyParentheses.
    EXPECT_EQ(PressAll(entry, {"Löschen", "("}), Outcome::Accepted);
    EXPECT_EQ(entry.Grid().LevelCounter, 1);
    EXPECT_EQ(entry.Grid().Tokens[0][1], "a");
    EXPECT_EQ(entry.DisplayLine(), "f(x)=(");
}

}  // namespace
}  // namespace kurvolat
