/*
 * Times writing the same curve as SVG and as PDF. Both benchmarks prepare identical inputs and
 * descriptions outside the timed loop, so the two results can be compared directly.
 */
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "bench/curve_inputs.h"
#include "plot/plot_export.h"
#include "tests/offscreen_gui.h"

namespace kurvolat {
namespace {

// f(x) = 3 sin x: the curve of the README's screenshot.
void BM_PassToSvg(benchmark::State& state) {
    // Text in the pictures needs the fonts of a QGuiApplication, so this comes first.
    EnsureGuiApplication();
    const ExpressionGrid grid = GridOf({"3", "*", "sin", "x"});
    // true chooses the function rather than the table of points.
    const CurveInputs inputs(grid, true);
    const PlotExport plot_export(inputs, DescribePlot(inputs, "f(x)=3*sin(x)", "4 Quadranten"));
    for (auto _ : state) benchmark::DoNotOptimize(plot_export.Svg());
}
BENCHMARK(BM_PassToSvg)->Unit(benchmark::kMillisecond);

void BM_PassToPdf(benchmark::State& state) {
    EnsureGuiApplication();
    const ExpressionGrid grid = GridOf({"3", "*", "sin", "x"});
    const CurveInputs inputs(grid, true);
    const PlotExport plot_export(inputs, DescribePlot(inputs, "f(x)=3*sin(x)", "4 Quadranten"));
    // Each iteration produces the whole document again from the same PlotExport.
    for (auto _ : state) benchmark::DoNotOptimize(plot_export.Pdf());
}
BENCHMARK(BM_PassToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kurvolat
