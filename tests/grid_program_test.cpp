// The evaluator and the curve analysis walk one reading of the grid: they
// study the same function, with the same domain.

#include <arb.h>
#include <arb_poly.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "analysis/arb_series.h"
#include "analysis/grid_series.h"
#include "function/evaluator.h"
#include "function/expression_grid.h"
#include "function/grid_program.h"
#include "function/keypad_entry.h"
#include "fuzz/keypad_script.h"
#include "numbers/errors.h"
#include "tests/grid_enclosure.h"
#include "tests/levels_grid.h"

namespace kurvolat {
namespace {

// Random key presses as the keypad's fuzz scripts write them: operands,
// operators, functions and parentheses, each with the same chance, so that
// most scripts give a complete function of a few levels.
std::string RandomScript(std::mt19937& random) {
    static const char* const kPieces[] = {
        "x",     "x", "p", "e", "#2\n", "#3\n",  "#0.5\n",   "#-1\n", "#1.5\n", "#0\n",
        "+",     "-", "*", "/", "^",    "^#2\n", "^#-1\n",   "w",     "#2\nw",  "l",
        "#2\nl", "s", "c", "t", "E",    "n",     "|x-#1\n)", "(",     ")",      ")",
    };
    std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(kPieces)) - 1);
    std::uniform_int_distribution<int> length(2, 12);
    std::string script;
    for (int k = length(random); k > 0; --k) script += kPieces[piece(random)];
    // Closes what is open, where it can.
    return script + ")))";
}

ExpressionGrid GridOfScript(std::string_view script) {
    KeypadEntry entry;
    for (const fuzz::KeyPress& press : fuzz::ReadKeyScript(script)) entry.Press(press.key, press.typed, '.');
    return entry.Grid();
}

// A ball that frees itself.
struct Ball {
    Ball() { arb_init(value); }
    ~Ball() { arb_clear(value); }
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;
    arb_t value;
};

// The evaluator rounds every value between two operations to number text,
// so its f is not the exact one; the analysis's arithmetic, carrying the
// evaluator's rounding as a widening of every ball, encloses what the
// evaluator computes. Where the enclosure is decided, the evaluator must be
// defined exactly where it says and lie inside it.
TEST(GridProgram, EvaluatorValuesLieInTheEnclosureOfTheirOwnRounding) {
    std::mt19937 random(20270103);
    int functions = 0;
    int inside = 0;
    int undefined = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string script = RandomScript(random);
        const ExpressionGrid grid = GridOfScript(script);
        std::optional<GridSeries> series;
        try {
            series.emplace(grid, '.', GridSeries::Carry::NumberText);
        } catch (const Error&) {
            continue;  // incomplete: neither computes anything
        }
        ++functions;
        const CompiledFunction function(grid, '.');
        for (int k = -24; k <= 24; ++k) {
            for (const double x : {k / 4.0, k / 10.0}) {
                const Enclosure enclosure = CheckEnclosure(*series, function, x);
                EXPECT_EQ(enclosure.mismatch, "") << "keys \"" << script << "\" at x = " << x;
                inside += enclosure.kind == Enclosure::Kind::Inside ? 1 : 0;
                undefined += enclosure.kind == Enclosure::Kind::Undefined ? 1 : 0;
            }
        }
    }
    // Enough functions and decided places that the check says something.
    EXPECT_GT(functions, 1000);
    EXPECT_GT(inside, 20 * functions);
    EXPECT_GT(undefined, 1000);
}

// Cases where the one reading decides what both compute.
struct ReadingCase {
    const char* name;
    Levels levels;
    double x;
    std::optional<double> value;  // nothing: undefined

    friend void PrintTo(const ReadingCase& row, std::ostream* out) { *out << row.name; }
};

class SharedReading : public testing::TestWithParam<ReadingCase> {};

TEST_P(SharedReading, EvaluatorAndSeriesAgree) {
    const ReadingCase& row = GetParam();
    const ExpressionGrid grid = GridOfLevels(row.levels);
    const std::optional<double> evaluated = CompiledFunction(grid, '.').EvaluateDefined(row.x);
    const GridSeries series(grid, '.');
    Ball at;
    arb_set_d(at.value, row.x);
    ArbSeries value;
    const Definedness definedness = series.Evaluate(value.get(), at.value, 1, 256);
    if (!row.value) {
        EXPECT_FALSE(evaluated);
        EXPECT_EQ(definedness, Definedness::Nowhere);
        return;
    }
    ASSERT_TRUE(evaluated);
    EXPECT_DOUBLE_EQ(*evaluated, *row.value);
    ASSERT_EQ(definedness, Definedness::Everywhere);
    Ball expected;
    arb_set_d(expected.value, *row.value);
    EXPECT_TRUE(arb_contains(value.Coefficient(0), expected.value))
        << arb_get_str(value.Coefficient(0), 20, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(GridProgram, SharedReading, testing::ValuesIn(std::vector<ReadingCase>{
    // A token in an operator slot that is no operator is passed over.
    {"NoOperatorIsPassedOver", {{"1", "?", "2", "+", "3"}}, 0.0, 1.0},
    {"ZeroToThePowerZero", {{"x", "^", "0"}}, 0.0, std::nullopt},
    {"RootOfZeroIsZero", {{"x", "^", "0.5"}}, 0.0, 0.0},
    {"NegativeBaseWholeExponent", {{"x", "^", "3"}}, -2.0, -8.0},
    {"NegativeBaseBrokenExponent", {{"x", "^", "1.5"}}, -1.0, std::nullopt},
    {"ZeroBaseNegativeExponent", {{"x", "^", "-1"}}, 0.0, std::nullopt},
    {"RadicandTestedDegreeNot", {{"2", "rx", "x"}}, -1.0, std::nullopt},
    {"LogToBaseOne", {{"1", "log", "x"}}, 2.0, std::nullopt},
    {"LnOfZero", {{"1", "ln", "x"}}, 0.0, std::nullopt},
    {"DivisionByZero", {{"1", "/", "x"}}, 0.0, std::nullopt},
    // The branches of |u| that the analysis writes beside a corner.
    {"AbsAsArgument", {{"1", grid_tokens::kAbsAsArgument.data(), "a"}, {"x", "-", "1"}}, 0.0, -1.0},
    {"AbsAsNegative", {{"1", grid_tokens::kAbsAsNegative.data(), "a"}, {"x", "-", "1"}}, 2.0, -1.0},
    {"AbsItself", {{"1", "abs", "a"}, {"x", "-", "1"}}, 0.0, 1.0},
}));
// clang-format on

}  // namespace
}  // namespace kurvolat
