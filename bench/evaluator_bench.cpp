#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "function/evaluator.h"
#include "function/expression_grid.h"
#include "function/keypad_entry.h"
#include "numbers/number_text.h"
#include "tests/levels_grid.h"

namespace kurvolat {
namespace {

// x from column 30 to 1000 of layout 3 with scale 1, as a redraw pass asks.
class Columns {
public:
    double Next() {
        const double x = (column_ - 500) / 50.0;
        column_ = column_ == 1000 ? 30 : column_ + 1;
        return x;
    }

private:
    int column_ = 30;
};

// Evaluate: the grid read for every call.
void Run(benchmark::State& state, const ExpressionGrid& grid) {
    Columns columns;
    for (auto _ : state) benchmark::DoNotOptimize(Evaluate(grid, columns.Next(), '.'));
}

void BM_SingleX(benchmark::State& state) { Run(state, GridOfLevels({{"x"}})); }

// x ^ 2 - 3 * x + 1 sin x / 2
void BM_Polynomial(benchmark::State& state) {
    Run(state, GridOfLevels({{"x", "^", "2", "-", "3", "*", "x", "+", "1", "sin", "x", "/", "2"}}));
}

// 2 * (x + Pi) ^ 3
void BM_WorkedExample(benchmark::State& state) {
    Run(state, GridOfLevels({{"2", "*", "a", "^", "3"}, {"x", "+", "Pi"}}));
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
    Run(state, GridOfLevels(levels));
}

// The floor for the polynomial: its six operations in plain long double,
// in the order the passes apply them, each result rounded to number text.
void BM_PolynomialFloor(benchmark::State& state) {
    Columns columns;
    for (auto _ : state) {
        const long double x = columns.Next();
        const long double square = RoundToNumberText(x * x);
        const long double sine = RoundToNumberText(std::sin(x));
        const long double product = RoundToNumberText(3.0L * x);
        const long double quotient = RoundToNumberText(sine / 2.0L);
        const long double difference = RoundToNumberText(square - product);
        benchmark::DoNotOptimize(static_cast<double>(RoundToNumberText(difference + quotient)));
    }
}

// Funktion for the polynomial as the keypad window computes it: the grid
// the keys built, read once and kept.
void BM_PolynomialFunktion(benchmark::State& state) {
    using Key = KeypadEntry::Key;
    KeypadEntry entry;
    const auto number = [&entry](std::string_view text) { entry.Press(Key::Number, text, '.'); };
    entry.Press(Key::X);
    entry.Press(Key::Power);
    number("2");
    entry.Press(Key::Minus);
    number("3");
    entry.Press(Key::Times);
    entry.Press(Key::X);
    entry.Press(Key::Plus);
    entry.Press(Key::Sin);
    entry.Press(Key::X);
    entry.Press(Key::Divide);
    number("2");
    Columns columns;
    for (auto _ : state) benchmark::DoNotOptimize(entry.Evaluate(columns.Next(), '.'));
}

// x ^ 0.5 + 2 log x, the grid read once: a power that is not whole and a
// logarithm, whose values are the correctly rounded ones.
void BM_NonWholePower(benchmark::State& state) {
    const CompiledFunction function(GridOfLevels({{"x", "^", "0.5", "+", "2", "log", "x"}}), '.');
    Columns columns;
    for (auto _ : state) benchmark::DoNotOptimize(function.Evaluate(columns.Next()));
}

// Its floor: the C library's logarithms and exponential in plain long
// double, each result rounded to number text; no domain check beyond the
// one that ends a call.
void BM_NonWholePowerFloor(benchmark::State& state) {
    Columns columns;
    for (auto _ : state) {
        const long double x = columns.Next();
        if (!(x > 0.0L)) {
            benchmark::DoNotOptimize(x);
            continue;
        }
        const long double root = RoundToNumberText(std::exp(0.5L * std::log(x)));
        const long double logarithm = RoundToNumberText(std::log2(x) / std::log2(2.0L));
        benchmark::DoNotOptimize(static_cast<double>(RoundToNumberText(root + logarithm)));
    }
}

BENCHMARK(BM_SingleX);
BENCHMARK(BM_Polynomial);
BENCHMARK(BM_WorkedExample);
BENCHMARK(BM_AllLevels);
BENCHMARK(BM_PolynomialFloor);
BENCHMARK(BM_PolynomialFunktion);
BENCHMARK(BM_NonWholePower);
BENCHMARK(BM_NonWholePowerFloor);

}  // namespace
}  // namespace kurvolat
