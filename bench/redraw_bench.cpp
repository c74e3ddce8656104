#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include <QImage>
#include <QPainter>

#include "bench/curve_inputs.h"
#include "platform/painter_canvas.h"
#include "platform/raster_canvas.h"
#include "platform/tee_canvas.h"
#include "plot/graph.h"
#include "tests/offscreen_gui.h"

namespace kurvolat {
namespace {

void RunPasses(benchmark::State& state, const PlotInputs& inputs) {
    EnsureGuiApplication();
    RasterCanvas canvas(RasterCanvas::PlotFont());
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

// The full pass as a window scaled to fit a 1366 x 768 screen draws it: the
// raster and, through the painter, the picture at 768 / 832 of its size.
void BM_FullPassScaledView(benchmark::State& state) {
    EnsureGuiApplication();
    const ExpressionGrid grid = GridOf({"x", "^", "2", "-", "3", "*", "x", "+", "1", "sin", "x", "/", "2"});
    const CurveInputs inputs(grid, true);
    constexpr double kScale = 768.0 / 832;
    RasterCanvas canvas(RasterCanvas::PlotFont());
    QImage picture(937, 752, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QFont font = RasterCanvas::PlotFont();
    font.setStyleStrategy(QFont::PreferDefault);
    for (auto _ : state) {
        QPainter painter(&picture);
        painter.scale(kScale, kScale);
        painter.setRenderHint(QPainter::TextAntialiasing);
        PainterCanvas scaled(painter, font);
        TeeCanvas both(canvas, scaled);
        RedrawPass(both, inputs);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

// The longest entry the keypad takes: levels 0 to 19 of 49 tokens each,
// every operand but the letter of the next level a number of 5 000 digits,
// "+" and "-" by turns, and x in level 19.
ExpressionGrid LongGrid() {
    std::string number = "0.";
    for (int digit = 0; digit < 5000; ++digit) number += static_cast<char>('1' + digit % 9);
    const std::string plus = "+";
    const std::string minus = "-";
    ExpressionGrid grid;
    for (int level = 0; level < 20; ++level) {
        auto& row = grid.Tokens[static_cast<std::size_t>(level)];
        row[1] = level < 19 ? std::string(1, ExpressionGrid::LevelLetter(level + 1)) : std::string("x");
        for (std::size_t slot = 2; slot <= 49; ++slot) {
            if (slot % 2 == 1) {
                row[slot] = number;
            } else {
                row[slot] = slot % 4 == 0 ? minus : plus;
            }
        }
    }
    grid.OperandComplete = true;
    return grid;
}

// A pass over the long entry, its grid read once before.
void BM_LongEntryPass(benchmark::State& state) {
    const ExpressionGrid grid = LongGrid();
    RunPasses(state, CurveInputs(grid, true));
}

// The first pass after a key changed the long entry: the grid read, then
// the pass.
void BM_LongEntryReadAndPass(benchmark::State& state) {
    EnsureGuiApplication();
    const ExpressionGrid grid = LongGrid();
    RasterCanvas canvas(RasterCanvas::PlotFont());
    for (auto _ : state) {
        const CurveInputs inputs(grid, true);
        RedrawPass(canvas, inputs);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}

BENCHMARK(BM_FrameOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAndCurveOfX)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullPassScaledView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongEntryPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongEntryReadAndPass)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kurvolat
