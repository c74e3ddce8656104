#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>

#include "platform/raster_canvas.h"
#include "tests/offscreen_gui.h"

namespace kurvolat {
namespace {

// A line across the image from (x0, y0) to (x1, y1), over and over.
void RunLine(benchmark::State& state, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    EnsureGuiApplication();
    RasterCanvas canvas(RasterCanvas::PlotFont());
    for (auto _ : state) {
        canvas.MoveTo(x0, y0);
        canvas.LineTo(x1, y1);
    }
}

// From corner to corner inside the image.
void BM_LineInside(benchmark::State& state) { RunLine(state, 0, 0, 1013, 813); }

// The same crossing, its ends a billion billion pixels away.
void BM_LineFromFarOff(benchmark::State& state) {
    constexpr std::int64_t kFar = 1'000'000'000'000'000'000;
    RunLine(state, -kFar, -kFar / 1013 * 813, kFar, kFar / 1013 * 813);
}

// A line that passes the image by, across the whole 64-bit range.
void BM_LinePassingBy(benchmark::State& state) {
    RunLine(state, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
            std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

void BM_TextOut(benchmark::State& state) {
    EnsureGuiApplication();
    RasterCanvas canvas(RasterCanvas::PlotFont());
    for (auto _ : state) canvas.TextOut(475, 415, "-9.5");
}

BENCHMARK(BM_LineInside);
BENCHMARK(BM_LineFromFarOff);
BENCHMARK(BM_LinePassingBy);
BENCHMARK(BM_TextOut);

}  // namespace
}  // namespace kurvolat
