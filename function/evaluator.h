#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "function/expression_grid.h"
#include "function/grid_program.h"
#include "function/grid_tokens.h"
#include "numbers/errors.h"

namespace kurvolat {

// An entry that ends in an operator or a function key cannot be evaluated.
class IncompleteFunctionError : public Error {
public:
    IncompleteFunctionError() : Error("Bitte Funktion vervollständigen!") {}
};

// The function held in a grid, with its tokens read once: each used level's
// operands as values, or as the text that fails when an operation reads it,
// and its operations in the order in which the passes apply them. A call
// then only computes, so a redraw pass reads the grid once, not once for
// every column. It keeps nothing of the grid itself: once the grid changes,
// a new CompiledFunction is needed.
//
// f(x) is computed as the grid's GridProgram reads it: level by level from
// 20 down to 0, each level's operations in the order of its three passes,
// every intermediate value rounded to number text. An operand outside an
// operation's domain (grid_domain::kRules) makes the whole call return 0.
// Throws ConversionError, DivisionByZeroError, OverflowError,
// InvalidOperationError and IncompleteFunctionError, each at the moment the
// operation or level that raises it is reached, as reading the tokens at
// each call would.
class CompiledFunction {
public:
    // Reads grid.Tokens only; never throws for what they hold.
    CompiledFunction(const ExpressionGrid& grid, char decimal_separator);

    double Evaluate(double x) const;
    // Evaluate, but nothing where an operand lies outside an operation's
    // domain (a division by 0 among them), where Evaluate gives its 0.
    std::optional<double> EvaluateDefined(double x) const;

private:
    // An operand as a call reads it: its value, or the text that is not
    // number text and fails when an operation reads it. Trivial, so that a
    // call's operands are copied and never filled in advance.
    struct Value {
        long double value;
        const std::string* failing;  // null for a value
    };
    // Where one operand of a level comes from.
    struct Operand {
        enum class Source : std::uint8_t { Value, Text, X, Level };
        Source source;
        std::uint8_t level;  // for Level: the level whose value it is
        std::uint32_t text;  // for Text: the index into texts_
        long double value;   // for Value
    };
    // An operand that is not a number known when the grid is read: filled in
    // at every call.
    struct Patch {
        std::uint8_t slot;
        Operand::Source source;
        std::uint8_t level;
        std::uint32_t text;
    };
    // The operation of one operator on the operands `left` and `right` of its
    // level, counted from 0; its result replaces `left`. A power with a whole
    // number typed as its exponent keeps that exponent.
    struct Step {
        grid_tokens::Operation op;
        std::uint8_t left;
        std::uint8_t right;
        std::int8_t branch;  // GridProgram::Step::branch
        bool whole_exponent;
        std::int32_t exponent;
    };
    struct Level {
        std::uint8_t number;
        bool incomplete;  // an even token count: the call fails on reaching it
        std::uint16_t first_operand;
        std::uint16_t operand_count;
        std::uint16_t first_patch;
        std::uint16_t patch_count;
        std::uint16_t first_step;
        std::uint16_t step_count;
    };

    Operand FromText(const std::string& token);
    Operand OperandOf(const GridProgram::Operand& operand);
    static long double Read(const Value& operand);
    static bool Apply(const Step& step, const Value& left_slot, const Value& right_slot, long double& value);
    // f(x); `defined` becomes false where a domain failure gives the 0.
    double Compute(double x, bool& defined) const;

    static constexpr int kMaxOperands = GridProgram::kMaxOperands;
    static constexpr std::size_t kMaxAllOperands = GridProgram::kMaxAllOperands;

    char separator_;
    bool uses_x_ = false;
    // Fixed arrays, so that reading a grid allocates nothing but the texts
    // that are not number text; only their first *_count_ entries are
    // written, and only those are read.
    int level_count_ = 0;  // the used levels, in the order they are reduced
    std::array<Level, ExpressionGrid::kLevels> levels_;
    int operand_count_ = 0;
    // The operands of each level as a call starts from them: the numbers
    // known when the grid is read, and a place for each patch.
    std::array<Value, kMaxAllOperands> operands_;
    int patch_count_ = 0;
    std::array<Patch, kMaxAllOperands> patches_;
    int step_count_ = 0;
    std::array<Step, GridProgram::kMaxAllSteps> steps_;
    std::vector<std::string> texts_;
};

// f(x) of the function held in `grid` as it is now: CompiledFunction for a
// single call. Reads only grid.Tokens and never changes the grid.
double Evaluate(const ExpressionGrid& grid, double x, char decimal_separator);

}  // namespace kurvolat
