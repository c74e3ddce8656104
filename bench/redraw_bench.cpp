#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "function/evaluator.h"
#include "function/expression_grid.h"
#include "platform/raster_canvas.h"
#include "plot/graph.h"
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

// "4 Quadranten", both scales 1, the keypad's function joined.
class CurveInputs final : public PlotInputs {
public:
    CurveInputs(const ExpressionGrid& grid, bool curve) : grid_(grid), curve_(curve) {}

    int LayoutIndex() const override { return 3; }
    std::string XCaption() const override { return "x"; }
    std::string YCaption() const override { return "f(x)"; }
    std::string XScaleText() const override { return "1"; }
    std::string YScaleText() const override { return "1"; }
    bool TableChosen() const override { return !curve_; }
    bool FunctionChosen() const override { return curve_; }
    bool JoinPoints() const override { return true; }
    std::string TableEntry(int, int) const override { return {}; }
    double Funktion(double x) const override { return Evaluate(grid_, x, '.'); }
    char DecimalSeparator() const override { return '.'; }

private:
    const ExpressionGrid& grid_;
    bool curve_;
};

void RunPasses(benchmark::State& state, const PlotInputs& inputs) {
    EnsureGuiApplication();
    RasterCanvas canvas(RasterCanvas::WindowFont());
    for (auto _ : state) {
        RedrawPass(canvas, inputs);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}

// The frame alone: an empty value table.
void BM_FrameOnly(benchmark::State& state) {
    const ExpressionGrid grid = GridOf({"x"});
    RunPasses(state, CurveInputs(grid, false));
}

// Frame and the joined curve of f(x) = x: the drawing without much evaluating.
void BM_FrameAndCurveOfX(benchmark::State& state) {
    const ExpressionGrid grid = GridOf({"x"});
    RunPasses(state, CurveInputs(grid, true));
}

// Frame and the joined curve of x ^ 2 - 3 * x + 1 sin x / 2.
void BM_FullPass(benchmark::State& state) {
    const ExpressionGrid grid = GridOf({"x", "^", "2", "-", "3", "*", "x", "+", "1", "sin", "x", "/", "2"});
    RunPasses(state, CurveInputs(grid, true));
}

BENCHMARK(BM_FrameOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAndCurveOfX)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kurvolat
