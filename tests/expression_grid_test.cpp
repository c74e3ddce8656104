/*
 * Drives an ExpressionGrid through sequences of key presses and checks the tokens and the
 * bookkeeping they leave behind. Press carries out one key and Level reads one level back as a
 * plain list. The tests follow a parenthesis from opening, which puts a letter into the enclosing
 * level and moves entry to a new one, to closing, which returns entry to the slot of that letter.
 * Others cover clearing, the limits of 20 sub-levels and 50 slots, and refused operations that
 * must change nothing.
 */
#include "function/expression_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kurvolat {
namespace {

// A key as the keypad drives the grid: the grid operation and the flag the
// key sets afterwards. Only what the grid itself does is under test here.
enum class Key { Operand, Operator, Function, Open, Close };

// The ASSERT macros return from Press alone: a refused key marks the test as failed, but the
// calling test runs on with its next key. Open and Close ignore the text.
void Press(ExpressionGrid& grid, Key key, const std::string& text = "") {
    switch (key) {
        case Key::Operand:
            ASSERT_TRUE(grid.AppendToken(text));
            grid.OperandComplete = true;
            break;
        case Key::Operator:
            ASSERT_TRUE(grid.AppendToken(text));
            grid.OperandComplete = false;
            break;
        case Key::Function:
            // A function key takes two slots, the placeholder 1 and then the name, so that the
            // function has a left operand like a binary operator. Its argument is still due, hence
            // the flag is false afterwards.
            ASSERT_TRUE(grid.AppendToken("1"));
            ASSERT_TRUE(grid.AppendToken(text));
            grid.OperandComplete = false;
            break;
        // No flag is set here, because the change of OperandComplete on opening is the grid's own
        // work and is checked as such.
        case Key::Open: ASSERT_TRUE(grid.OpenLevel()); break;
        case Key::Close: ASSERT_TRUE(grid.CloseLevel()); break;
    }
}

// Collects slots 1 to kSlots and drops empty ones, so a gap between tokens would not show in the
// list. Tests that care about the position check CurrentSlot or SavedSlot as well.
std::vector<std::string> Level(const ExpressionGrid& grid, int level) {
    std::vector<std::string> tokens;
    for (int slot = 1; slot <= ExpressionGrid::kSlots; ++slot) {
        const std::string& token =
            grid.Tokens[static_cast<std::size_t>(level)][static_cast<std::size_t>(slot)];
        if (!token.empty()) tokens.push_back(token);
    }
    return tokens;
}

using Tokens = std::vector<std::string>;

TEST(ExpressionGrid, ParenthesesBecomeLevels) {
    // 2 * (x + Pi) ^ 3
    ExpressionGrid grid;
    Press(grid, Key::Operand, "2");
    Press(grid, Key::Operator, "*");
    Press(grid, Key::Open);
    Press(grid, Key::Operand, "x");
    Press(grid, Key::Operator, "+");
    Press(grid, Key::Operand, "Pi");
    Press(grid, Key::Close);
    Press(grid, Key::Operator, "^");
    Press(grid, Key::Operand, "3");
    EXPECT_EQ(Level(grid, 0), (Tokens{"2", "*", "a", "^", "3"}));
    EXPECT_EQ(Level(grid, 1), (Tokens{"x", "+", "Pi"}));
    EXPECT_EQ(grid.CurrentLevel, 0);
    // The letter a went into slot 3, closing returned there, and ^ and 3 then took slots 4 and 5.
    // SavedSlot[0] keeps the 3 even after the level is closed.
    EXPECT_EQ(grid.CurrentSlot, 5);
    EXPECT_TRUE(grid.OperandComplete);
    EXPECT_EQ(grid.LevelCounter, 1);
    EXPECT_EQ(grid.SavedSlot[0], 3);
    EXPECT_EQ(grid.ParentLevel[1], 0);
}

TEST(ExpressionGrid, NestedLevels) {
    // sin (x * (x + 1))
    ExpressionGrid grid;
    Press(grid, Key::Function, "sin");
    Press(grid, Key::Open);
    Press(grid, Key::Operand, "x");
    Press(grid, Key::Operator, "*");
    // Opened at slot 3 of level 1, so this parenthesis gets level 2, the letter b and level 1 as
    // its parent. The two closings then lead back from 2 to 1 and from 1 to 0.
    Press(grid, Key::Open);
    Press(grid, Key::Operand, "x");
    Press(grid, Key::Operator, "+");
    Press(grid, Key::Operand, "1");
    Press(grid, Key::Close);
    Press(grid, Key::Close);
    EXPECT_EQ(Level(grid, 0), (Tokens{"1", "sin", "a"}));
    EXPECT_EQ(Level(grid, 1), (Tokens{"x", "*", "b"}));
    EXPECT_EQ(Level(grid, 2), (Tokens{"x", "+", "1"}));
    EXPECT_EQ(grid.ParentLevel[1], 0);
    EXPECT_EQ(grid.ParentLevel[2], 1);
    EXPECT_EQ(grid.SavedSlot[0], 3);
    EXPECT_EQ(grid.SavedSlot[1], 3);
    EXPECT_EQ(grid.CurrentLevel, 0);
    EXPECT_EQ(grid.CurrentSlot, 3);
}

TEST(ExpressionGrid, SiblingLevelsGetNewNumbers) {
    // (x) + (x)
    ExpressionGrid grid;
    Press(grid, Key::Open);
    Press(grid, Key::Operand, "x");
    Press(grid, Key::Close);
    Press(grid, Key::Operator, "+");
    // Entry is back in level 0, yet the new level is 2 and not 1: numbers come from LevelCounter,
    // not from the depth. Reusing level 1 would overwrite the first parenthesis, which a still
    // refers to.
    Press(grid, Key::Open);
    Press(grid, Key::Operand, "x");
    Press(grid, Key::Close);
    EXPECT_EQ(Level(grid, 0), (Tokens{"a", "+", "b"}));
    EXPECT_EQ(Level(grid, 1), Tokens{"x"});
    EXPECT_EQ(Level(grid, 2), Tokens{"x"});
    EXPECT_EQ(grid.LevelCounter, 2);
}

TEST(ExpressionGrid, OpenParenthesisLeavesAnEmptyCurrentLevel) {
    // x * (x + 1 with the parenthesis left open: complete in level 1.
    ExpressionGrid grid;
    Press(grid, Key::Operand, "x");
    Press(grid, Key::Operator, "*");
    Press(grid, Key::Open);
    // The new level has no token yet, so entry starts before slot 1 and an operand is due,
    // whatever the enclosing level holds.
    EXPECT_EQ(grid.CurrentSlot, 0);
    EXPECT_FALSE(grid.OperandComplete);
    Press(grid, Key::Operand, "x");
    Press(grid, Key::Operator, "+");
    Press(grid, Key::Operand, "1");
    EXPECT_EQ(grid.CurrentLevel, 1);
    EXPECT_EQ(grid.CurrentSlot, 3);
    EXPECT_TRUE(grid.OperandComplete);
    EXPECT_EQ(Level(grid, 0), (Tokens{"x", "*", "a"}));
}

TEST(ExpressionGrid, FunctionKeyWritesThePlaceholder) {
    ExpressionGrid grid;
    Press(grid, Key::Function, "sin");
    EXPECT_EQ(Level(grid, 0), (Tokens{"1", "sin"}));
    EXPECT_FALSE(grid.OperandComplete);
}

TEST(ExpressionGrid, ClearStartsTheLettersAgain) {
    ExpressionGrid grid;
    Press(grid, Key::Open);
    Press(grid, Key::Operand, "x");
    grid.ClearGrid();
    EXPECT_EQ(grid.CurrentLevel, 0);
    EXPECT_EQ(grid.CurrentSlot, 0);
    EXPECT_EQ(grid.LevelCounter, 0);
    EXPECT_FALSE(grid.OperandComplete);
    EXPECT_TRUE(Level(grid, 0).empty());
    // Sub-levels have to be emptied too, since the next parenthesis gets level 1 again and would
    // otherwise start with the old x in it.
    EXPECT_TRUE(Level(grid, 1).empty());
    Press(grid, Key::Open);
    EXPECT_EQ(Level(grid, 0), Tokens{"a"});
    EXPECT_EQ(grid.CurrentLevel, 1);
}

TEST(ExpressionGrid, TwentySubLevelsAndNoMore) {
    ExpressionGrid grid;
    // Opening needs no operand first, so each round writes one letter into slot 1 and goes a level
    // deeper. Level 19 thus holds t, the twentieth letter.
    for (int level = 1; level <= 20; ++level) Press(grid, Key::Open);
    EXPECT_EQ(grid.CurrentLevel, 20);
    EXPECT_EQ(Level(grid, 19), Tokens{"t"});
    const ExpressionGrid before = grid;
    EXPECT_FALSE(grid.OpenLevel());
    EXPECT_EQ(grid.Tokens, before.Tokens);
    EXPECT_EQ(grid.CurrentSlot, before.CurrentSlot);
    EXPECT_EQ(grid.LevelCounter, 20);
    // Closed levels still count: numbers are not reused before a clear.
    Press(grid, Key::Operand, "x");
    // Every closing succeeds because no level is empty: the innermost holds x and the others hold
    // their letter.
    for (int level = 1; level <= 20; ++level) Press(grid, Key::Close);
    Press(grid, Key::Operator, "+");
    // Level 0 holds just a and +, so there is room and an operand is due. The used-up level
    // numbers are the one reason left to refuse.
    EXPECT_FALSE(grid.OpenLevel());
}

TEST(ExpressionGrid, FiftySlotsAndNoMore) {
    ExpressionGrid grid;
    // AppendToken is called directly, with x in the odd slots and + in the even ones, up to x in
    // slot 49.
    for (int slot = 1; slot <= 49; ++slot) ASSERT_TRUE(grid.AppendToken(slot % 2 == 1 ? "x" : "+"));
    EXPECT_EQ(grid.FreeSlots(), 1);
    ASSERT_TRUE(grid.AppendToken("+"));
    const ExpressionGrid before = grid;
    EXPECT_FALSE(grid.AppendToken("x"));
    // Opening needs a slot in the current level for its letter, so a full level refuses it
    // although sub-levels are left.
    EXPECT_FALSE(grid.OpenLevel());
    EXPECT_EQ(grid.Tokens, before.Tokens);
    EXPECT_EQ(grid.CurrentSlot, 50);
}

TEST(ExpressionGrid, RefusedOperationsChangeNothing) {
    ExpressionGrid grid;
    EXPECT_FALSE(grid.CloseLevel());  // nothing open, nothing entered
    Press(grid, Key::Operand, "x");
    EXPECT_FALSE(grid.CloseLevel());  // level 0 has no parent
    EXPECT_FALSE(grid.OpenLevel());   // an operator is due
    // After three refusals the grid is as the one key left it, and no level number is spent: the
    // next opening still gets level 1.
    EXPECT_EQ(Level(grid, 0), Tokens{"x"});
    EXPECT_EQ(grid.CurrentSlot, 1);
    EXPECT_EQ(grid.LevelCounter, 0);
    Press(grid, Key::Operator, "*");
    Press(grid, Key::Open);
    EXPECT_FALSE(grid.CloseLevel());  // the new level is still empty
    EXPECT_EQ(grid.CurrentLevel, 1);
}

}  // namespace
}  // namespace kurvolat
