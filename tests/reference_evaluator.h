#pragma once

// The evaluator as it was before it had a compiled form: every call reads
// the grid's tokens again. The fuzz targets hold the compiled form against
// it, so that compiling the grid once changes no value, domain failure or
// error, nor the moment an error is raised.

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "function/evaluator.h"
#include "function/expression_grid.h"
#include "function/grid_tokens.h"
#include "numbers/errors.h"
#include "numbers/number_text.h"
#include "numbers/real_arithmetic.h"

namespace kurvolat::reference_evaluator {

// The evaluator works on values instead of texts: reading a slot's text and
// rounding every result to number text (RoundToNumberText) gives exactly the
// values, domain failures and errors of carrying the texts themselves, at a
// fraction of the cost. A text that is not number text is kept as such and
// fails only when an operation reads it, as a text would.

using Op = grid_tokens::Operation;
using grid_tokens::PassOf;

inline Op OperatorOf(const std::string& token) noexcept { return grid_tokens::OperationOf(token); }

// The content of a slot as an operand: its value when its text is number
// text, otherwise the text, which fails when it is read.
struct Operand {
    long double value = 0.0L;
    bool valid = false;
    std::string_view text;  // only for an invalid operand

    long double Read() const {
        if (!valid) throw ConversionError(text);
        return value;
    }
};

inline Operand FromValue(long double value) noexcept { return Operand{value, true, {}}; }

inline Operand FromText(std::string_view text, char separator) noexcept {
    Operand operand;
    operand.valid = TryTextToFloat(text, separator, operand.value);
    if (!operand.valid) operand.text = text;
    return operand;
}

struct Slot {
    Op op = Op::None;
    Operand operand;
};

// Applies `op`; false when an operand lies outside the operation's domain.
inline bool Apply(Op op, const Operand& left_slot, const Operand& right_slot, long double& value) {
    switch (op) {
        case Op::Power: {
            const long double left = left_slot.Read();
            const long double right = right_slot.Read();
            if (!(left >= 0.0L || real::IsWhole(right)) || !(left != 0.0L || right > 0.0L)) return false;
            value = real::Power(left, right);
            return true;
        }
        case Op::Root: {
            // The radicand is tested before the degree is even read.
            const long double radicand = right_slot.Read();
            if (!(radicand >= 0.0L)) return false;
            value = real::Power(radicand, real::Divide(1.0L, left_slot.Read()));
            return true;
        }
        case Op::Log: {
            const long double base = left_slot.Read();
            const long double argument = right_slot.Read();
            if (!(base > 0.0L && base != 1.0L && argument > 0.0L)) return false;
            value = real::Divide(real::Log2(argument), real::Log2(base));
            return true;
        }
        case Op::Sin: value = real::Sin(right_slot.Read()); return true;
        case Op::Cos: value = real::Cos(right_slot.Read()); return true;
        case Op::Tan: value = real::Tan(right_slot.Read()); return true;
        case Op::Exp: value = real::Exp(right_slot.Read()); return true;
        case Op::Ln: {
            const long double argument = right_slot.Read();
            if (!(argument > 0.0L)) return false;
            value = real::Ln(argument);
            return true;
        }
        case Op::Abs: value = std::fabs(right_slot.Read()); return true;
        case Op::Times: {
            const long double left = left_slot.Read();
            value = real::Multiply(left, right_slot.Read());
            return true;
        }
        case Op::Divide: {
            const long double left = left_slot.Read();
            const long double right = right_slot.Read();
            if (right == 0.0L) return false;
            value = real::Divide(left, right);
            return true;
        }
        case Op::Plus: {
            const long double left = left_slot.Read();
            value = real::Add(left, right_slot.Read());
            return true;
        }
        case Op::Minus: {
            const long double left = left_slot.Read();
            value = real::Subtract(left, right_slot.Read());
            return true;
        }
        case Op::None: break;
    }
    value = 0.0L;
    return true;
}

class Evaluation {
public:
    Evaluation(const ExpressionGrid& grid, double x, char separator) : grid_(grid), separator_(separator) {
        const auto wide_x = static_cast<long double>(x);
        if (std::isfinite(wide_x)) {
            x_ = FromValue(RoundToNumberText(wide_x));
        } else {
            x_text_ = FloatToText(wide_x, separator);
            x_ = Operand{0.0L, false, x_text_};
        }
    }

