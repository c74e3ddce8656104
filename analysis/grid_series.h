#pragma once

#include <arb_poly.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "function/expression_grid.h"
#include "function/grid_tokens.h"

namespace kurvolat {

// Whether a function is defined on all of a ball of x, on none of it, or
// whether the ball is too wide to tell (a domain boundary or a pole may lie
// in it).
enum class Definedness : std::uint8_t { Everywhere, Nowhere, Unknown };

// The function a grid writes, as exact real operations: the grid's
// GridProgram, the one reading the evaluator walks too, with every number as
// the decimal it is typed as, Pi as π, e as Euler's number, and the domain
// rules of grid_domain. Evaluate gives its Taylor expansion over a ball
// of x with Arb, so that the derivatives come from the expansion itself,
// never from difference quotients.
class GridSeries {
public:
    static constexpr std::string_view kAbsAsArgument = grid_tokens::kAbsAsArgument;
    static constexpr std::string_view kAbsAsNegative = grid_tokens::kAbsAsNegative;

    // What a value between two operations is: the exact real number, or
    // what the evaluator carries, that number rounded to number text. The
    // second encloses the evaluator's own values (length 1 only): every
    // operand and result is widened by the rounding to 15 significant
    // digits and to extended precision, but for a whole number of at most
    // 15 digits, which the rounding keeps. Where a value may lie beyond
    // extended precision, the evaluator overflows: nothing is decided.
    enum class Carry : std::uint8_t { Exact, NumberText };

    // Throws what the evaluator throws for a grid it cannot read at all: an
    // incomplete level or a number text that is not one.
    GridSeries(const ExpressionGrid& grid, char decimal_separator, Carry carry = Carry::Exact);
    ~GridSeries();
    GridSeries(const GridSeries&) = delete;
    GridSeries& operator=(const GridSeries&) = delete;
    GridSeries(GridSeries&&) = delete;
    GridSeries& operator=(GridSeries&&) = delete;

    // f(x + t) = out[0] + out[1] t + ... + out[length - 1] t^(length - 1) for
    // every x in the ball, where the result is Everywhere.
    Definedness Evaluate(arb_poly_t out, const arb_t x, slong length, slong precision) const;

    // An operand whose sign decides where f is defined: a denominator (not
    // 0), a radicand, a logarithm's argument or base, the base of a power
    // with an exponent that is not whole (each positive), a whole negative
    // power's base (not 0), and the cosine under a tangent (not 0).
    struct Condition {
        enum class Rule : std::uint8_t { NonZero, Positive };
        std::uint16_t level;  // index into the levels in the order they are reduced
        std::uint16_t step;
        bool left;    // the step's left operand, else its right one
        bool cosine;  // the cosine of that operand
        Rule rule;
        // Where the rule fails, f fails (else it only may, such as a
        // negative base under an exponent that depends on x).
        bool fails;
        bool zero_allowed;  // the root of 0 is 0
        bool divides;       // the denominator of a division
    };
    const std::vector<Condition>& Conditions() const { return conditions_; }
    // The operations of the function, over all its levels.
    int StepCount() const { return step_count_; }
    // Whether the condition's step gives f itself: the last step of level 0.
    bool IsLastStep(const Condition& condition) const {
        return condition.level + 1U == levels_.size() && condition.step + 1U == levels_.back().steps.size();
    }
    // The series of the condition's operand at x, as Evaluate would reach it.
    Definedness EvaluateCondition(arb_poly_t out, const arb_t x, const Condition& condition, slong length,
                                  slong precision) const;

private:
    using Op = grid_tokens::Operation;
    struct Operand {
        enum class Source : std::uint8_t { Constant, X, Level, Pi, Euler };
        Source source;
        std::uint8_t level;
        std::uint32_t constant;  // index into constants_
    };
    struct Step {
        Op op;
        std::uint8_t left;
        std::uint8_t right;
        signed char branch;  // for |u|: 1 for u, -1 for -u, 0 for |u| itself
    };
    struct Level {
        std::uint8_t number;
        std::vector<Operand> operands;
        std::vector<Step> steps;
    };

    void Read(const ExpressionGrid& grid, char decimal_separator);
    Operand Constant(const std::string& token, char decimal_separator);
    void AddConditions(Op op, const Level& level, std::uint8_t right);
    Definedness Apply(const Step& step, arb_poly_t left, const arb_poly_t right, slong length,
                      slong precision) const;

    Definedness Run(arb_poly_t out, const arb_t x, const Condition* stop, slong length,
                    slong precision) const;

    // Widens a value as Carry says; false where the evaluator overflows.
    bool AsCarried(arb_poly_t value) const;

    Carry carry_;
    std::vector<Level> levels_;  // in the order they are reduced
    std::vector<Condition> conditions_;
    int step_count_ = 0;
    std::vector<arb_struct> constants_;
};

}  // namespace kurvolat
