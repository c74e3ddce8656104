#include <benchmark/benchmark.h>

#include <string>

#include "analysis/curve_analysis.h"
#include "function/expression_grid.h"
#include "tests/curve_analysis_cases.h"
#include "tests/levels_grid.h"

namespace kurvolat {
namespace {

// The whole analysis of one function of the test table over its range; each
// should take at most 200 ms. The budget counts evaluations, so a function
// that spends all of it shows the longest any input takes (at most 2 s).
void Analyze(benchmark::State& state, const CurveCase& c) {
    const ExpressionGrid grid = GridOfLevels(c.levels);
    long work = 0;
    for (auto _ : state) {
        const CurveAnalysis analysis = AnalyzeCurve(grid, c.from, c.to, '.');
        work = analysis.work;
        benchmark::DoNotOptimize(analysis);
    }
    state.counters["work"] = static_cast<double>(work);
}

const bool kRegistered = [] {
    for (const CurveCase& c : kCurveCases) {
        benchmark::RegisterBenchmark((std::string("BM_") + c.name).c_str(), [&c](benchmark::State& state) {
            Analyze(state, c);
        })->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace kurvolat