    double Run() {
        for (int level = ExpressionGrid::kMaxSubLevels; level >= 0; --level) {
            if (!ReduceLevel(level)) return 0.0;  // a domain failure ends the whole call
        }
        return real::ToDouble(results_[0].Read());
    }

private:
    // Reduces one level to its value; false after a domain failure.
    bool ReduceLevel(int level) {
        const ExpressionGrid::Row& row = grid_.Tokens[static_cast<std::size_t>(level)];
        if (row[1].empty()) return true;
        int n = 1;
        while (n < ExpressionGrid::kSlots && !row[static_cast<std::size_t>(n) + 1].empty()) ++n;
        if (n % 2 == 0) throw IncompleteFunctionError();

        for (int i = 1; i <= n; ++i) {
            const std::string& token = row[static_cast<std::size_t>(i)];
            Slot& slot = slots_[static_cast<std::size_t>(i)];
            slot.op = OperatorOf(token);
            slot.operand = Substitute(token, level, i);
        }
        for (int pass = 1; pass <= 3 && n > 1; ++pass) {
            int p = 2;
            while (p <= n - 1) {
                const Op op = slots_[static_cast<std::size_t>(p)].op;
                if (PassOf(op) != pass) {
                    p += 2;
                    continue;
                }
                const auto left = static_cast<std::size_t>(p - 1);
                long double value = 0.0L;
                if (!Apply(op, slots_[left].operand, slots_[left + 2].operand, value)) return false;
                slots_[left] = Slot{Op::None, FromValue(RoundToNumberText(value))};
                for (int i = p; i + 2 <= n; ++i) {
                    slots_[static_cast<std::size_t>(i)] = slots_[static_cast<std::size_t>(i) + 2];
                }
                n -= 2;
            }
        }
        // What is left in slot 1 stands for this level in its parent.
        results_[static_cast<std::size_t>(level)] = slots_[1].operand;
        return true;
    }

    Operand Substitute(const std::string& token, int level, int slot) const {
        if (token == "x") return x_;
        if (token == "Pi") return FromValue(Pi());
        if (token == "Euler") return FromValue(TextToFloat("2.71828182845905", '.'));
        if (token.size() == 1 && token[0] >= 'a' && token[0] <= 't') {
            const int named = token[0] - 'a' + 1;
            if (named > level) return results_[static_cast<std::size_t>(named)];
            // A letter of a level not yet reduced stands for that level's
            // slot 1 as it is now; no grid the keypad builds has one.
            if (named < level) return FromText(grid_.Tokens[static_cast<std::size_t>(named)][1], separator_);
            return slot == 1 ? FromText(token, separator_) : slots_[1].operand;
        }
        return FromText(token, separator_);
    }

    long double Pi() const {
        static const long double pi = TextToFloat("3.14159265358979", '.');
        return pi;
    }

    const ExpressionGrid& grid_;
    const char separator_;
    std::string x_text_;
    Operand x_;
    std::array<Slot, ExpressionGrid::kSlots + 1> slots_{};
    // The value each level was reduced to; an unused level stands for its
    // empty slot 1.
    std::array<Operand, ExpressionGrid::kLevels> results_{};
};

// f(x) of the function in `grid`, exactly as Evaluate gives it.
inline double Evaluate(const ExpressionGrid& grid, double x, char decimal_separator) {
    return Evaluation(grid, x, decimal_separator).Run();
}

}  // namespace kurvolat::reference_evaluator
