#include "function/evaluator.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "function/grid_program.h"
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

CompiledFunction::Operand CompiledFunction::OperandOf(const GridProgram::Operand& operand) {
    using Source = GridProgram::Operand::Source;
    switch (operand.source) {
        case Source::Token: return FromText(*operand.token);
        case Source::X: uses_x_ = true; return Operand{Operand::Source::X, 0, 0, 0.0L};
        case Source::Pi: return Operand{Operand::Source::Value, 0, 0, Pi()};
        case Source::Euler: return Operand{Operand::Source::Value, 0, 0, Euler()};
        case Source::Level: return Operand{Operand::Source::Level, operand.level, 0, 0.0L};
    }
    return FromText(GridProgram::EmptyText());
}

CompiledFunction::CompiledFunction(const ExpressionGrid& grid, char decimal_separator)
    : separator_(decimal_separator) {
    const GridProgram program(grid);
    for (const GridProgram::Level& read : program.Levels()) {
        Level& level = levels_[static_cast<std::size_t>(level_count_++)];
        level = Level{read.number,
                      read.incomplete,
                      static_cast<std::uint16_t>(operand_count_),
                      read.operand_count,
                      static_cast<std::uint16_t>(patch_count_),
                      0,
                      static_cast<std::uint16_t>(step_count_),
                      0};
        if (read.incomplete) break;
        std::array<bool, kMaxOperands> known{};  // a number known now, not yet replaced by a result
        std::size_t k = 0;
        for (const GridProgram::Operand& substituted : program.Operands(read)) {
            const Operand operand = OperandOf(substituted);
            const bool value = operand.source == Operand::Source::Value;
            known[k] = value;
            operands_[static_cast<std::size_t>(operand_count_++)] =
                Value{value ? operand.value : 0.0L, nullptr};
            if (!value) {
                patches_[static_cast<std::size_t>(patch_count_++)] =
                    Patch{static_cast<std::uint8_t>(k), operand.source, operand.level, operand.text};
            }
            ++k;
        }
        for (const GridProgram::Step& planned : program.Steps(read)) {
            Step step{planned.op, planned.left, planned.right, planned.branch, false, 0};
            const long double exponent = operands_[level.first_operand + std::size_t{step.right}].value;
            if (step.op == Op::Power && known[step.right] && exponent != 0.0L && real::IsWhole(exponent) &&
                std::fabs(exponent) <= 2147483647.0L) {
                step.whole_exponent = true;
                step.exponent = static_cast<std::int32_t>(exponent);
            }
            known[step.left] = false;
            steps_[static_cast<std::size_t>(step_count_++)] = step;
        }
        level.patch_count = static_cast<std::uint16_t>(patch_count_ - level.first_patch);
        level.step_count = static_cast<std::uint16_t>(step_count_ - level.first_step);
    }
}

namespace {

// The domain rules over the evaluator's values, which are what they are.
struct ExactJudge {
    static grid_domain::Truth Of(bool holds) noexcept {
        return holds ? grid_domain::Truth::Yes : grid_domain::Truth::No;
    }
    grid_domain::Truth Holds(grid_domain::Need need, long double value) const noexcept {
        switch (need) {
            case grid_domain::Need::NonZero: return Of(value != 0.0L);
            case grid_domain::Need::Positive: return Of(value > 0.0L);
            case grid_domain::Need::NonNegative: return Of(value >= 0.0L);
            case grid_domain::Need::NotOne: return Of(value != 1.0L);
        }
        return grid_domain::Truth::No;
    }
    grid_domain::Truth Whole(long double value) const noexcept { return Of(real::IsWhole(value)); }
    grid_domain::Truth Positive(long double value) const noexcept { return Of(value > 0.0L); }
};

template <Op op>
bool InDomain(long double left, long double right) {
    return grid_domain::InDomain<op>(left, right, ExactJudge{}) == grid_domain::Truth::Yes;
}

// A function of its right operand alone, such as sin u: its left operand is
// the placeholder, which it never reads.
template <Op op, long double (*function)(long double)>
bool Function(long double argument, long double& value) {
    static_assert(!grid_domain::ReadsLeft(op));
    if (!InDomain<op>(0.0L, argument)) return false;
    value = function(argument);
    return true;
}

}  // namespace

