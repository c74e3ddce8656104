#pragma once

// The invariants the keypad keeps in the expression grid after every key,
// checked from the outside; shared by the keypad tests and the fuzz targets.

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "function/expression_grid.h"
#include "function/grid_tokens.h"
#include "numbers/number_text.h"

namespace kurvolat {

namespace grid_invariants_detail {

inline const std::string& TokenAt(const ExpressionGrid& grid, int level, int slot) {
    return grid.Tokens[static_cast<std::size_t>(level)][static_cast<std::size_t>(slot)];
}

// The number of tokens of a level: slots 1 to n filled, the rest empty; -1
// when an empty slot comes before a filled one.
inline int TokenCount(const ExpressionGrid& grid, int level) {
    int n = 0;
    while (n < ExpressionGrid::kSlots && !TokenAt(grid, level, n + 1).empty()) ++n;
    for (int slot = n + 1; slot <= ExpressionGrid::kSlots; ++slot) {
        if (!TokenAt(grid, level, slot).empty()) return -1;
    }
    return n;
}

inline bool IsOperator(std::string_view token) { return grid_tokens::IsOperator(token); }

// The level a level letter names, 0 when `token` is none.
inline int NamedLevel(std::string_view token) {
    if (token.size() != 1 || token[0] < 'a' || token[0] > 't') return 0;
    return token[0] - 'a' + 1;
}

// An operand: "x", "Pi", Euler's number, a level letter, or number text with
// either decimal separator (the separator may change between two "Zahl:" keys).
inline bool IsOperand(std::string_view token) {
    if (token == grid_tokens::kX || token == grid_tokens::kPi || token == grid_tokens::kEuler ||
        NamedLevel(token) != 0)
        return true;
    long double value = 0.0L;
    return TryTextToFloat(token, '.', value) || TryTextToFloat(token, ',', value);
}

inline std::string Words(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text += part;
    return text;
}

}  // namespace grid_invariants_detail

// The first invariant that `grid` breaks, in words; empty when it keeps all:
//  1. each level fills slots 1 to n without a gap;
//  2. odd slots hold operands, even slots operators;
//  3. the current level holds CurrentSlot tokens, and OperandComplete is true
//     exactly when CurrentSlot is odd;
//  4. every other non-empty level holds an odd number of tokens;
//  5. levels above LevelCounter are empty, and each of levels 1 to
//     LevelCounter is named by its letter exactly once, in its parent;
//  6. a sub-level's number is greater than its parent's, so every letter
//     names a higher level than the one it stands in;
//  7. the chain of parents from the current level down to level 0 is the
//     chain of open parentheses: each level in it but the current one ends,
//     at slot SavedSlot, with the letter of the next level up the chain.
// Levels above `last_level`, when it is at least LevelCounter, are not
// looked at: a caller that knows they cannot have changed checks them less
// often.
inline std::string GridInvariantViolation(const ExpressionGrid& grid,
                                          int last_level = ExpressionGrid::kMaxSubLevels) {
    using namespace grid_invariants_detail;
    const int current = grid.CurrentLevel;
    const int counter = grid.LevelCounter;
    if (grid.CurrentSlot > ExpressionGrid::kSlots || current > ExpressionGrid::kMaxSubLevels ||
        counter > ExpressionGrid::kMaxSubLevels || current > counter) {
        return "a cursor field is out of range";
    }

    std::array<int, ExpressionGrid::kLevels> letters{};
    const int levels = std::min(std::max(last_level, counter) + 1, ExpressionGrid::kLevels);
    for (int level = 0; level < levels; ++level) {
        // The words of a finding are put together only when there is one.
        const auto where = [level] { return Words({"level ", std::to_string(level)}); };
        const int n = TokenCount(grid, level);
        if (n < 0) return Words({where(), " has a gap"});
        for (int slot = 1; slot <= n; ++slot) {
            const std::string& token = TokenAt(grid, level, slot);
            const bool operand_slot = slot % 2 == 1;
            if (operand_slot ? !IsOperand(token) : !IsOperator(token)) {
                return Words({where(), " slot ", std::to_string(slot), " holds '", token, "'"});
            }
            const int named = NamedLevel(token);
            if (named == 0) continue;
            const auto names = [&] { return Words({where(), " names level ", std::to_string(named)}); };
            if (named > counter) return Words({names(), ", never opened"});
            if (named <= level) return Words({names(), ", not above it"});
            if (grid.ParentLevel[static_cast<std::size_t>(named)] != level) {
                return Words({names(), ", whose parent is another"});
            }
            ++letters[static_cast<std::size_t>(named)];
        }
        if (level == current) {
            if (n != grid.CurrentSlot) return Words({where(), " is current but CurrentSlot differs"});
            if (grid.OperandComplete != (n % 2 == 1)) return "OperandComplete does not match CurrentSlot";
        } else if (n % 2 == 0 && n != 0) {
            return Words({where(), " is not current and ends with an operator"});
        }
        if (level > counter && n != 0) return Words({where(), " lies above LevelCounter and is not empty"});
    }
    for (int level = 1; level <= counter; ++level) {
        if (letters[static_cast<std::size_t>(level)] != 1) {
            return Words({"level ", std::to_string(level), " is not named exactly once"});
        }
    }

    for (int level = current; level != 0;) {
        const int parent = grid.ParentLevel[static_cast<std::size_t>(level)];
        const int saved = grid.SavedSlot[static_cast<std::size_t>(parent)];
        if (TokenCount(grid, parent) != saved || saved == 0 ||
            NamedLevel(TokenAt(grid, parent, saved)) != level) {
            return Words({"open level ", std::to_string(parent), " does not end with the letter of level ",
                          std::to_string(level), " at its SavedSlot"});
        }
        level = parent;  // lower than level, as checked above
    }
    return {};
}

// Whether two grids are the same in every field.
inline bool SameGrid(const ExpressionGrid& a, const ExpressionGrid& b) {
    return a.OperandComplete == b.OperandComplete && a.CurrentSlot == b.CurrentSlot &&
           a.CurrentLevel == b.CurrentLevel && a.LevelCounter == b.LevelCounter && a.Tokens == b.Tokens &&
           a.SavedSlot == b.SavedSlot && a.ParentLevel == b.ParentLevel;
}

}  // namespace kurvolat
