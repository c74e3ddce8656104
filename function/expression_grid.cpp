/*
 * Moves the cursor through the token rows: opening a level stores where its parent stood, and
 * closing it goes back there.
 */
#include "function/expression_grid.h"

namespace kurvolat {

void ExpressionGrid::ClearGrid() {
    for (Row& row : Tokens) {
        for (std::string& slot : row) slot.clear();
    }
    CurrentLevel = 0;
    CurrentSlot = 0;
    OperandComplete = false;
    LevelCounter = 0;
    SavedSlot.fill(0);
}

bool ExpressionGrid::AppendToken(std::string_view text) {
    if (CurrentSlot >= kSlots) return false;
    ++CurrentSlot;
    Tokens[CurrentLevel][CurrentSlot] = text;
    return true;
}

bool ExpressionGrid::OpenLevel() {
    if (OperandComplete || CurrentSlot >= kSlots || LevelCounter >= kMaxSubLevels) return false;
    ++CurrentSlot;
    SavedSlot[CurrentLevel] = CurrentSlot;
    // LevelCounter counts levels opened, not depth, and closing leaves it alone. After "a" is
    // closed, the next parenthesis therefore becomes "b" in level 2, and the tokens of level 1
    // stay intact.
    Tokens[CurrentLevel][CurrentSlot] = std::string(1, LevelLetter(LevelCounter + 1));
    CurrentSlot = 0;
    ParentLevel[LevelCounter + 1U] = CurrentLevel;
    CurrentLevel = static_cast<std::uint8_t>(LevelCounter + 1U);
    ++LevelCounter;
    return true;
}

bool ExpressionGrid::CloseLevel() {
    if (!OperandComplete || CurrentLevel < 1) return false;
    CurrentLevel = ParentLevel[CurrentLevel];
    // Back on the letter's slot, so the next AppendToken writes right after it.
    CurrentSlot = SavedSlot[CurrentLevel];
    OperandComplete = true;
    return true;
}

}  // namespace kurvolat
