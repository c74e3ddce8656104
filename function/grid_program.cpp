#include "function/grid_program.h"

#include <cstddef>

namespace kurvolat {

const std::string& GridProgram::EmptyText() {
    static const std::string empty;
    return empty;
}

// The operand that stands in slot `slot` of `level`; `first` is what slot 1
// of the level stands for, once it has been substituted.
GridProgram::Operand GridProgram::Substitute(const ExpressionGrid& grid, int level, int slot,
                                             const Operand& first) const {
    using Source = Operand::Source;
    const std::string& token = grid.Tokens[static_cast<std::size_t>(level)][static_cast<std::size_t>(slot)];
    if (token == grid_tokens::kX) return Operand{Source::X, 0, nullptr};
    if (token == grid_tokens::kPi) return Operand{Source::Pi, 0, nullptr};
    if (token == grid_tokens::kEuler) return Operand{Source::Euler, 0, nullptr};
    if (token.size() == 1 && token[0] >= 'a' && token[0] <= 't') {
        const int named = token[0] - 'a' + 1;
        const std::string& named_first = grid.Tokens[static_cast<std::size_t>(named)][1];
        if (named > level) {
            // A level that is not used stands for its empty slot 1.
            if (named_first.empty()) return Operand{Source::Token, 0, &EmptyText()};
            return Operand{Source::Level, static_cast<std::uint8_t>(named), nullptr};
        }
        // A letter of a level not yet reduced stands for that level's slot 1
        // as it is now; no grid the keypad builds has one.
        if (named < level) return Operand{Source::Token, 0, &named_first};
        // The level's own letter is its slot 1 as substituted, or, in slot 1
        // itself, the letter as a text.
        return slot == 1 ? Operand{Source::Token, 0, &token} : first;
    }
    return Operand{Source::Token, 0, &token};
}

GridProgram::GridProgram(const ExpressionGrid& grid) {
    using Op = grid_tokens::Operation;
    int operand_total = 0;
    int step_total = 0;
    for (int number = ExpressionGrid::kMaxSubLevels; number >= 0; --number) {
        const ExpressionGrid::Row& row = grid.Tokens[static_cast<std::size_t>(number)];
        if (row[1].empty()) continue;
        int n = 1;
        while (n < ExpressionGrid::kSlots && !row[static_cast<std::size_t>(n) + 1].empty()) ++n;

        Level& level = levels_[static_cast<std::size_t>(level_count_++)];
        level = Level{static_cast<std::uint8_t>(number),         n % 2 == 0,
                      static_cast<std::uint16_t>(operand_total), 0,
                      static_cast<std::uint16_t>(step_total),    0};
        // Nothing after an incomplete level is ever reached.
        if (level.incomplete) break;

        // Operand k stands in slot 2k + 1, operator k in slot 2k + 2.
        const int operand_count = (n + 1) / 2;
        for (int k = 0; k < operand_count; ++k) {
            operands_[static_cast<std::size_t>(operand_total) + static_cast<std::size_t>(k)] =
                Substitute(grid, number, 2 * k + 1, operands_[static_cast<std::size_t>(operand_total)]);
        }
        // The passes, played through once on the operand numbers: an
        // operation merges its right operand into its left one. A token in
        // an operator slot that is no operator is passed over.
        std::array<std::uint8_t, kMaxOperands> left_of{};  // the operands still standing
        std::array<Op, kMaxOperands> ops{};                // ops[i] between left_of[i] and left_of[i + 1]
        std::array<std::int8_t, kMaxOperands> branches{};
        int standing = operand_count;
        for (int k = 0; k < operand_count; ++k) {
            const auto at = static_cast<std::size_t>(k);
            left_of[at] = static_cast<std::uint8_t>(k);
            if (k + 1 >= operand_count) continue;
            const std::string& token = row[(2 * at) + 2];
            if (token == grid_tokens::kAbsAsArgument || token == grid_tokens::kAbsAsNegative) {
                ops[at] = Op::Abs;
                branches[at] = token == grid_tokens::kAbsAsArgument ? 1 : -1;
            } else {
                ops[at] = grid_tokens::OperationOf(token);
            }
        }
        for (int pass = 1; pass <= 3 && standing > 1; ++pass) {
            int i = 0;
            while (i < standing - 1) {
                const auto at = static_cast<std::size_t>(i);
                if (grid_tokens::PassOf(ops[at]) != pass) {
                    ++i;
                    continue;
                }
                steps_[static_cast<std::size_t>(step_total++)] =
                    Step{ops[at], left_of[at], left_of[at + 1], branches[at]};
                for (std::size_t j = at + 1; j + 1 < static_cast<std::size_t>(standing); ++j) {
                    left_of[j] = left_of[j + 1];
                    ops[j - 1] = ops[j];
                    branches[j - 1] = branches[j];
                }
                --standing;
            }
        }
        operand_total += operand_count;
        level.operand_count = static_cast<std::uint16_t>(operand_count);
        level.step_count = static_cast<std::uint16_t>(step_total - level.first_step);
    }
}

}  // namespace kurvolat
