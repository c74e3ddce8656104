#include "function/evaluator.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "function/expression_grid.h"
#include "numbers/errors.h"

namespace kurvolat {
namespace {

using Levels = std::vector<std::vector<std::string>>;

// Fills Tokens directly, level by level from level 0, so that a case reads
// like the grid it describes.
ExpressionGrid GridOf(const Levels& levels) {
    ExpressionGrid grid;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        // Tokens start at slot 1 and slot 0 is left alone: {"2", "*", "a"} at level 0 fills
        // Tokens[0][1] to Tokens[0][3]. CurrentSlot, LevelCounter and the other bookkeeping keep
        // the values of a new grid, so a row cannot set them.
        std::size_t slot = 1;
        for (const std::string& token : levels[level]) grid.Tokens[level][slot++] = token;
    }
    return grid;
}

struct Case {
    const char* name;
    Levels levels;
    double x;
    std::optional<double> value;  // empty when `error` is expected
    const char* error = nullptr;
    char separator = '.';
};

// The value a number text stands for once it has become the result: read
// into extended precision, then rounded to a double.
double Result(long double number_text_value) { return static_cast<double>(number_text_value); }

const char* const kNoNumber = "'' is not a valid floating point value";

const Case kCases[] = {
    // The variable is substituted as number text: 15 significant digits.
    {"XOneTenth", {{"x"}}, 0.1, 0.1},
    {"XThird", {{"x"}}, 1.0 / 3.0, Result(0.333333333333333L)},
    {"XLarge", {{"x"}}, 123456789012345678.0, Result(1.23456789012346E17L)},
    {"XNegative", {{"x"}}, -2.5, -2.5},
    // Left to right within a pass, passes by precedence.
    {"PowerIsLeftAssociative", {{"2", "^", "3", "^", "2"}}, 0, 64},
    {"DivisionIsLeftAssociative", {{"8", "/", "4", "/", "2"}}, 0, 1},
    {"MinusIsLeftAssociative", {{"2", "-", "3", "-", "4"}}, 0, -5},
    {"TimesBeforePlus", {{"2", "+", "3", "*", "4"}}, 0, 14},
    {"PowerBeforeTimes", {{"2", "*", "3", "^", "2"}}, 0, 18},
    {"PowerBeforeMinus", {{"10", "-", "2", "^", "3"}}, 0, 2},
    // Every single result is rounded to 15 digits.
    {"ThirdTimesThree", {{"1", "/", "3", "*", "3"}}, 0, Result(0.999999999999999L)},
    {"PointOnePlusPointTwo", {{"0.1", "+", "0.2"}}, 0, 0.3},
    // Domain failures make the whole call 0.
    {"DivideByZeroIsDomainFailure", {{"x", "/", "0"}}, 7, 0},
    {"ZeroByZero", {{"0", "/", "0"}}, 0, 0},
    {"DomainFailureBeatsEarlierSum", {{"2", "+", "3", "/", "0"}}, 0, 0},
    {"DomainFailureInsideParenthesis", {{"a", "+", "5"}, {"x", "/", "0"}}, 1, 0},
    {"ZeroToZero", {{"0", "^", "0"}}, 0, 0},
    {"ZeroSquared", {{"0", "^", "2"}}, 0, 0},
    {"ZeroToMinusOne", {{"0", "^", "-1"}}, 0, 0},
    {"TwoToMinusOne", {{"2", "^", "-1"}}, 0, 0.5},
    {"NegativeBaseWholeExponent", {{"-8", "^", "3"}}, 0, -512},
    {"NegativeBaseHalf", {{"-8", "^", "0.5"}}, 0, 0},
    {"XSquaredAtMinusHalf", {{"x", "^", "2"}}, -0.5, 0.25},
    {"SquareRootOfMinusOne", {{"x", "^", "0.5"}}, -1, 0},
    {"CubeRootOfEight", {{"3", "rx", "8"}}, 0, 2},
    {"SquareRootOfNine", {{"2", "rx", "9"}}, 0, 3},
    {"CubeRootOfMinusEight", {{"3", "rx", "-8"}}, 0, 0},
    {"RootOfDegreeMinusOne", {{"-1", "rx", "4"}}, 0, 0.25},
    {"RootOfDegreeMinusTwo", {{"-2", "rx", "4"}}, 0, 0.5},
    {"RootOfZero", {{"2", "rx", "0"}}, 0, 0},
    {"NegativeRadicandBeforeZeroDegree", {{"0", "rx", "-4"}}, 0, 0},
    {"LogEightBaseTwo", {{"2", "log", "8"}}, 0, 3},
    {"LogThousandBaseTen", {{"10", "log", "1000"}}, 0, 3},
    {"LogFiveBaseThree", {{"3", "log", "5"}}, 0, Result(1.46497352071793L)},
    {"LogBaseHalf", {{"0.5", "log", "8"}}, 0, -3},
    {"LogOfOne", {{"2", "log", "1"}}, 0, 0},
    {"LogBaseOne", {{"1", "log", "5"}}, 0, 0},
    {"LogBaseZero", {{"0", "log", "5"}}, 0, 0},
    {"LogNegativeBase", {{"-2", "log", "5"}}, 0, 0},
    {"LogOfZero", {{"2", "log", "0"}}, 0, 0},
    {"LogOfNegative", {{"2", "log", "-1"}}, 0, 0},
    {"LogBaseX", {{"x", "log", "8"}}, 2, 3},
    {"LogBaseXOne", {{"x", "log", "8"}}, 1, 0},
    {"SinAtZero", {{"1", "sin", "x"}}, 0, 0},
    {"CosAtZero", {{"1", "cos", "x"}}, 0, 1},
    {"TanAtZero", {{"1", "tan", "x"}}, 0, 0},
    // e, e^u, ln u and |u|: e is its 15-digit number text like Pi; the
    // functions bind like sin, ln fails outside its domain like log.
    {"Euler", {{"Euler"}}, 0, Result(2.71828182845905L)},
    {"ExpAtOne", {{"1", "exp", "x"}}, 1, Result(2.71828182845905L)},
    // The square of the rounded e^1, as sin x ^ 2 squares the rounded sine.
    {"ExpThenPower", {{"1", "exp", "x", "^", "2"}}, 1, Result(7.38905609893068L)},
    {"LnAtE", {{"1", "ln", "Euler"}}, 0, 1},
    {"LnOfZeroInAParenthesisMakesAllZero", {{"a", "+", "5"}, {"1", "ln", "x"}}, 0, 0},
    {"AbsOfALevel", {{"1", "abs", "a"}, {"x", "-", "3"}}, 1, 2},
    {"ExpOverflows", {{"1", "exp", "x"}}, 12000, std::nullopt, "Floating point overflow"},
    // Pi is its 15-digit number text, not the double nearest to pi.
    {"Pi", {{"Pi"}}, 0, Result(3.14159265358979L)},
    {"TwoPi", {{"Pi", "*", "2"}}, 0, Result(6.28318530717958L)},
    // Near 3.2E-15: the sine of the 15-digit pi, not 0.
    {"SinPi", {{"1", "sin", "Pi"}}, 0, Result(3.23846172363808E-15L)},
    {"CosPi", {{"1", "cos", "Pi"}}, 0, -1},
    // A pass-1 operator before the placeholder takes it as its right operand.
    {"PowerBeforeSin", {{"2", "^", "1", "sin", "x"}}, 1, Result(0.841470984807897L)},
    {"SinSin", {{"1", "sin", "1", "sin", "x"}}, 1, Result(0.841470984807897L)},
    {"SquareOfRoundedSine", {{"1", "sin", "x", "^", "2"}}, 1, Result(0.708073418273572L)},
    {"SinOfSin", {{"1", "sin", "a"}, {"1", "sin", "x"}}, 1, Result(0.745624141665558L)},
    {"WorkedExample", {{"2", "*", "a", "^", "3"}, {"x", "+", "Pi"}}, 1, Result(142.079735688674L)},
    {"LevelLetter", {{"a"}, {"x"}}, 4.5, 4.5},
    {"EveryLevel",
     {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}, {"g"}, {"h"}, {"i"}, {"j"},          {"k"},
      {"l"}, {"m"}, {"n"}, {"o"}, {"p"}, {"q"}, {"r"}, {"s"}, {"t"}, {"2", "*", "3"}},
     0,
     6},
    // Values beyond a double do no harm in between.
    {"HugeInBetween", {{"10", "^", "400", "/", "10", "^", "399"}}, 0, 10},
    {"TinyResult", {{"10", "^", "-400"}}, 0, 0},
    {"TypedNumberKeepsItsDigits", {{"x", "*", "1.0000000000000000001"}}, 1, 1},
    {"CommaSeparator", {{"0,5", "*", "x"}}, 3, 1.5, nullptr, ','},
    {"CommaPi", {{"Pi"}}, 0, Result(3.14159265358979L), nullptr, ','},
    // Errors.
    {"EmptyGrid", {}, 0, std::nullopt, kNoNumber},
    {"OpenEmptyParenthesis", {{"x", "*", "a"}}, 0, std::nullopt, kNoNumber},
    {"SinOfEmptyParenthesis", {{"1", "sin", "a"}}, 0, std::nullopt, kNoNumber},
    {"ZeroDegreeRoot", {{"0", "rx", "5"}}, 0, std::nullopt, "Floating point division by zero"},
    {"RootOfZeroNegativeDegree", {{"-1", "rx", "0"}}, 0, std::nullopt, "Floating point division by zero"},
    {"RootOfZeroNegativeHalfDegree", {{"-2", "rx", "0"}}, 0, std::nullopt, "Floating point division by zero"},
    {"BeyondDouble", {{"10", "^", "400"}}, 0, std::nullopt, "Floating point overflow"},
    {"BeyondExtended", {{"10", "^", "5000"}}, 0, std::nullopt, "Floating point overflow"},
    {"NegativeBaseHugeWholeExponent",
     {{"-2", "^", "4294967296"}},
     0,
     std::nullopt,
     "Invalid floating point operation"},
    {"EndsInOperator", {{"x", "+"}}, 0, std::nullopt, "Bitte Funktion vervollständigen!"},
    {"FunctionKeyAlone", {{"1", "sin"}}, 0, std::nullopt, "Bitte Funktion vervollständigen!"},
    {"PointSeparatorUnderComma",
     {{"0.5"}},
     0,
     std::nullopt,
     "'0.5' is not a valid floating point value",
     ','},
    // Operands are read only when an operation needs them.
    {"UnreadLeftOfSine", {{"junk", "sin", "x"}}, 0, 0},
    {"DomainFailureBeforeBadText", {{"junk", "+", "1", "/", "0"}}, 0, 0},
    {"BadTextWhenRead", {{"junk", "+", "1"}}, 0, std::nullopt, "'junk' is not a valid floating point value"},
};

