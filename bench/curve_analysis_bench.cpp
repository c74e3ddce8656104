/*
 * Times AnalyzeCurve on functions with different kinds of roots, poles and gaps. Each benchmark
 * passes its tokens and a range of x to Analyze, which builds the grid before the timed loop, so
 * that only the analysis is measured. In the tokens, "a" and "b" stand for the parentheses given
 * as the following levels.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/curve_analysis.h"
#include "function/expression_grid.h"
#include "tests/levels_grid.h"

namespace kurvolat {
namespace {

// The whole analysis of one function over one range; each should take at
// most 200 ms.
void Analyze(benchmark::State& state, const Levels& levels, double from, double to) {
    const ExpressionGrid grid = GridOfLevels(levels);
    for (auto _ : state) benchmark::DoNotOptimize(AnalyzeCurve(grid, from, to, '.'));
}

void BM_SquareMinusTwo(benchmark::State& state) { Analyze(state, {{"x", "^", "2", "-", "2"}}, -3, 4); }
// (x - 1) * (x - 1.000001): two roots only a millionth apart.
void BM_ClosePair(benchmark::State& state) {
    Analyze(state, {{"a", "*", "b"}, {"x", "-", "1"}, {"x", "-", "1.000001"}}, -2, 3);
}
void BM_CubicMinusThreeX(benchmark::State& state) {
    Analyze(state, {{"x", "^", "3", "-", "3", "*", "x"}}, -3, 3.5);
}
// The range holds six zeros, from -2π to 3π (about 9.425); -3π lies just outside -9.4.
void BM_Sine(benchmark::State& state) { Analyze(state, {{"1", "sin", "x"}}, -9.4, 10); }
// Both poles at ±π/2, about ±1.571, lie inside the range.
void BM_Tangent(benchmark::State& state) { Analyze(state, {{"1", "tan", "x"}}, -2, 2); }
void BM_Logarithm(benchmark::State& state) { Analyze(state, {{"10", "log", "x"}}, -2, 3); }
void BM_Reciprocal(benchmark::State& state) { Analyze(state, {{"1", "/", "x"}}, -2, 3); }
// The radicand 4 - x^2 is negative beyond ±2, so both ends of the range have no real value.
void BM_RootOfNegativeRadicand(benchmark::State& state) {
    Analyze(state, {{"2", "rx", "a", "-", "1"}, {"4", "-", "x", "^", "2"}}, -3, 3);
}
// The curve touches zero at 0 without changing sign.
void BM_DoubleRoot(benchmark::State& state) { Analyze(state, {{"x", "^", "2"}}, -2, 3); }
// Not in the 200 ms: it runs into the 2 s budget by design.
void BM_SineOfReciprocal(benchmark::State& state) {
    // The zeros at 1/(kπ) crowd together without end towards 0.
    Analyze(state, {{"1", "sin", "a"}, {"1", "/", "x"}}, -1, 1);
}

BENCHMARK(BM_SquareMinusTwo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosePair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CubicMinusThreeX)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tangent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Logarithm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reciprocal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RootOfNegativeRadicand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoubleRoot)->Unit(benchmark::kMillisecond);
// A fixed single iteration keeps the library from repeating so long a run.
BENCHMARK(BM_SineOfReciprocal)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kurvolat
