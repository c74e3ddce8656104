#include "analysis/grid_series.h"

#include "analysis/arb_series.h"

#include <arb.h>

#include <cstddef>
#include <string>

#include "function/evaluator.h"
#include "function/grid_program.h"
#include "function/grid_tokens.h"
#include "numbers/errors.h"
#include "numbers/number_text.h"

namespace kurvolat {
namespace {

// The constant term of a series: the value itself.
const arb_struct* ValueOf(const arb_poly_t series) {
    // Arb stores the zero series with length 0, so there is no coefficient to point to and a
    // shared exact zero stands in. Otherwise the pointer leads into the series itself and is good
    // only until that series is changed.
    static const arb_struct* const zero = [] {
        static arb_t z;
        arb_init(z);
        return static_cast<const arb_struct*>(z);
    }();
    return arb_poly_length(series) == 0 ? zero : arb_poly_get_coeff_ptr(series, 0);
}

// A series that does not depend on x: a constant.
bool IsConstant(const arb_poly_t series) { return arb_poly_length(series) <= 1; }

// Nowhere outranks Unknown: one operation that fails on the whole ball settles the matter,
// whatever the others say.
Definedness Worse(Definedness a, Definedness b) {
    if (a == Definedness::Nowhere || b == Definedness::Nowhere) return Definedness::Nowhere;
    if (a == Definedness::Unknown || b == Definedness::Unknown) return Definedness::Unknown;
    return Definedness::Everywhere;
}

// The value of an operation that some x of the ball may not have.
Definedness Unknown(arb_poly_t result, slong length) {
    // Every coefficient becomes indeterminate, so that later steps cannot draw a definite value
    // from it.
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

// Whether a value may lie beyond extended precision, where the evaluator
// overflows and has no value.
bool BeyondExtended(const arb_struct* value) { return MayReach(value, 16383); }

// b^e where the domain rules hold: the evaluator's power rule over balls.
// With `extended`, what the evaluator's extended precision cannot hold on
// the way decides nothing.
Definedness Power(arb_poly_t result, const arb_poly_t base, const arb_poly_t exponent, slong length,
                  slong precision, bool extended) {
    const arb_struct* b = ValueOf(base);
    const arb_struct* e = ValueOf(exponent);
    if (IsConstant(exponent) && arb_is_int(e)) {
        fmpz_t whole;
        fmpz_init(whole);
        arb_get_unique_fmpz(whole, e);
        if (fmpz_bits(whole) > 31 && !arb_is_positive(b) && !arb_is_zero(b)) {
            // Beyond 2147483647 the evaluator no longer multiplies: it takes
            // e^(e ln b), which fails for a negative base.
            fmpz_clear(whole);
            return arb_is_negative(b) ? Definedness::Nowhere : Unknown(result, length);
        }
        if (fmpz_is_zero(whole)) {
            arb_poly_one(result);
        } else if (fmpz_sgn(whole) > 0) {
            arb_poly_pow_ui_trunc_binexp(result, base, fmpz_get_ui(whole), length, precision);
            if (fmpz_is_even(whole)) NonNegativeValue(result, precision);
        } else {
            fmpz_neg(whole, whole);
            ArbSeries power;
            arb_poly_pow_ui_trunc_binexp(power.get(), base, fmpz_get_ui(whole), length, precision);
            // The evaluator divides 1 by the power: where that overflows,
            // so does it.
            if (extended && BeyondExtended(ValueOf(power.get()))) {
                fmpz_clear(whole);
                return Unknown(result, length);
            }
            arb_poly_inv_series(result, power.get(), length, precision);
        }
        fmpz_clear(whole);
        return Definedness::Everywhere;
    }
    if (arb_is_positive(b)) {
        if (extended && arb_contains_int(e) && !arb_is_nonnegative(e)) {
            // The evaluator's rounding may make the exponent whole; it then
            // divides 1 by b^|e|, which may overflow on the way.
            arb_t way;
            arb_init(way);
            arb_log(way, b, precision);
            arb_abs(way, way);
            arb_t magnitude;
            arb_init(magnitude);
            arb_abs(magnitude, e);
            arb_mul(way, way, magnitude, precision);
            arb_exp(way, way, precision);
            const bool overflows = BeyondExtended(way);
            arb_clear(magnitude);
            arb_clear(way);
            if (overflows) return Unknown(result, length);
        }
        PowerOfPositive(result, base, exponent, length, precision);
        return Definedness::Everywhere;
    }
    if (arb_is_zero(b)) {
        ZeroPower(result, base, length);
        return Definedness::Everywhere;
    }
    return Unknown(result, length);
}

// The domain rules over balls: what every x of the ball gives, where they
// all agree.
struct BallJudge {
    using Truth = grid_domain::Truth;
    Truth Holds(grid_domain::Need need, const arb_poly_struct* series) const {
        const arb_struct* v = ValueOf(series);
        switch (need) {
            case grid_domain::Need::NonZero:
                if (arb_is_zero(v)) return Truth::No;
                return arb_contains_zero(v) ? Truth::Maybe : Truth::Yes;
            case grid_domain::Need::Positive:
                if (arb_is_positive(v)) return Truth::Yes;
                return arb_is_nonpositive(v) ? Truth::No : Truth::Maybe;
            case grid_domain::Need::NonNegative:
                if (arb_is_nonnegative(v)) return Truth::Yes;
                return arb_is_negative(v) ? Truth::No : Truth::Maybe;
            case grid_domain::Need::NotOne:
                if (arb_is_one(v)) return Truth::No;
                return arb_contains_si(v, 1) ? Truth::Maybe : Truth::Yes;
        }
        return Truth::Maybe;
    }
    // Whole all through only where the exponent does not depend on x.
    Truth Whole(const arb_poly_struct* series) const {
        const arb_struct* v = ValueOf(series);
        if (IsConstant(series) && arb_is_int(v)) return Truth::Yes;
        return arb_contains_int(v) ? Truth::Maybe : Truth::No;
    }
    Truth Positive(const arb_poly_struct* series) const { return Holds(grid_domain::Need::Positive, series); }
};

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
        AddRoundingError(&constant, -63);
    }
    constants_.push_back(constant);
    return Operand{Operand::Source::Constant, 0, static_cast<std::uint32_t>(constants_.size() - 1)};
}

GridSeries::GridSeries(const ExpressionGrid& grid, char decimal_separator, Carry carry) : carry_(carry) {
    // A grid that cannot be read throws from here, where no destructor will
    // free the constants read so far.
    try {
        Read(grid, decimal_separator);
    } catch (...) {
        for (arb_struct& constant : constants_) arb_clear(&constant);
        throw;
    }
}

void GridSeries::Read(const ExpressionGrid& grid, char decimal_separator) {
    const GridProgram program(grid);
    for (const GridProgram::Level& read : program.Levels()) {
        if (read.incomplete) throw IncompleteFunctionError();
        Level level{read.number, {}, {}};
        for (const GridProgram::Operand& operand : program.Operands(read)) {
            using Source = GridProgram::Operand::Source;
            switch (operand.source) {
                case Source::Token:
                    level.operands.push_back(Constant(*operand.token, decimal_separator));
                    break;
                case Source::X: level.operands.push_back(Operand{Operand::Source::X, 0, 0}); break;
                case Source::Pi: level.operands.push_back(Operand{Operand::Source::Pi, 0, 0}); break;
                case Source::Euler: level.operands.push_back(Operand{Operand::Source::Euler, 0, 0}); break;
                case Source::Level:
                    level.operands.push_back(Operand{Operand::Source::Level, operand.level, 0});
                    break;
            }
        }
        for (const GridProgram::Step& step : program.Steps(read)) {
            AddConditions(step.op, level, step.right);
            ++step_count_;
            level.steps.push_back(Step{step.op, step.left, step.right, step.branch});
        }
        levels_.push_back(std::move(level));
    }
    if (!program.EndsInLevelZero()) throw ConversionError(GridProgram::EmptyText());
}

// The conditions follow the domain rules, with what the exponent already
// settles left out; the tangent adds its cosine, where the evaluator has no
// rule but the function a pole.
void GridSeries::AddConditions(Op op, const Level& level, std::uint8_t right) {
    using Rule = Condition::Rule;
    using grid_domain::Need;
    using grid_domain::Unless;
    const auto add = [this, &level, op](bool left, bool cosine, Rule rule, bool fails, bool zero_allowed) {
        const auto step = static_cast<std::uint16_t>(level.steps.size());
        for (Condition& same : conditions_) {
            // A nonzero and a nonnegative operand: a positive one.
            if (same.level == levels_.size() && same.step == step && same.left == left && !same.cosine) {
                same.rule = Rule::Positive;
                same.zero_allowed = same.zero_allowed && zero_allowed;
                return;
            }
        }
        conditions_.push_back(Condition{static_cast<std::uint16_t>(levels_.size()), step, left, cosine, rule,
                                        fails, zero_allowed, op == Op::Divide});
    };
    const Operand& exponent = level.operands[right];
    for (const grid_domain::Rule& rule : grid_domain::kRules) {
        // A base of 1 is a single place that no sign of an operand shows.
        if (rule.op != op || rule.need == Need::NotOne) continue;
        bool fails = true;
        if (rule.unless != Unless::Never) {
            if (exponent.source == Operand::Source::Constant) {
                const arb_struct* e = &constants_[exponent.constant];
                if (rule.unless == Unless::RightWhole && arb_is_int(e)) continue;
                if (rule.unless == Unless::RightPositive && arb_is_positive(e)) continue;
            } else {
                // Where the exponent may be whole or positive, f need not fail.
                fails = false;
            }
        }
        add(rule.on_left, false, rule.need == Need::NonZero ? Rule::NonZero : Rule::Positive, fails,
            rule.need == Need::NonNegative);
    }
    if (op == Op::Tan) add(false, true, Rule::NonZero, true, false);
}

GridSeries::~GridSeries() {
    for (arb_struct& constant : constants_) arb_clear(&constant);
}

Definedness GridSeries::Apply(const Step& step, arb_poly_t left, const arb_poly_t right, slong length,
                              slong precision) const {
    const arb_struct* r = ValueOf(right);
    const Op op = step.op;
    switch (grid_domain::InDomain(op, static_cast<const arb_poly_struct*>(left), right, BallJudge{})) {
        case grid_domain::Truth::No: return Definedness::Nowhere;
        case grid_domain::Truth::Maybe: return Unknown(left, length);
        case grid_domain::Truth::Yes: break;
    }
    switch (op) {
        case Op::Plus: arb_poly_add(left, left, right, precision); break;
        case Op::Minus: arb_poly_sub(left, left, right, precision); break;
        case Op::None: break;
        case Op::Times: arb_poly_mullow(left, left, right, length, precision); break;
        case Op::Divide: arb_poly_div_series(left, left, right, length, precision); break;
        case Op::Power: {
            ArbSeries result;
            const Definedness definedness =
                Power(result.get(), left, right, length, precision, carry_ == Carry::NumberText);
            arb_poly_swap(left, result.get());
            return definedness;
        }
        case Op::Root: {
            // The degree 0 fails as a division by zero.
            const arb_struct* degree = ValueOf(left);
            if (arb_is_zero(degree)) return Definedness::Nowhere;
            if (arb_contains_zero(degree)) return Unknown(left, length);
            ArbSeries exponent;
            arb_poly_inv_series(exponent.get(), left, length, precision);
            // The root is the radicand to the power 1 / degree, by the power
            // rule: the root of 0 of a negative degree fails.
            switch (grid_domain::InDomain(Op::Power, right,
                                          static_cast<const arb_poly_struct*>(exponent.get()), BallJudge{})) {
                case grid_domain::Truth::No: return Definedness::Nowhere;
                case grid_domain::Truth::Maybe: return Unknown(left, length);
                case grid_domain::Truth::Yes: break;
            }
            ArbSeries result;
            const Definedness definedness =
                Power(result.get(), right, exponent.get(), length, precision, carry_ == Carry::NumberText);
            arb_poly_swap(left, result.get());
            return definedness;
        }
        case Op::Log: {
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
        case Op::Ln: arb_poly_log_series(left, right, length, precision); break;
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

bool GridSeries::AsCarried(arb_poly_t value) const {
    if (carry_ == Carry::Exact || arb_poly_length(value) == 0) return true;
    arb_struct* v = value->coeffs;
    if (arb_is_exact(v) && arb_is_int(v) && arf_cmpabs_2exp_si(arb_midref(v), 49) < 0) return true;
    if (BeyondExtended(v)) return false;
    // Half a unit in the 15th digit is at most 5E-15 of the value, under
    // 2^-47; twice that leaves room for extended precision and the
    // operation itself; and a value near the end of extended precision
    // loses its last bits outright.
    AddRoundingError(v, -46, -16380);
    return true;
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
            if (operand.source != Operand::Source::Level && !AsCarried(slot)) return Unknown(out, length);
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
            if (!AsCarried(slots[step.left].get())) return Unknown(out, length);
        }
        arb_poly_swap(results[level.number].get(), slots.front().get());
    }
    arb_poly_swap(out, results[0].get());
    arb_poly_truncate(out, length);
    return definedness;
}

}  // namespace kurvolat
