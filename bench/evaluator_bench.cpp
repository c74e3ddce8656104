#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "function/evaluator.h"
#include "function/expression_grid.h"

namespace kurvolat {
namespace {

ExpressionGrid GridOf(const std::vector<std::vector<std::string>>& levels) {
    ExpressionGrid grid;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        std::size_t slot = 1;
        for (const std::string& token : levels[level]) grid.Tokens[level][slot++] = token;
    }
    return grid;
}

// x from column 30 to 1000 of layout 3 with scale 1, as a redraw pass asks.
void Run(benchmark::State& state, const ExpressionGrid& grid) {
    int column = 30;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Evaluate(grid, (column - 500) / 50.0, '.'));
        column = column == 1000 ? 30 : column + 1;
    }
}

void BM_SingleX(benchmark::State& state) { Run(state, GridOf({{"x"}})); }

// x ^ 2 - 3 * x + 1 sin x / 2
void BM_Polynomial(benchmark::State& state) {
    Run(state, GridOf({{"x", "^", "2", "-", "3", "*", "x", "+", "1", "sin", "x", "/", "2"}}));
}

// 2 * (x + Pi) ^ 3
void BM_WorkedExample(benchmark::State& state) {
    Run(state, GridOf({{"2", "*", "a", "^", "3"}, {"x", "+", "Pi"}}));
}

// Twenty nested parentheses, each adding an operation: (((x + 1) * 2 ...
void BM_AllLevels(benchmark::State& state) {
    std::vector<std::vector<std::string>> levels;
    levels.reserve(21);
    for (int level = 0; level < 20; ++level) {
        levels.push_back(
            {std::string(1, ExpressionGrid::LevelLetter(level + 1)), level % 2 == 0 ? "+" : "*", "1.5"});
    }
    levels.push_back({"x", "-", "0.25"});
    Run(state, GridOf(levels));
}

BENCHMARK(BM_SingleX);
BENCHMARK(BM_Polynomial);
BENCHMARK(BM_WorkedExample);
BENCHMARK(BM_AllLevels);

}  // namespace
}  // namespace kurvolat
