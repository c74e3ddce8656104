/*
 * Checks how a layout and axis steps are chosen so that points, a curve or the value table fit the
 * plot. Two tables drive the parameterised tests for points and functions, and single tests cover
 * the error texts and the reading of the table. Scales go in and come out as texts with a decimal
 * comma, so the expected values pin the wording of the number as well as its size.
 */
#include "regression/scale_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "numbers/errors.h"
#include "tests/fake_plot_inputs.h"

namespace kurvolat {

// Stands outside the unnamed namespace so that googletest finds it by argument-dependent lookup
// and prints the three fields of a failed comparison.
void PrintTo(const ScaleFit& fit, std::ostream* out) {
    *out << "{" << fit.layout << ", " << fit.x_scale << ", " << fit.y_scale << "}";
}

namespace {

// layout and x_scale are what the call is given, fit is what it must return; the y scale passed in
// is \"1\" for every row.
struct PointsCase {
    const char* name;
    std::vector<std::pair<long double, long double>> points;
    int layout;
    std::string x_scale;
    ScaleFit fit;

    friend void PrintTo(const PointsCase& row, std::ostream* out) { *out << row.name; }
};

// clang-format off
const PointsCase kPoints[] = {
    {"FirstQuadrantSeries", {{0, 0}, {30, 120}, {120, 500}}, 0, "1", {0, "10", "50"}},
    {"BelowTheXAxisTakesQuadrantsOneAndFour", {{1, -3}, {4, 2}}, 0, "1", {1, "0,5", "0,5"}},
    {"LeftOfTheYAxisTakesQuadrantsOneAndTwo", {{-7, 3}, {2, 1}}, 0, "1", {2, "1", "0,2"}},
    {"AllQuadrants", {{-30, -0.02L}, {10, 0.015L}}, 0, "1", {3, "5", "0,005"}},
    {"ALayoutWithRoomToSpareStays", {{1, 1}, {2, 2}}, 3, "1", {3, "0,5", "0,5"}},
    {"QuadrantsOneAndFourForLeftPointsBecomeFour", {{-1, -1}, {2, 2}}, 1, "1", {3, "0,5", "0,5"}},
    {"NoLayoutChosen", {{1, 1}}, -1, "1", {0, "0,1", "0,1"}},
    // 19,36 and 15,56 divisions reach the marker's last pixel exactly.
    {"ExactlyAtTheEdge", {{19.36L, 15.56L}}, 0, "1", {0, "1", "1"}},
    {"AnAxisOfZerosKeepsItsScale", {{0, 5}, {0, 1}}, 0, "2,5", {0, "2,5", "0,5"}},
    {"TinyAndHuge", {{1e-7L, 3e12L}}, 0, "1", {0, "1E-8", "200000000000"}},
};
// clang-format on

class ScaleFitPoints : public ::testing::TestWithParam<PointsCase> {};

// In the first row, 120 at a step of 10 takes 12 divisions, while 5 would take 24 and pass the
// edge at 19,36. Likewise 500 at 50 takes 10, while 20 would take 25 against 15,56.
TEST_P(ScaleFitPoints, SmallestStepsWithEveryPointInside) {
    const PointsCase& c = GetParam();
    EXPECT_EQ(FitScalesToPoints(c.points, c.layout, c.x_scale, "1", ','), c.fit);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Table, ScaleFitPoints, ::testing::ValuesIn(kPoints),
                         [](const auto& row) { return std::string(row.param.name); });

struct FunctionCase {
    const char* name;
    std::function<double(double)> f;
    int layout;
    ScaleFit fit;

    friend void PrintTo(const FunctionCase& row, std::ostream* out) { *out << row.name; }
};

// Plain double division by 0 would give an infinity; throwing makes the pole a point without a
// value.
double Reciprocal(double x) {
    if (x == 0) throw DivisionByZeroError();
    return 1 / x;
}

const FunctionCase kFunctions[] = {
    // x from -9,4 to 10: 100 at the right end, 400 pixels above the axis.
    {"SquareInFourQuadrants", [](double x) { return x * x; }, 3, {3, "1", "20"}},
    {"SquareInOneQuadrant", [](double x) { return x * x; }, 0, {0, "1", "50"}},
    {"SineGoesBelowTheAxis", [](double x) { return std::sin(x); }, 0, {1, "1", "0,2"}},
    {"FifthPowerKeepsItsEnds", [](double x) { return x * x * x * x * x; }, 3, {3, "1", "20000"}},
    {"BellKeepsItsPeak", [](double x) { return 100 * std::exp(-x * x); }, 3, {3, "1", "20"}},
    // Near the poles the values run far beyond the rest and are left out;
    // with them the steps would be many times larger.
    {"ReciprocalPole", Reciprocal, 3, {3, "1", "0,2"}},
    {"TangentPoles", [](double x) { return std::tan(x); }, 3, {3, "1", "1"}},
    {"InverseSquarePole", [](double x) { return Reciprocal(x * x); }, 3, {3, "1", "0,1"}},
    {"NoLayoutCountsAsFourQuadrants", [](double x) { return x; }, -1, {3, "1", "2"}},
};

class ScaleFitFunction : public ::testing::TestWithParam<FunctionCase> {};

// The x scale comes back as given and only the y step is fitted. A layout can still widen: the
// sine turns 0 into 1 because it has negative values.
TEST_P(ScaleFitFunction, FitsTheYScaleToTheCurve) {
    const FunctionCase& c = GetParam();
    EXPECT_EQ(FitScalesToFunction(c.f, c.layout, "1", "1", ','), c.fit);
}

INSTANTIATE_TEST_SUITE_P(Functions, ScaleFitFunction, ::testing::ValuesIn(kFunctions),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ScaleFit, FunctionWithoutAnyValueIsAnError) {
    // The return type must be spelled out: a body that only throws would be deduced as void and
    // not convert to a function returning double.
    const auto nowhere = [](double) -> double { throw InvalidOperationError(); };
    EXPECT_THROW(FitScalesToFunction(nowhere, 0, "1", "1", ','), Error);
    try {
        FitScalesToFunction([](double x) { return x; }, 0, "eins", "1", ',');
        FAIL() << "a scale that is no number was used";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Einteilung X-Achse: „eins“ ist keine Zahl.");
    }
}

TEST(ScaleFit, ReadsTheTableAsThePlotDoes) {
    FakePlotInputs inputs;
    inputs.separator = ',';
    // The x value is a typographic minus (U+2212) and a 2. The literal is split because a
    // hexadecimal escape would otherwise take in the digit 2.
    inputs.SetPoint(0,
                    "\xE2\x88\x92"
                    "2",
                    "1");
    inputs.SetPoint(3, "4", "");  // half a pair is no point
    inputs.SetPoint(5, "2", "0,5");
    // Only (-2, 1) and (2, 0,5) count. The negative x calls for layout 2, and the largest y of 1
    // takes 10 divisions of 0,1.
    EXPECT_EQ(FitScales(inputs), (ScaleFit{2, "0,5", "0,1"}));
    // Rows are indexed from 0 but numbered from 1 in the message, so index 7 is reported as pair
    // 8.
    inputs.SetPoint(7, "3", "drei");
    try {
        FitScales(inputs);
        FAIL() << "a pair that is no number was fitted";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Wertepaar 8: „drei“ ist keine Zahl.");
    }
}

}  // namespace
}  // namespace kurvolat
