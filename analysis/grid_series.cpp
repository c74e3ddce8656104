#include "analysis/grid_series.h"

#include "analysis/arb_series.h"

#include <arb.h>

#include <cstddef>
#include <string>

#include "function/evaluator.h"
#include "function/grid_tokens.h"
#include "numbers/errors.h"
#include "numbers/number_text.h"

namespace kurvolat {
namespace {

// A token that is no operator stands where a "-" would.
grid_tokens::Operation OperationOf(const std::string& token) {
    const grid_tokens::Operation op = grid_tokens::OperationOf(token);
    return op == grid_tokens::Operation::None ? grid_tokens::Operation::Minus : op;
}

// The constant term of a series: the value itself.
const arb_struct* ValueOf(const arb_poly_t series) {
    static const arb_struct* const zero = [] {
        static arb_t z;
        arb_init(z);
        return static_cast<const arb_struct*>(z);
    }();
    return arb_poly_length(series) == 0 ? zero : arb_poly_get_coeff_ptr(series, 0);
}

// A series that does not depend on x: a constant.
bool IsConstant(const arb_poly_t series) { return arb_poly_length(series) <= 1; }

Definedness Worse(Definedness a, Definedness b) {
    if (a == Definedness::Nowhere || b == Definedness::Nowhere) return Definedness::Nowhere;
    if (a == Definedness::Unknown || b == Definedness::Unknown) return Definedness::Unknown;
    return Definedness::Everywhere;
}

// The value of an operation that some x of the ball may not have.
Definedness Unknown(arb_poly_t result, slong length) {
    arb_poly_fit_length(result, length);
    for (slong k = 0; k < length; ++k) arb_indeterminate(result->coeffs + k);
    _arb_poly_set_length(result, length);
    return Definedness::Unknown;
}

// b^e = exp(e ln b) for b > 0 on the whole ball.
void PowerOfPositive(arb_poly_t result, const arb_poly_t base, const arb_poly_t exponent, slong length,
                     slong precision) {
    ArbSeries logarithm;
    arb_poly_log_series(logarithm.get(), base, length, precision);
    arb_poly_mullow(logarithm.get(), logarithm.get(), exponent, length, precision);
    arb_poly_exp_series(result, logarithm.get(), length, precision);
}

// A whole even power is never negative, which the product of a ball with
// itself does not know where the ball holds 0: (x - 1)^2 + 1E-40 stays
// positive at 1.
void NonNegativeValue(arb_poly_t series, slong precision) {
    if (arb_poly_length(series) == 0 || arb_is_nonnegative(series->coeffs)) return;
    arf_t upper;
    arf_t zero;
    arf_init(upper);
    arf_init(zero);
    arb_get_ubound_arf(upper, series->coeffs, precision);
    if (arf_sgn(upper) >= 0) arb_set_interval_arf(series->coeffs, zero, upper, precision);
    arf_clear(upper);
    arf_clear(zero);
}

// 0^e for e > 0 is 0, but no series: its derivatives there need not exist.
// A base that is 0 all through keeps every coefficient 0.
void ZeroPower(arb_poly_t result, const arb_poly_t base, slong length) {
    if (arb_poly_is_zero(base)) {
        arb_poly_zero(result);
        return;
    }
    Unknown(result, length);
    arb_zero(result->coeffs);
}

// The evaluator's power rule: defined for a positive base, for a negative
// base with a whole exponent and for the base 0 with a positive exponent;
// so 0^0 is not.
Definedness Power(arb_poly_t result, const arb_poly_t base, const arb_poly_t exponent, slong length,
                  slong precision) {
    const arb_struct* b = ValueOf(base);
    const arb_struct* e = ValueOf(exponent);
    if (IsConstant(exponent) && arb_is_int(e)) {
        fmpz_t whole;
        fmpz_init(whole);
        arb_get_unique_fmpz(whole, e);
        Definedness definedness = Definedness::Everywhere;
        if (fmpz_is_zero(whole)) {
            if (arb_is_zero(b)) {
                definedness = Definedness::Nowhere;
            } else if (arb_contains_zero(b)) {
                definedness = Unknown(result, length);
            } else {
                arb_poly_one(result);
            }
        } else if (fmpz_sgn(whole) > 0) {
            arb_poly_pow_ui_trunc_binexp(result, base, fmpz_get_ui(whole), length, precision);
            if (fmpz_is_even(whole)) NonNegativeValue(result, precision);
        } else if (arb_is_zero(b)) {
            definedness = Definedness::Nowhere;
        } else if (arb_contains_zero(b)) {
            definedness = Unknown(result, length);
        } else {
            fmpz_neg(whole, whole);
            ArbSeries power;
            arb_poly_pow_ui_trunc_binexp(power.get(), base, fmpz_get_ui(whole), length, precision);
            arb_poly_inv_series(result, power.get(), length, precision);
        }
        fmpz_clear(whole);
        return definedness;
    }
    if (arb_is_positive(b)) {
        PowerOfPositive(result, base, exponent, length, precision);
        return Definedness::Everywhere;
    }
    if (arb_is_zero(b)) {
        if (arb_is_positive(e)) {
            ZeroPower(result, base, length);
            return Definedness::Everywhere;
        }
        if (arb_is_nonpositive(e)) return Definedness::Nowhere;
        return Unknown(result, length);
    }
    // A constant exponent that is not whole fails for every negative base.
    if (IsConstant(exponent) && !arb_contains_int(e) && arb_is_negative(b)) return Definedness::Nowhere;
    return Unknown(result, length);
}

}  // namespace

GridSeries::Operand GridSeries::Constant(const std::string& token, char decimal_separator) {
    long double value = 0.0L;
    if (!TryTextToFloat(token, decimal_separator, value)) throw ConversionError(token);
    // The decimal exactly as typed; a number that Arb does not read in this
    // spelling is held as a ball around its extended value.
    std::string decimal;
    for (const char c : token) {
        if (c == ' ' || c == '\t' || c == '+') continue;
        decimal += c == decimal_separator ? '.' : c == 'E' ? 'e' : c;
    }
    if (decimal.empty() || decimal.front() == '.') decimal.insert(0, "0");
    if (decimal.size() >= 2 && decimal[0] == '-' && decimal[1] == '.') decimal.insert(1, "0");
    arb_struct constant;
    arb_init(&constant);
    if (arb_set_str(&constant, decimal.c_str(), 256) != 0) {
        // The extended value, widened by its reading error of at most half
        // an ulp.
        SetExtended(&constant, value);
        mag_t error;
        mag_init(error);
        arb_get_mag(error, &constant);
        mag_mul_2exp_si(error, error, -63);
        arb_add_error_mag(&constant, error);
        mag_clear(error);
    }
    constants_.push_back(constant);
    return Operand{Operand::Source::Constant, 0, static_cast<std::uint32_t>(constants_.size() - 1)};
}

GridSeries::GridSeries(const ExpressionGrid& grid, char decimal_separator) {
    for (int number = ExpressionGrid::kMaxSubLevels; number >= 0; --number) {
        const ExpressionGrid::Row& row = grid.Tokens[static_cast<std::size_t>(number)];
        if (row[1].empty()) continue;
        int n = 1;
        while (n < ExpressionGrid::kSlots && !row[static_cast<std::size_t>(n) + 1].empty()) ++n;
        if (n % 2 == 0) throw IncompleteFunctionError();
        Level level{static_cast<std::uint8_t>(number), {}, {}};
        const int operand_count = (n + 1) / 2;
        for (int k = 0; k < operand_count; ++k) {
            const std::string& token = row[static_cast<std::size_t>(2 * k) + 1];
            if (token == "x") {
                level.operands.push_back(Operand{Operand::Source::X, 0, 0});
            } else if (token == grid_tokens::kPi) {
                level.operands.push_back(Operand{Operand::Source::Pi, 0, 0});
            } else if (token == grid_tokens::kEuler) {
                level.operands.push_back(Operand{Operand::Source::Euler, 0, 0});
            } else if (token.size() == 1 && token[0] >= 'a' && token[0] <= 't') {
                const int named = token[0] - 'a' + 1;
                const std::string& first = grid.Tokens[static_cast<std::size_t>(named)][1];
                if (named > number && !first.empty()) {
                    level.operands.push_back(
                        Operand{Operand::Source::Level, static_cast<std::uint8_t>(named), 0});
                } else if (named == number && k > 0) {
                    level.operands.push_back(level.operands.front());
                } else {
                    level.operands.push_back(Constant(named == number ? token : first, decimal_separator));
                }
            } else {
                level.operands.push_back(Constant(token, decimal_separator));
            }
        }
        // The passes, played through on the operand numbers as the evaluator does.
        std::vector<std::uint8_t> standing;
        std::vector<Op> ops;
        std::vector<signed char> branches;
        for (int k = 0; k < operand_count; ++k) {
            standing.push_back(static_cast<std::uint8_t>(k));
            if (k + 1 < operand_count) {
                const std::string& token = row[static_cast<std::size_t>(2 * k) + 2];
                signed char branch = 0;
                if (token == kAbsAsArgument) branch = 1;
                if (token == kAbsAsNegative) branch = -1;
                ops.push_back(branch != 0 ? Op::Abs : OperationOf(token));
                branches.push_back(branch);
            }
        }
        for (int pass = 1; pass <= 3; ++pass) {
            std::size_t i = 0;
            while (i < ops.size()) {
                if (grid_tokens::PassOf(ops[i]) != pass) {
                    ++i;
                    continue;
                }
                const Op op = ops[i];
                AddConditions(op, level, standing[i + 1]);
                ++step_count_;
                level.steps.push_back(Step{op, standing[i], standing[i + 1], branches[i]});
                standing.erase(standing.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                ops.erase(ops.begin() + static_cast<std::ptrdiff_t>(i));
                branches.erase(branches.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        levels_.push_back(std::move(level));
    }
    if (levels_.empty() || levels_.back().number != 0) throw ConversionError("");
}

void GridSeries::AddConditions(Op op, const Level& level, std::uint8_t right) {
    using Rule = Condition::Rule;
    const auto add = [this, &level, op](bool left, bool cosine, Rule rule, bool fails) {
        conditions_.push_back(Condition{static_cast<std::uint16_t>(levels_.size()),
                                        static_cast<std::uint16_t>(level.steps.size()), left, cosine, rule,
                                        fails, op == Op::Root, op == Op::Divide});
    };
    const Operand& exponent = level.operands[right];
    switch (op) {
        case Op::Divide: add(false, false, Rule::NonZero, true); break;
        case Op::Root: add(false, false, Rule::Positive, true); break;
        case Op::Log:
            add(false, false, Rule::Positive, true);
            add(true, false, Rule::Positive, true);
            break;
        case Op::Tan: add(false, true, Rule::NonZero, true); break;
        case Op::Ln: add(false, false, Rule::Positive, true); break;
        case Op::Power:
            if (exponent.source == Operand::Source::Constant) {
                const arb_struct* e = &constants_[exponent.constant];
                if (!arb_is_int(e)) {
                    add(true, false, Rule::Positive, true);
                } else if (!arb_is_positive(e)) {
                    add(true, false, Rule::NonZero, true);
                }
            } else {
                add(true, false, Rule::Positive, false);
            }
            break;
        default: break;
    }
}

GridSeries::~GridSeries() {
    for (arb_struct& constant : constants_) arb_clear(&constant);
}

Definedness GridSeries::Apply(const Step& step, arb_poly_t left, const arb_poly_t right, slong length,
                              slong precision) const {
    const arb_struct* r = ValueOf(right);
    const Op op = step.op;
    switch (op) {
        case Op::Plus: arb_poly_add(left, left, right, precision); break;
        case Op::Minus:
        case Op::None: arb_poly_sub(left, left, right, precision); break;
        case Op::Times: arb_poly_mullow(left, left, right, length, precision); break;
        case Op::Divide:
            if (arb_is_zero(r)) return Definedness::Nowhere;
            if (arb_contains_zero(r)) return Unknown(left, length);
            arb_poly_div_series(left, left, right, length, precision);
            break;
        case Op::Power: {
            ArbSeries result;
            const Definedness definedness = Power(result.get(), left, right, length, precision);
            arb_poly_swap(left, result.get());
            return definedness;
        }
        case Op::Root: {
            // The radicand is tested first, then the degree is read; the
            // degree 0 and the root of 0 of a negative degree fail as a
            // division by zero.
            if (arb_is_negative(r)) return Definedness::Nowhere;
            const arb_struct* degree = ValueOf(left);
            if (arb_is_zero(degree)) return Definedness::Nowhere;
            if (arb_contains_zero(degree)) return Unknown(left, length);
            if (!arb_is_nonnegative(r)) return Unknown(left, length);
            ArbSeries exponent;
            arb_poly_inv_series(exponent.get(), left, length, precision);
            ArbSeries result;
            const Definedness definedness = Power(result.get(), right, exponent.get(), length, precision);
            arb_poly_swap(left, result.get());
            return definedness;
        }
        case Op::Log: {
            const arb_struct* base = ValueOf(left);
            if (arb_is_nonpositive(base) || arb_is_nonpositive(r) || arb_is_one(base)) {
                return Definedness::Nowhere;
            }
            arb_t one;
            arb_init(one);
            arb_one(one);
            const bool sure = arb_is_positive(base) && arb_is_positive(r) && !arb_overlaps(base, one);
            arb_clear(one);
            if (!sure) return Unknown(left, length);
            ArbSeries numerator;
            ArbSeries denominator;
            arb_poly_log_series(numerator.get(), right, length, precision);
            arb_poly_log_series(denominator.get(), left, length, precision);
            arb_poly_div_series(left, numerator.get(), denominator.get(), length, precision);
            break;
        }
        case Op::Sin:
        case Op::Cos: {
            ArbSeries sine;
            ArbSeries cosine;
            arb_poly_sin_cos_series(sine.get(), cosine.get(), right, length, precision);
            arb_poly_swap(left, op == Op::Sin ? sine.get() : cosine.get());
            break;
        }
        case Op::Exp: arb_poly_exp_series(left, right, length, precision); break;
        case Op::Ln:
            if (arb_is_nonpositive(r)) return Definedness::Nowhere;
            if (!arb_is_positive(r)) return Unknown(left, length);
            arb_poly_log_series(left, right, length, precision);
            break;
        case Op::Abs:
            // Where u may vanish, |u| may have a corner: a value there, but
            // no series; where u is exactly 0, so is |u|.
            if (step.branch > 0 || (step.branch == 0 && arb_is_positive(r))) {
                arb_poly_set(left, right);
            } else if (step.branch < 0 || arb_is_negative(r)) {
                arb_poly_neg(left, right);
            } else if (arb_is_zero(r)) {
                ArbSeries result;
                ZeroPower(result.get(), right, length);
                arb_poly_swap(left, result.get());
            } else if (length == 1) {
                arb_poly_fit_length(left, 1);
                arb_abs(left->coeffs, r);
                _arb_poly_set_length(left, 1);
                _arb_poly_normalise(left);
            } else {
                return Unknown(left, length);
            }
            break;
        case Op::Tan: {
            ArbSeries sine;
            ArbSeries cosine;
            arb_poly_sin_cos_series(sine.get(), cosine.get(), right, length, precision);
            if (arb_contains_zero(ValueOf(cosine.get()))) return Unknown(left, length);
            arb_poly_div_series(left, sine.get(), cosine.get(), length, precision);
            break;
        }
    }
    return Definedness::Everywhere;
}

Definedness GridSeries::Evaluate(arb_poly_t out, const arb_t x, slong length, slong precision) const {
    return Run(out, x, nullptr, length, precision);
}

Definedness GridSeries::EvaluateCondition(arb_poly_t out, const arb_t x, const Condition& condition,
                                          slong length, slong precision) const {
    return Run(out, x, &condition, length, precision);
}

Definedness GridSeries::Run(arb_poly_t out, const arb_t x, const Condition* stop, slong length,
                            slong precision) const {
    // Level results are kept by level number; a letter names a level that is
    // reduced before its parent.
    std::vector<ArbSeries> results(ExpressionGrid::kLevels);
    Definedness definedness = Definedness::Everywhere;
    for (std::size_t l = 0; l < levels_.size(); ++l) {
        const Level& level = levels_[l];
        std::vector<ArbSeries> slots(level.operands.size());
        for (std::size_t k = 0; k < level.operands.size(); ++k) {
            const Operand& operand = level.operands[k];
            arb_poly_struct* slot = slots[k].get();
            switch (operand.source) {
                case Operand::Source::Constant: arb_poly_set_arb(slot, &constants_[operand.constant]); break;
                case Operand::Source::X:
                    arb_poly_set_coeff_arb(slot, 0, x);
                    if (length > 1) arb_poly_set_coeff_si(slot, 1, 1);
                    break;
                case Operand::Source::Pi: {
                    arb_t pi;
                    arb_init(pi);
                    arb_const_pi(pi, precision);
                    arb_poly_set_arb(slot, pi);
                    arb_clear(pi);
                    break;
                }
                case Operand::Source::Euler: {
                    arb_t e;
                    arb_init(e);
                    arb_const_e(e, precision);
                    arb_poly_set_arb(slot, e);
                    arb_clear(e);
                    break;
                }
                case Operand::Source::Level: arb_poly_set(slot, results[operand.level].get()); break;
            }
        }
        for (std::size_t s = 0; s < level.steps.size(); ++s) {
            const Step& step = level.steps[s];
            if (stop != nullptr && stop->level == l && stop->step == s) {
                arb_poly_set(out, slots[stop->left ? step.left : step.right].get());
                if (stop->cosine) {
                    ArbSeries sine;
                    arb_poly_sin_cos_series(sine.get(), out, out, length, precision);
                }
                arb_poly_truncate(out, length);
                return definedness;
            }
            definedness = Worse(
                definedness, Apply(step, slots[step.left].get(), slots[step.right].get(), length, precision));
            if (definedness == Definedness::Nowhere) return definedness;
        }
        arb_poly_swap(results[level.number].get(), slots.front().get());
    }
    arb_poly_swap(out, results[0].get());
    arb_poly_truncate(out, length);
    return definedness;
}

}  // namespace kurvolat
