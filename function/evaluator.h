#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "function/expression_grid.h"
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
// f(x) is computed level by level from 20 down to 0, each level in three
// passes ("^", "rx", "log", "sin", "cos", "tan"; then "*", "/"; then "+",
// "-") from left to right, every intermediate value rounded to number text.
// An operand outside an operation's domain makes the whole call return 0.
// Throws ConversionError, DivisionByZeroError, OverflowError,
// InvalidOperationError and IncompleteFunctionError, each at the moment the
// operation or level that raises it is reached, as reading the tokens at
// each call would.
class CompiledFunction {
public:
    // Reads grid.Tokens only; never throws for what they hold.
    CompiledFunction(const ExpressionGrid& grid, char decimal_separator);

    double Evaluate(double x) const;

private:
    // Where one operand of a level comes from.
    struct Operand {
        enum class Source : std::uint8_t { Value, Text, X, Level };
        Source source;
        std::uint8_t level;  // for Level: the level whose value it is
        std::uint32_t text;  // for Text: the index into texts_
        long double value;   // for Value
    };
    // The operation of one operator on the operands `left` and `right` of its
    // level, counted from 0; its result replaces `left`.
    struct Step {
        std::uint8_t op;  // which of the ten operators
        std::uint8_t left;
        std::uint8_t right;
    };
    struct Level {
        std::uint8_t number;
        bool incomplete;  // an even token count: the call fails on reaching it
        std::uint16_t first_operand;
        std::uint16_t operand_count;
        std::uint16_t first_step;
        std::uint16_t step_count;
    };

    Operand FromText(const std::string& token);
    Operand Substitute(const ExpressionGrid& grid, int level, int slot, const Operand& first);

    // A used level holds at most 49 tokens: 25 operands and 24 operators.
    static constexpr int kMaxOperands = (ExpressionGrid::kSlots + 1) / 2;

    char separator_;
    bool uses_x_ = false;
    // Fixed arrays, so that reading a grid allocates nothing but the texts
    // that are not number text; only their first *_count_ entries are
    // written, and only those are read.
    int level_count_ = 0;  // the used levels, in the order they are reduced
    std::array<Level, ExpressionGrid::kLevels> levels_;
    int operand_count_ = 0;
    std::array<Operand, std::size_t{ExpressionGrid::kLevels} * kMaxOperands> operands_;
    int step_count_ = 0;
    std::array<Step, std::size_t{ExpressionGrid::kLevels} * (kMaxOperands - 1)> steps_;
    std::vector<std::string> texts_;
};

// f(x) of the function held in `grid` as it is now: CompiledFunction for a
// single call. Reads only grid.Tokens and never changes the grid.
double Evaluate(const ExpressionGrid& grid, double x, char decimal_separator);

}  // namespace kurvolat
