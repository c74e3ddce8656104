#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "function/expression_grid.h"
#include "function/grid_tokens.h"

namespace kurvolat {

// What a grid computes, read once: the used levels in the order they are
// reduced (20 down to 0), each level's operands as its slots are
// substituted, and its operations in the order the three passes apply them.
// The evaluator and the curve analysis both walk this one reading, each in
// its own arithmetic, so that they cannot come to study different
// functions; the domain rules below are theirs alike.
//
// It points into the grid's tokens: the grid must outlive it and stay
// unchanged while it is read.
class GridProgram {
public:
    struct Operand {
        // A token that is neither x, a constant nor a used level: number
        // text, or a text that fails when an operation reads it.
        enum class Source : std::uint8_t { Token, X, Pi, Euler, Level };
        Source source;
        std::uint8_t level;        // for Level: the level whose value it is
        const std::string* token;  // for Token
    };
    // One operator applied to the operands `left` and `right` of its level,
    // counted from 0; its result takes the place of `left`.
    struct Step {
        grid_tokens::Operation op;
        std::uint8_t left;
        std::uint8_t right;
        // For |u|: 1 where u itself stands in its place, -1 where -u does,
        // 0 for |u| (see grid_tokens::kAbsAsArgument).
        std::int8_t branch;
    };
    struct Level {
        std::uint8_t number;
        // An even token count: the function is incomplete, and nothing after
        // this level is read.
        bool incomplete;
        std::uint16_t first_operand;
        std::uint16_t operand_count;
        std::uint16_t first_step;
        std::uint16_t step_count;
    };

    // Reads grid.Tokens only; never throws.
    explicit GridProgram(const ExpressionGrid& grid);
    GridProgram(const GridProgram&) = delete;
    GridProgram& operator=(const GridProgram&) = delete;

    std::span<const Level> Levels() const noexcept {
        return {levels_.data(), static_cast<std::size_t>(level_count_)};
    }
    std::span<const Operand> Operands(const Level& level) const noexcept {
        return {operands_.data() + level.first_operand, level.operand_count};
    }
    std::span<const Step> Steps(const Level& level) const noexcept {
        return {steps_.data() + level.first_step, level.step_count};
    }
    // Whether level 0 is reduced last, so that it gives f; otherwise f is
    // level 0's empty slot 1, a text that is no number.
    bool EndsInLevelZero() const noexcept {
        return level_count_ > 0 && levels_[static_cast<std::size_t>(level_count_) - 1].number == 0;
    }
    // The empty text an unused level stands for.
    static const std::string& EmptyText();

    // A used level holds at most 49 tokens: 25 operands and 24 operators.
    static constexpr int kMaxOperands = (ExpressionGrid::kSlots + 1) / 2;
    static constexpr std::size_t kMaxAllOperands = std::size_t{ExpressionGrid::kLevels} * kMaxOperands;
    static constexpr std::size_t kMaxAllSteps = std::size_t{ExpressionGrid::kLevels} * (kMaxOperands - 1);

private:
    Operand Substitute(const ExpressionGrid& grid, int level, int slot, const Operand& first) const;

