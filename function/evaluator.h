#pragma once

#include "function/expression_grid.h"
#include "numbers/errors.h"

namespace kurvolat {

// An entry that ends in an operator or a function key cannot be evaluated.
class IncompleteFunctionError : public Error {
public:
    IncompleteFunctionError() : Error("Bitte Funktion vervollständigen!") {}
};

// f(x) of the function held in `grid`: the levels from 20 down to 0, each in
// three passes ("^", "rx", "log", "sin", "cos", "tan"; then "*", "/"; then
// "+", "-") from left to right, every intermediate value rounded to number
// text. An operand outside an operation's domain makes the whole call return
// 0. Throws ConversionError, DivisionByZeroError, OverflowError,
// InvalidOperationError and IncompleteFunctionError. Reads only
// grid.Tokens, keeps nothing between calls and never changes the grid.
double Evaluate(const ExpressionGrid& grid, double x, char decimal_separator);

}  // namespace kurvolat
