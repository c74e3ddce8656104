#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "function/evaluator.h"
#include "function/expression_grid.h"
#include "plot/plot_export.h"
#include "plot/plot_inputs.h"
#include "tests/offscreen_gui.h"

namespace kurvolat {
namespace {

ExpressionGrid GridOf(std::initializer_list<std::string_view> tokens) {
    ExpressionGrid grid;
    for (const std::string_view token : tokens) grid.AppendToken(token);
    grid.OperandComplete = true;
    return grid;
}

// "4 Quadranten", both scales 1, captions, the keypad's function joined: a
// full pass of frame and 971 columns.
class CurveInputs final : public PlotInputs {
public:
    explicit CurveInputs(const ExpressionGrid& grid) : grid_(grid) {}

    int LayoutIndex() const override { return 3; }
    std::string XCaption() const override { return "x"; }
    std::string YCaption() const override { return "f(x)"; }
    std::string XScaleText() const override { return "1"; }
    std::string YScaleText() const override { return "1"; }
    bool TableChosen() const override { return false; }
    bool FunctionChosen() const override { return true; }
    bool JoinPoints() const override { return true; }
    std::string TableEntry(int, int) const override { return {}; }
    double Funktion(double x) const override { return Evaluate(grid_, x, '.'); }
    char DecimalSeparator() const override { return '.'; }

private:
    const ExpressionGrid& grid_;
};

// f(x) = 3 sin x: the curve of the README's screenshot.
void BM_PassToSvg(benchmark::State& state) {
    EnsureGuiApplication();
    const ExpressionGrid grid = GridOf({"3", "*", "sin", "x"});
    const CurveInputs inputs(grid);
    const PlotExport plot_export(inputs, DescribePlot(inputs, "f(x)=3*sin(x)", "4 Quadranten"));
    for (auto _ : state) benchmark::DoNotOptimize(plot_export.Svg());
}
BENCHMARK(BM_PassToSvg)->Unit(benchmark::kMillisecond);

void BM_PassToPdf(benchmark::State& state) {
    EnsureGuiApplication();
    const ExpressionGrid grid = GridOf({"3", "*", "sin", "x"});
    const CurveInputs inputs(grid);
    const PlotExport plot_export(inputs, DescribePlot(inputs, "f(x)=3*sin(x)", "4 Quadranten"));
    for (auto _ : state) benchmark::DoNotOptimize(plot_export.Pdf());
}
BENCHMARK(BM_PassToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kurvolat