    int level_count_ = 0;
    // Only the first entries are written and read: filling the arrays in
    // advance would cost more than reading a small grid.
    std::array<Level, ExpressionGrid::kLevels> levels_;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::array<Operand, kMaxAllOperands> operands_;      // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::array<Step, kMaxAllSteps> steps_;               // NOLINT(cppcoreguidelines-pro-type-member-init)
};

// The domain of each operation, once for every arithmetic that walks a
// grid: an operand outside it makes f undefined at that x.
namespace grid_domain {

// An answer of an arithmetic that may not know: a ball of x can hold
// places on both sides of a rule.
enum class Truth : std::uint8_t { No, Yes, Maybe };

inline constexpr Truth And(Truth a, Truth b) noexcept {
    if (a == Truth::No || b == Truth::No) return Truth::No;
    return a == Truth::Maybe || b == Truth::Maybe ? Truth::Maybe : Truth::Yes;
}
inline constexpr Truth Or(Truth a, Truth b) noexcept {
    if (a == Truth::Yes || b == Truth::Yes) return Truth::Yes;
    return a == Truth::Maybe || b == Truth::Maybe ? Truth::Maybe : Truth::No;
}

// What an operand must be.
enum class Need : std::uint8_t { NonZero, Positive, NonNegative, NotOne };
// When a rule need not hold: never, or where the right operand (the
// exponent) is a whole number, or positive.
enum class Unless : std::uint8_t { Never, RightWhole, RightPositive };

struct Rule {
    grid_tokens::Operation op;
    bool on_left;
    Need need;
    Unless unless;
};

// "^": (left >= 0 or right whole) and (left != 0 or right > 0); "rx": the
// radicand right >= 0, the degree is not tested; "log": base left > 0 and
// != 1, argument right > 0; "ln": right > 0; "/": right != 0. The sine,
// cosine, tangent, e^u and |u| hold everywhere.
inline constexpr std::array<Rule, 8> kRules{{
    {grid_tokens::Operation::Power, true, Need::NonNegative, Unless::RightWhole},
    {grid_tokens::Operation::Power, true, Need::NonZero, Unless::RightPositive},
    {grid_tokens::Operation::Root, false, Need::NonNegative, Unless::Never},
    {grid_tokens::Operation::Log, true, Need::Positive, Unless::Never},
    {grid_tokens::Operation::Log, true, Need::NotOne, Unless::Never},
    {grid_tokens::Operation::Log, false, Need::Positive, Unless::Never},
    {grid_tokens::Operation::Ln, false, Need::Positive, Unless::Never},
    {grid_tokens::Operation::Divide, false, Need::NonZero, Unless::Never},
}};

// Whether any rule of `op` reads its left operand.
inline constexpr bool ReadsLeft(grid_tokens::Operation op) noexcept {
    for (const Rule& rule : kRules) {
        if (rule.op == op && rule.on_left) return true;
    }
    return false;
}

// Whether `left` and `right` lie in the domain of `op`, as `judge` knows:
// judge.Holds(need, value), judge.Whole(value) and judge.Positive(value),
// each giving a Truth. Every rule is judged, none cut short, so that the
// operands are read in the same order whatever the answer.
template <class Judge, class Value>
constexpr Truth InDomain(grid_tokens::Operation op, const Value& left, const Value& right,
                         const Judge& judge) {
    Truth all = Truth::Yes;
    for (const Rule& rule : kRules) {
        if (rule.op != op) continue;
        Truth holds = judge.Holds(rule.need, rule.on_left ? left : right);
        if (rule.unless == Unless::RightWhole) holds = Or(holds, judge.Whole(right));
        if (rule.unless == Unless::RightPositive) holds = Or(holds, judge.Positive(right));
        all = And(all, holds);
    }
    return all;
}

// The rules of one operation, for an arithmetic that knows the operation
// when it is compiled.
template <grid_tokens::Operation op>
inline constexpr auto kRulesOf = [] {
    constexpr std::size_t count = [] {
        std::size_t n = 0;
        for (const Rule& rule : kRules) n += rule.op == op ? 1 : 0;
        return n;
    }();
    std::array<Rule, count> rules{};
    std::size_t i = 0;
    for (const Rule& rule : kRules) {
        if (rule.op == op) rules[i++] = rule;
    }
    return rules;
}();

template <Rule rule, class Judge, class Value>
constexpr Truth Judged(const Value& left, const Value& right, const Judge& judge) {
    Truth holds = judge.Holds(rule.need, rule.on_left ? left : right);
    if constexpr (rule.unless == Unless::RightWhole) holds = Or(holds, judge.Whole(right));
    if constexpr (rule.unless == Unless::RightPositive) holds = Or(holds, judge.Positive(right));
    return holds;
}

template <grid_tokens::Operation op, class Judge, class Value, std::size_t... i>
constexpr Truth InDomainOf(const Value& left, const Value& right, const Judge& judge,
                           std::index_sequence<i...>) {
    Truth all = Truth::Yes;
    ((all = And(all, Judged<kRulesOf<op>[i]>(left, right, judge))), ...);
    return all;
}

// InDomain for an operation known when it is compiled: the same rules, and
// nothing left to look up at each call.
template <grid_tokens::Operation op, class Judge, class Value>
constexpr Truth InDomain(const Value& left, const Value& right, const Judge& judge) {
    return InDomainOf<op>(left, right, judge, std::make_index_sequence<kRulesOf<op>.size()>{});
}

}  // namespace grid_domain
}  // namespace kurvolat
