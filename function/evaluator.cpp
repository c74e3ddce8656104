#include "function/evaluator.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "function/grid_tokens.h"
#include "numbers/number_text.h"
#include "numbers/real_arithmetic.h"

namespace kurvolat {
namespace {

// The evaluator works on values instead of texts: reading a slot's text and
// rounding every result to number text (RoundToNumberText) gives exactly the
// values, domain failures and errors of carrying the texts themselves, at a
// fraction of the cost. A text that is not number text is kept as such and
// fails only when an operation reads it, as a text would.

// The empty slot 1 of a level that is not used.
const std::string kEmptyText;

// x as number text. A redraw pass asks for the same 971 values of x, in the
// same order, on every tick; so the roundings are remembered in the order
// they were asked for, and after a pass's last x its first comes again.
long double RoundedX(double x) {
    struct Entry {
        std::uint64_t bits;
        long double rounded;
    };
    constexpr std::size_t kRemembered = 1024;
    // All zero bits are +0, which rounds to 0: the empty table is right.
    thread_local std::array<Entry, kRemembered> remembered{};
    thread_local std::size_t next = 0;
    const auto bits = std::bit_cast<std::uint64_t>(x);
    if (remembered[next].bits != bits) {
        if (remembered[0].bits == bits) {
            next = 0;
        } else {
            remembered[next] = Entry{bits, RoundToNumberText(static_cast<long double>(x))};
        }
    }
    const long double rounded = remembered[next].rounded;
    next = (next + 1) % kRemembered;
    return rounded;
}

long double Pi() {
    static const long double pi = TextToFloat("3.14159265358979", '.');
    return pi;
}

// Euler's number as number text, as Pi is.
long double Euler() {
    static const long double e = TextToFloat("2.71828182845905", '.');
    return e;
}

using Op = grid_tokens::Operation;
using grid_tokens::PassOf;

// These operations round their results to number text themselves, which
// lets them skip the correctly rounded value where it cannot change the text.
bool RoundsToNumberText(Op op) noexcept {
    return op == Op::Power || op == Op::Root || op == Op::Sin || op == Op::Cos || op == Op::Tan ||
           op == Op::Exp || op == Op::Ln;
}

}  // namespace

CompiledFunction::Operand CompiledFunction::FromText(const std::string& token) {
    Operand operand{};
    if (TryTextToFloat(token, separator_, operand.value)) return operand;
    operand.source = Operand::Source::Text;
    operand.text = static_cast<std::uint32_t>(texts_.size());
    texts_.push_back(token);
    return operand;
}

// The operand that stands in slot `slot` of `level`; `first` is what slot 1
// of the level stands for, once it has been substituted.
CompiledFunction::Operand CompiledFunction::Substitute(const ExpressionGrid& grid, int level, int slot,
                                                       const Operand& first) {
    const std::string& token = grid.Tokens[static_cast<std::size_t>(level)][static_cast<std::size_t>(slot)];
    if (token == "x") {
        uses_x_ = true;
        return Operand{Operand::Source::X, 0, 0, 0.0L};
    }
    if (token == grid_tokens::kPi) return Operand{Operand::Source::Value, 0, 0, Pi()};
    if (token == grid_tokens::kEuler) return Operand{Operand::Source::Value, 0, 0, Euler()};
    if (token.size() == 1 && token[0] >= 'a' && token[0] <= 't') {
        const int named = token[0] - 'a' + 1;
        if (named > level) {
            // A level that is not used stands for its empty slot 1.
            if (grid.Tokens[static_cast<std::size_t>(named)][1].empty()) return FromText(kEmptyText);
            return Operand{Operand::Source::Level, static_cast<std::uint8_t>(named), 0, 0.0L};
        }
        // A letter of a level not yet reduced stands for that level's slot 1
        // as it is now; no grid the keypad builds has one.
        if (named < level) return FromText(grid.Tokens[static_cast<std::size_t>(named)][1]);
        return slot == 1 ? FromText(token) : first;
    }
    return FromText(token);
}

CompiledFunction::CompiledFunction(const ExpressionGrid& grid, char decimal_separator)
    : separator_(decimal_separator) {
    for (int number = ExpressionGrid::kMaxSubLevels; number >= 0; --number) {
        const ExpressionGrid::Row& row = grid.Tokens[static_cast<std::size_t>(number)];
        if (row[1].empty()) continue;
        int n = 1;
        while (n < ExpressionGrid::kSlots && !row[static_cast<std::size_t>(n) + 1].empty()) ++n;

        Level& level = levels_[static_cast<std::size_t>(level_count_++)];
        level = Level{static_cast<std::uint8_t>(number),          n % 2 == 0,
                      static_cast<std::uint16_t>(operand_count_), 0,
                      static_cast<std::uint16_t>(patch_count_),   0,
                      static_cast<std::uint16_t>(step_count_),    0};
        // Nothing after an incomplete level is ever reached.
        if (level.incomplete) break;

        // Operand k stands in slot 2k + 1, operator k in slot 2k + 2.
        const int operand_count = (n + 1) / 2;
        Operand first{};
        std::array<bool, kMaxOperands> known{};  // a number known now, not yet replaced by a result
        for (int k = 0; k < operand_count; ++k) {
            const Operand operand = Substitute(grid, number, 2 * k + 1, first);
            if (k == 0) first = operand;
            const bool value = operand.source == Operand::Source::Value;
            known[static_cast<std::size_t>(k)] = value;
            operands_[static_cast<std::size_t>(operand_count_++)] =
                Value{value ? operand.value : 0.0L, nullptr};
            if (!value) {
                patches_[static_cast<std::size_t>(patch_count_++)] =
                    Patch{static_cast<std::uint8_t>(k), operand.source, operand.level, operand.text};
            }
        }
        // The passes, played through once on the operand numbers: an
        // operation merges its right operand into its left one.
        std::array<std::uint8_t, kMaxOperands> left_of{};  // the operands still standing
        std::array<Op, kMaxOperands> ops{};                // ops[i] between left_of[i] and left_of[i + 1]
        int standing = operand_count;
        for (int k = 0; k < operand_count; ++k) {
            left_of[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k);
            if (k + 1 < operand_count) {
                ops[static_cast<std::size_t>(k)] =
                    grid_tokens::OperationOf(row[(2 * static_cast<std::size_t>(k)) + 2]);
            }
        }
        for (int pass = 1; pass <= 3 && standing > 1; ++pass) {
            int i = 0;
            while (i < standing - 1) {
                const Op op = ops[static_cast<std::size_t>(i)];
                if (PassOf(op) != pass) {
                    ++i;
                    continue;
                }
                const auto at = static_cast<std::size_t>(i);
                Step step{op, left_of[at], left_of[at + 1], false, 0};
                const long double exponent = operands_[level.first_operand + std::size_t{step.right}].value;
                if (op == Op::Power && known[step.right] && exponent != 0.0L && real::IsWhole(exponent) &&
                    std::fabs(exponent) <= 2147483647.0L) {
                    step.whole_exponent = true;
                    step.exponent = static_cast<std::int32_t>(exponent);
                }
                known[step.left] = false;
                steps_[static_cast<std::size_t>(step_count_++)] = step;
                for (std::size_t j = at + 1; j + 1 < static_cast<std::size_t>(standing); ++j) {
                    left_of[j] = left_of[j + 1];
                    ops[j - 1] = ops[j];
                }
                --standing;
            }
        }
        level.operand_count = static_cast<std::uint16_t>(operand_count);
        level.patch_count = static_cast<std::uint16_t>(patch_count_ - level.first_patch);
        level.step_count = static_cast<std::uint16_t>(step_count_ - level.first_step);
    }
}

long double CompiledFunction::Read(const Value& operand) {
    if (operand.failing != nullptr) throw ConversionError(*operand.failing);
    return operand.value;
}

// Applies the step's operator; false when an operand lies outside the
// operation's domain. Each operand is read where the operation first needs it.
bool CompiledFunction::Apply(const Step& step, const Value& left_slot, const Value& right_slot,
                             long double& value) {
    if (step.whole_exponent) {
        // The domain condition of "^" and Power for a whole exponent other
        // than 0.
        const long double left = Read(left_slot);
        if (left == 0.0L) {
            if (step.exponent < 0) return false;
            value = 0.0L;
            return true;
        }
        value = real::PowerWhole(left, step.exponent);
        return true;
    }
    switch (step.op) {
        case Op::Power: {
            const long double left = Read(left_slot);
            const long double right = Read(right_slot);
            if (!(left >= 0.0L || real::IsWhole(right)) || !(left != 0.0L || right > 0.0L)) return false;
            value = real::PowerToNumberText(left, right);
            return true;
        }
        case Op::Root: {
            // The radicand is tested before the degree is even read.
            const long double radicand = Read(right_slot);
            if (!(radicand >= 0.0L)) return false;
            value = real::PowerToNumberText(radicand, real::Divide(1.0L, Read(left_slot)));
            return true;
        }
        case Op::Log: {
            const long double base = Read(left_slot);
            const long double argument = Read(right_slot);
            if (!(base > 0.0L && base != 1.0L && argument > 0.0L)) return false;
            value = real::Divide(real::Log2(argument), real::Log2(base));
            return true;
        }
        case Op::Sin: value = real::SinToNumberText(Read(right_slot)); return true;
        case Op::Cos: value = real::CosToNumberText(Read(right_slot)); return true;
        case Op::Tan: value = real::TanToNumberText(Read(right_slot)); return true;
        case Op::Exp: value = real::ExpToNumberText(Read(right_slot)); return true;
        case Op::Ln: {
            const long double argument = Read(right_slot);
            if (!(argument > 0.0L)) return false;
            value = real::LnToNumberText(argument);
            return true;
        }
        case Op::Abs: value = std::fabs(Read(right_slot)); return true;
        case Op::Times: {
            const long double left = Read(left_slot);
            value = real::Multiply(left, Read(right_slot));
            return true;
        }
        case Op::Divide: {
            const long double left = Read(left_slot);
            const long double right = Read(right_slot);
            if (right == 0.0L) return false;
            value = real::Divide(left, right);
            return true;
        }
        case Op::Plus: {
            const long double left = Read(left_slot);
            value = real::Add(left, Read(right_slot));
            return true;
        }
        case Op::Minus: {
            const long double left = Read(left_slot);
            value = real::Subtract(left, Read(right_slot));
            return true;
        }
        case Op::None: break;
    }
    value = 0.0L;
    return true;
}

double CompiledFunction::Evaluate(double x) const {
    bool defined = true;
    return Compute(x, defined);
}

std::optional<double> CompiledFunction::EvaluateDefined(double x) const {
    bool defined = true;
    const double y = Compute(x, defined);
    if (!defined) return std::nullopt;
    return y;
}

double CompiledFunction::Compute(double x, bool& defined) const {
    // x as number text; a non-finite x is no number text and fails as its
    // text when an operation reads it.
    std::string x_text;
    Value x_value{0.0L, nullptr};
    if (uses_x_) {
        if (std::isfinite(x)) {
            x_value.value = RoundedX(x);
        } else {
            x_text = FloatToText(static_cast<long double>(x), separator_);
            x_value.failing = &x_text;
        }
    }

    // The value each used level was reduced to, written before it is read:
    // a letter names a level with a higher number, which is reduced first.
    std::array<Value, ExpressionGrid::kLevels> results;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::array<Value, kMaxOperands> slots;               // NOLINT(cppcoreguidelines-pro-type-member-init)
    for (int l = 0; l < level_count_; ++l) {
        const Level& level = levels_[static_cast<std::size_t>(l)];
        if (level.incomplete) throw IncompleteFunctionError();
        std::memcpy(slots.data(), &operands_[level.first_operand], level.operand_count * sizeof(Value));
        const std::size_t patches_end = std::size_t{level.first_patch} + level.patch_count;
        for (std::size_t p = level.first_patch; p < patches_end; ++p) {
            const Patch& patch = patches_[p];
            Value& slot = slots[patch.slot];
            switch (patch.source) {
                case Operand::Source::Value: break;
                case Operand::Source::Text: slot = Value{0.0L, &texts_[patch.text]}; break;
                case Operand::Source::X: slot = x_value; break;
                case Operand::Source::Level: slot = results[patch.level]; break;
            }
        }
        const std::size_t end = std::size_t{level.first_step} + level.step_count;
        for (std::size_t s = level.first_step; s < end; ++s) {
            const Step& step = steps_[s];
            long double value = 0.0L;
            // A domain failure ends the whole call.
            if (!Apply(step, slots[step.left], slots[step.right], value)) {
                defined = false;
                return 0.0;
            }
            const bool rounded = !step.whole_exponent && RoundsToNumberText(step.op);
            slots[step.left] = Value{rounded ? value : RoundToNumberText(value), nullptr};
        }
        // What is left in slot 1 stands for this level in its parent.
        results[level.number] = slots[0];
    }
    // Level 0 is reduced last; when it is not used, it is its empty slot 1.
    if (level_count_ == 0 || levels_[static_cast<std::size_t>(level_count_) - 1].number != 0) {
        throw ConversionError(kEmptyText);
    }
    return real::ToDouble(Read(results[0]));
}

double Evaluate(const ExpressionGrid& grid, double x, char decimal_separator) {
    return CompiledFunction(grid, decimal_separator).Evaluate(x);
}

}  // namespace kurvolat
