#pragma once

// The plot settings the pass benchmarks share: a grid typed token by token,
// and the settings of a curve in "4 Quadranten" with the grid read once, as
// the keypad window keeps it until a key changes it.

#include <initializer_list>
#include <string>
#include <string_view>

#include "function/evaluator.h"
#include "function/expression_grid.h"
#include "plot/plot_inputs.h"

namespace kurvolat {

inline ExpressionGrid GridOf(std::initializer_list<std::string_view> tokens) {
    ExpressionGrid grid;
    for (const std::string_view token : tokens) grid.AppendToken(token);
    grid.OperandComplete = true;
    return grid;
}

// "4 Quadranten", both scales 1, the keypad's function joined; the grid is
// read once, as the keypad window keeps it until a key changes it.
class CurveInputs final : public PlotInputs {
public:
    CurveInputs(const ExpressionGrid& grid, bool curve) : function_(grid, '.'), curve_(curve) {}

    int LayoutIndex() const override { return 3; }
    std::string XCaption() const override { return "x"; }
    std::string YCaption() const override { return "f(x)"; }
    std::string XScaleText() const override { return "1"; }
    std::string YScaleText() const override { return "1"; }
    bool TableChosen() const override { return !curve_; }
    bool FunctionChosen() const override { return curve_; }
    bool JoinPoints() const override { return true; }
    std::string TableEntry(int, int) const override { return {}; }
    double Funktion(double x) const override { return function_.Evaluate(x); }
    char DecimalSeparator() const override { return '.'; }

private:
    CompiledFunction function_;
    bool curve_;
};

}  // namespace kurvolat
