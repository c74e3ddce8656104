#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kurvolat {

// The function the user composes on the keypad, as one flat token row per
// parenthesis level. A parenthesis is not stored: it opens a new level, and
// the enclosing level gets the level letter ("a" for level 1 ... "t" for
// level 20) as a single operand in its place. Level 0 is the whole function.
//
// The key handlers write the grid and set OperandComplete themselves; the
// evaluator only reads Tokens. An operation whose precondition does not hold
// returns false and changes nothing, so the grid is never written beyond its
// 50 slots per level or its 20 sub-levels.
class ExpressionGrid {
public:
    static constexpr int kLevels = 21;  // level 0 and sub-levels 1 to 20
    static constexpr int kSlots = 50;   // slots 1 to 50 of a level
    static constexpr int kMaxSubLevels = kLevels - 1;

    // Tokens[level][slot], slot 1 to 50; index 0 of a row is never used so
    // that slot numbers read as they are counted. Empty means an empty slot.
    using Row = std::array<std::string, kSlots + 1>;
    using TokenTable = std::array<Row, kLevels>;

    ExpressionGrid() { ClearGrid(); }

    bool OperandComplete = false;
    std::uint8_t CurrentSlot = 0;
    std::uint8_t CurrentLevel = 0;
    std::uint8_t LevelCounter = 0;
    TokenTable Tokens;
    std::array<std::uint8_t, kLevels> SavedSlot{};
    std::array<std::uint8_t, kLevels> ParentLevel{};

    // Empties every slot and sets the cursor back to an empty level 0.
    void ClearGrid();
    // Precondition CurrentSlot < 50: writes `text` into the next slot.
    bool AppendToken(std::string_view text);
    // Preconditions OperandComplete false, CurrentSlot < 50, LevelCounter < 20:
    // writes the new level's letter and makes the empty new level current.
    bool OpenLevel();
    // Preconditions OperandComplete true, CurrentLevel >= 1: the parent level
    // becomes current with the cursor on the closed level's letter.
    bool CloseLevel();

    // Slots still free in the current level.
    int FreeSlots() const noexcept { return kSlots - CurrentSlot; }
    // The letter that names sub-level `level` (1 to 20) in its parent.
    static char LevelLetter(int level) noexcept { return static_cast<char>('a' + level - 1); }
};

}  // namespace kurvolat