long double CompiledFunction::Read(const Value& operand) {
    if (operand.failing != nullptr) throw ConversionError(*operand.failing);
    return operand.value;
}

// Applies the step's operator; false when an operand lies outside the
// operation's domain. Each operand is read where the operation first needs it.
bool CompiledFunction::Apply(const Step& step, const Value& left_slot, const Value& right_slot,
                             long double& value) {
    if (step.whole_exponent) {
        const long double left = Read(left_slot);
        if (!InDomain<Op::Power>(left, static_cast<long double>(step.exponent))) return false;
        value = left == 0.0L ? 0.0L : real::PowerWhole(left, step.exponent);
        return true;
    }
    switch (step.op) {
        case Op::Power: {
            const long double left = Read(left_slot);
            const long double right = Read(right_slot);
            if (!InDomain<Op::Power>(left, right)) return false;
            value = real::PowerToNumberText(left, right);
            return true;
        }
        case Op::Root: {
            // The radicand is tested before the degree is even read.
            static_assert(!grid_domain::ReadsLeft(Op::Root));
            const long double radicand = Read(right_slot);
            if (!InDomain<Op::Root>(0.0L, radicand)) return false;
            value = real::PowerToNumberText(radicand, real::Divide(1.0L, Read(left_slot)));
            return true;
        }
        case Op::Log: {
            const long double base = Read(left_slot);
            const long double argument = Read(right_slot);
            if (!InDomain<Op::Log>(base, argument)) return false;
            value = real::Divide(real::Log2(argument), real::Log2(base));
            return true;
        }
        case Op::Sin: return Function<Op::Sin, real::SinToNumberText>(Read(right_slot), value);
        case Op::Cos: return Function<Op::Cos, real::CosToNumberText>(Read(right_slot), value);
        case Op::Tan: return Function<Op::Tan, real::TanToNumberText>(Read(right_slot), value);
        case Op::Exp: return Function<Op::Exp, real::ExpToNumberText>(Read(right_slot), value);
        case Op::Ln: return Function<Op::Ln, real::LnToNumberText>(Read(right_slot), value);
        case Op::Abs: {
            static_assert(grid_domain::kRulesOf<Op::Abs>.empty());
            const long double argument = Read(right_slot);
            value = step.branch > 0 ? argument : step.branch < 0 ? -argument : std::fabs(argument);
            return true;
        }
        case Op::Times: {
            const long double left = Read(left_slot);
            const long double right = Read(right_slot);
            if (!InDomain<Op::Times>(left, right)) return false;
            value = real::Multiply(left, right);
            return true;
        }
        case Op::Divide: {
            const long double left = Read(left_slot);
            const long double right = Read(right_slot);
            if (!InDomain<Op::Divide>(left, right)) return false;
            value = real::Divide(left, right);
            return true;
        }
        case Op::Plus: {
            const long double left = Read(left_slot);
            const long double right = Read(right_slot);
            if (!InDomain<Op::Plus>(left, right)) return false;
            value = real::Add(left, right);
            return true;
        }
        case Op::Minus: {
            const long double left = Read(left_slot);
            const long double right = Read(right_slot);
            if (!InDomain<Op::Minus>(left, right)) return false;
            value = real::Subtract(left, right);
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
        throw ConversionError(GridProgram::EmptyText());
    }
    return real::ToDouble(Read(results[0]));
}

double Evaluate(const ExpressionGrid& grid, double x, char decimal_separator) {
    return CompiledFunction(grid, decimal_separator).Evaluate(x);
}

}  // namespace kurvolat