class EvaluatorTest : public testing::TestWithParam<Case> {};

TEST_P(EvaluatorTest, GivesTheValueOrTheError) {
    const Case& c = GetParam();
    const ExpressionGrid grid = GridOf(c.levels);
    // Asks whether a value is present, not whether it is nonzero, so rows expecting 0 are compared
    // here too.
    if (c.value) {
        // Compared exactly, with no tolerance: a result off by one unit in the last place fails,
        // hence the expected values written through Result.
        EXPECT_EQ(Evaluate(grid, c.x, c.separator), *c.value);
    } else {
        // ADD_FAILURE is reached when the call returns normally. An exception that is not an Error
        // leaves the body and fails the test as well.
        try {
            (void)Evaluate(grid, c.x, c.separator);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            // Compares characters, not pointers, so wording, quotes and the bytes of an umlaut
            // must match.
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

// The row's name becomes the end of the test name, as in
// Grids/EvaluatorTest.GivesTheValueOrTheError/XThird, so it has to be unique in the table and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Grids, EvaluatorTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& row) { return row.param.name; });

TEST(Evaluator, LeavesTheGridUnchanged) {
    const ExpressionGrid grid = GridOf({{"2", "*", "a", "^", "3"}, {"x", "+", "Pi"}});
    const ExpressionGrid before = grid;
    const double first = Evaluate(grid, 1, '.');
    // The same grid gives about 142.08 for x = 1 and 271.85 for x = 2. If a call wrote x or a
    // level's result into the caller's tokens, the later calls would work on the leftovers.
    EXPECT_NE(Evaluate(grid, 2, '.'), first);
    EXPECT_EQ(Evaluate(grid, 1, '.'), first);
    EXPECT_EQ(grid.Tokens, before.Tokens);
}

// Where the domain rule makes Evaluate give its 0, EvaluateDefined gives
// nothing; elsewhere both give the same value, a true 0 among them.
TEST(Evaluator, SaysWhereTheDomainRuleGaveItsZero) {
    const struct {
        Levels levels;
        double x;
        std::optional<double> defined;
    } cases[] = {
        {{{"1", "/", "x"}}, 0, std::nullopt},
        {{{"x", "^", "0"}}, 0, std::nullopt},
        {{{"2", "rx", "x"}}, -1, std::nullopt},
        {{{"10", "log", "x"}}, 0, std::nullopt},
        {{{"x", "^", "0"}}, 2, 1.0},
        {{{"x", "-", "1"}}, 1, 0.0},
        {{{"2", "rx", "x"}}, 0, 0.0},
    };
    for (const auto& c : cases) {
        const CompiledFunction function(GridOf(c.levels), '.');
        EXPECT_EQ(function.EvaluateDefined(c.x), c.defined)
            << c.levels[0][0] << c.levels[0][1] << " at " << c.x;
        EXPECT_EQ(function.Evaluate(c.x), c.defined.value_or(0.0));
    }
}

TEST(Evaluator, NonFiniteXFailsAsItsText) {
    const ExpressionGrid grid = GridOf({{"x"}});
    // x goes in as number text that is read back, so infinity fails at that reading instead of
    // coming out as an infinite result.
    EXPECT_THROW((void)Evaluate(grid, std::numeric_limits<double>::infinity(), '.'), ConversionError);
}

}  // namespace
}  // namespace kurvolat
