#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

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

// The longest kind of input: a full level beside a function whose zeros
// pile up at 0, so that the analysis spends all of its budget.
void BM_LongestInput(benchmark::State& state) {
    std::vector<std::string> tokens{"1", "sin", "a"};
    while (tokens.size() + 4 <= static_cast<std::size_t>(ExpressionGrid::kSlots)) {
        for (const char* token : {"+", "x", "*", "x"}) tokens.emplace_back(token);
    }
    const CurveCase longest{"LongestInput", {tokens, {"1", "/", "x"}}, -1, 1, {}, {}, {}, {}, {}, {}};
    Analyze(state, longest);
}
BENCHMARK(BM_LongestInput)->Unit(benchmark::kMillisecond);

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
