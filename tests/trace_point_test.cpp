/*
 * Moves a point along a drawn curve, or from marker to marker of a table, and checks what is said
 * about it. MoveTrace takes the present point, if there is one, and returns the next, or nothing
 * when the move leads nowhere; the caller then keeps the old point. A point refers to places by
 * their index, so the same list has to go into MoveTrace and TraceText. TraceValue gives the
 * coordinates to draw, KeepOnScales carries a point over a change of scale, and TracePlaces takes
 * the places from a curve analysis.
 */
#include "plot/trace_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/curve_analysis.h"
#include "fake_plot_inputs.h"
#include "levels_grid.h"
#include "numbers/errors.h"
#include "plot/mapping.h"
#include "plot/pass_failure.h"

namespace kurvolat {
namespace {

using Move = TraceMove;

// One walk that starts without a point. The steps build on one another, so a changed or inserted
// step shifts what the later ones expect.
struct TraceCase {
    const char* name;
    std::function<void(FakePlotInputs&)> set;
    std::vector<TracePlace> places;
    // Each move, and what the point says after it; empty where the move
    // finds nowhere to go and the point stays.
    std::vector<std::pair<Move, const char*>> steps;

    friend void PrintTo(const TraceCase& row, std::ostream* out) { *out << row.name; }
};

// Switches the inputs from a table, which the table cases rely on as the initial state, to a
// function. The comma set here is the one that appears in the expected texts.
void Function(FakePlotInputs& inputs, std::function<double(double)> f) {
    inputs.table = false;
    inputs.function = true;
    inputs.separator = ',';
    inputs.funktion = std::move(f);
}

const double kPi = std::acos(-1.0);

// The texts are the values to 15 significant digits without trailing zeros, so half of pi ends in
// 7949. They also give exact results: the text for pi says 0, where std::sin of the nearest double
// returns about 1.2E-16.
const std::vector<TracePlace> kSinePlaces = {
    {kPi / 2, "Hochpunkt", "1,5707963267949", "1"},
    {kPi, "Nullstelle", "3,14159265358979", "0"},
    {3 * kPi / 2, "Tiefpunkt", "4,71238898038469", "-1"},
};

// At scale 1 a division is 50 columns, so a column is 0,02 wide. The first move by column or
// division sets the point on the origin; the next one moves it. Results are rounded to two
// decimals: at 1,02 the square 1,0404 reads 1,04, and at 0,02 it reads 0.
const TraceCase kCases[] = {
    {"CurveByDivisionColumnAndEnds",
     [](FakePlotInputs& in) { Function(in, [](double x) { return x * x; }); },
     {},
     {{Move::kDivisionRight, "x = 0; f(x) = 0"},
      {Move::kDivisionRight, "x = 1; f(x) = 1"},
      {Move::kColumnRight, "x = 1,02; f(x) = 1,04"},
      {Move::kDivisionLeft, "x = 0,02; f(x) = 0"},
      {Move::kDivisionLeft, "x = 0; f(x) = 0"},
      {Move::kColumnLeft, "x = 0; f(x) = 0"},
      {Move::kLast, "x = 19,4; f(x) = 376,36"},
      {Move::kDivisionRight, "x = 19,4; f(x) = 376,36"},
      {Move::kFirst, "x = 0; f(x) = 0"}}},
    {"CurveStartsAtTheOriginOfItsLayout",
     [](FakePlotInputs& in) {
         // In this layout the origin lies inside the drawing. With 0,5 per division the left end
         // is -4,7, which is 9,4 divisions or 470 columns away.
         Function(in, [](double x) { return x + 1; });
         in.layout = 3;
         in.x_scale = "0,5";
     },
     {},
     {{Move::kColumnLeft, "x = 0; f(x) = 1"},
      {Move::kDivisionLeft, "x = -0,5; f(x) = 0,5"},
      {Move::kFirst, "x = -4,7; f(x) = -3,7"}}},
    {"FirstKeyAtAnEnd",
     [](FakePlotInputs& in) { Function(in, [](double x) { return -x; }); },
     {},
     {{Move::kLast, "x = 19,4; f(x) = -19,4"}}},
    {"GapIsNotDefinedAndNamed",
     [](FakePlotInputs& in) {
         Function(in, [](double x) { return 1 / x; });
         in.layout = 3;
         // Leaves out x = 0, where the plain division would give infinity. The place there has no
         // value text, and its name becomes the reason in the message.
         in.defined = [](double x) -> std::optional<double> {
             if (x == 0) return std::nullopt;
             return 1 / x;
         };
     },
     {{0, "Polstelle mit Vorzeichenwechsel", "0", ""}},
     {{Move::kDivisionRight, "x = 0; f(x) nicht definiert (Polstelle mit Vorzeichenwechsel)"},
      {Move::kDivisionRight, "x = 1; f(x) = 1"},
      {Move::kDivisionLeft, "x = 0; f(x) nicht definiert (Polstelle mit Vorzeichenwechsel)"},
      {Move::kColumnLeft, "x = -0,02; f(x) = -50"}}},
    {"JumpsToCertifiedPlacesAndNamesThosePassed",
     [](FakePlotInputs& in) { Function(in, [](double x) { return std::sin(x); }); },
     kSinePlaces,
     {{Move::kPlaceRight, "x = 1,5707963267949; f(x) = 1 (Hochpunkt)"},
      {Move::kPlaceRight, "x = 3,14159265358979; f(x) = 0 (Nullstelle)"},
      {Move::kPlaceLeft, "x = 1,5707963267949; f(x) = 1 (Hochpunkt)"},
      {Move::kDivisionRight, "x = 2,58; f(x) = 0,53"},
      {Move::kDivisionRight, "x = 3,58; f(x) = -0,42 (vorbei: Nullstelle bei x = 3,14159265358979)"},
      {Move::kFirst,
       "x = 0; f(x) = 0 (vorbei: Nullstelle bei x = 3,14159265358979, Hochpunkt bei x = "
       "1,5707963267949)"},
      {Move::kPlaceLeft, ""},
      {Move::kLast,
       "x = 19,4; f(x) = 0,52 (vorbei: Hochpunkt bei x = 1,5707963267949, Nullstelle bei x = "
       "3,14159265358979, Tiefpunkt bei x = 4,71238898038469)"},
      {Move::kPlaceRight, ""},
      {Move::kPlaceLeft, "x = 4,71238898038469; f(x) = -1 (Tiefpunkt)"}}},
    {"FirstJumpLeftTakesTheLastPlace",
     [](FakePlotInputs& in) { Function(in, [](double x) { return std::sin(x); }); },
     kSinePlaces,
     {{Move::kPlaceLeft, "x = 4,71238898038469; f(x) = -1 (Tiefpunkt)"}}},
    {"OnePlaceOfTwoKinds",
     [](FakePlotInputs& in) {
         // Two places at the same x are one stop: the first jump names both, and the second finds
         // nothing further right.
         Function(in, [](double x) { return x * x; });
         in.layout = 3;
     },
     {{0, "Nullstelle", "0", "0"}, {0, "Tiefpunkt", "0", "0"}},
     {{Move::kPlaceRight, "x = 0; f(x) = 0 (Nullstelle, Tiefpunkt)"}, {Move::kPlaceRight, ""}}},
    {"FunctionThatFails",
     [](FakePlotInputs& in) { Function(in, [](double) -> double { throw OverflowError(); }); },
     {},
     {{Move::kDivisionRight, "f(x) bei x = 0: Ergebnis zu groß (Überlauf)."}}},
    {"TableFromMarkerToMarker",
     [](FakePlotInputs& in) {
         // Markers are visited in the order of x, not of entry: -1,5, then 1, then 3. Point 2 has
         // no x and point 3 has a word as its value, so both are skipped.
         in.separator = ',';
         in.SetPoint(0, "3", "9");
         in.SetPoint(1, "1", "1");
         in.SetPoint(2, "", "5");
         in.SetPoint(3, "2", "vier");
         in.SetPoint(4, "-1,5", "1");
     },
     {},
     {{Move::kColumnLeft, "x = -1,5; f(x) = 1"},
      {Move::kDivisionRight, "x = 1; f(x) = 1"},
      {Move::kColumnRight, "x = 3; f(x) = 9"},
      {Move::kDivisionRight, "x = 3; f(x) = 9"},
      {Move::kFirst, "x = -1,5; f(x) = 1"},
      {Move::kDivisionLeft, "x = -1,5; f(x) = 1"},
      {Move::kLast, "x = 3; f(x) = 9"},
      {Move::kPlaceLeft, ""}}},
    {"EmptyTable", [](FakePlotInputs&) {}, {}, {{Move::kDivisionRight, ""}, {Move::kLast, ""}}},
};

class TracePointTest : public ::testing::TestWithParam<TraceCase> {};

TEST_P(TracePointTest, MovesAndSays) {
    const TraceCase& c = GetParam();
    FakePlotInputs inputs;
    c.set(inputs);
    // Empty stands for the state before the first key.
    std::optional<TracePoint> point;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const auto& [move, expected] = c.steps[i];
        // After a jump to 1,5708 a division counts from the pixel: 78,54 columns right of the
        // origin rounds to 79, which is 1,58, so the next stop is 2,58. One more division passes
        // pi and names it. Going back, the passed places are listed in the order they are met,
        // with pi before half of pi.
        const std::optional<TracePoint> moved = MoveTrace(inputs, point, move, c.places);
        if (!moved) {
            EXPECT_STREQ(expected, "") << "step " << i;
            // The point is kept, so the next step starts from where the failed one began.
            continue;
        }
        point = moved;
        EXPECT_EQ(TraceText(inputs, *point, c.places), expected) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TracePointTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The ring stands on the curve's pixel or on the marker; where f has no
// value there is none.
TEST(TraceValue, IsTheDrawnPoint) {
    FakePlotInputs inputs;
    Function(inputs, [](double x) { return 2 * x; });
    inputs.defined = [](double x) -> std::optional<double> {
        if (x == 0) return std::nullopt;
        return 2 * x;
    };
    // The first move lands on x = 0, where the function has no value, so there is a point but
    // nothing to draw.
    auto point = MoveTrace(inputs, std::nullopt, Move::kDivisionRight, {});
    ASSERT_TRUE(point);
    EXPECT_EQ(TraceValue(inputs, *point), std::nullopt);
    point = MoveTrace(inputs, point, Move::kDivisionRight, {});
    EXPECT_EQ(TraceValue(inputs, *point), (std::pair{1.0, 2.0}));

    FakePlotInputs table;
    table.SetPoint(5, "2", "4");
    point = MoveTrace(table, std::nullopt, Move::kLast, {});
    ASSERT_TRUE(point);
    // The marker is the index in the table, not the rank among the filled points: point 5 is the
    // sole one here.
    EXPECT_EQ(point->marker, 5);
    EXPECT_EQ(TraceValue(table, *point), (std::pair{2.0, 4.0}));
}

// After a zoom step the point keeps its x while the curve still reaches it.
TEST(KeepOnScales, KeepsXOrGoesToTheNearerEnd) {
    FakePlotInputs inputs;
    Function(inputs, [](double x) { return x * x; });
    const std::vector<TracePlace> places = {{1, "Nullstelle", "1", "0"}};
    auto point = MoveTrace(inputs, std::nullopt, Move::kPlaceRight, places);
    ASSERT_TRUE(point);
    // Set by hand, so that the check below can show that a change of scale clears the passed
    // places.
    point->passed = {0};
    inputs.x_scale = "0,5";
    TracePoint kept = KeepOnScales(inputs, *point);
    EXPECT_EQ(kept.x, 1.0);
    // At 0,5 per division x = 1 is two divisions, or 100 columns, right of the origin at column
    // 30.
    EXPECT_EQ(kept.column, 130);
    EXPECT_EQ(kept.here, std::vector<std::size_t>{0});
    EXPECT_TRUE(kept.passed.empty());
    // Now x = 1 would need 50 divisions, or 2500 columns, far beyond the end at 1000. The point
    // goes to that end, takes the x of its column and no longer stands on the place.
    inputs.x_scale = "0,02";
    kept = KeepOnScales(inputs, *point);
    EXPECT_EQ(kept.column, 1000);
    EXPECT_EQ(kept.x, PixelToRealx(inputs, 1000));
    EXPECT_TRUE(kept.here.empty());

    FakePlotInputs table;
    table.SetPoint(2, "1", "1");
    point = MoveTrace(table, std::nullopt, Move::kFirst, {});
    // A marker has its x from the table and not from a column, so even a scale that cannot be read
    // leaves the point as it was.
    table.x_scale = "abc";
    EXPECT_EQ(KeepOnScales(table, *point), *point);
}

TEST(MoveTrace, FailsWhereNoPixelStandsForAValue) {
    FakePlotInputs inputs;
    Function(inputs, [](double x) { return x; });
    inputs.layout = -1;
    EXPECT_THROW((void)MoveTrace(inputs, std::nullopt, Move::kDivisionRight, {}), NoLayoutError);
    // The layout is made valid again, so the next failure comes from the scale alone.
    inputs.layout = 0;
    // Finding the column of a place divides by the scale, which fails for 0. The failure line is
    // built on request, with the decimal separator passed in.
    inputs.x_scale = "0";
    try {
        (void)MoveTrace(inputs, std::nullopt, Move::kPlaceRight, {{1, "Nullstelle", "1", "0"}});
        ADD_FAILURE() << "a place without a column";
    } catch (const PassFailure& failure) {
        EXPECT_EQ(failure.FailureLine(','), "Einteilung X-Achse: Division durch null.");
    }
}

// The places the analysis certifies, in the order of x, each with its name.
TEST(TracePlaces, FromTheAnalysis) {
    const struct {
        const char* name;
        Levels levels;
        double from;
        double to;
        std::vector<std::string> places;  // name at x_text
    } kAnalyses[] = {
        {"Parabola",
         {{"x", "^", "2", "-", "1"}},
         -2,
         2,
         {"Nullstelle at -1", "Tiefpunkt at 0", "Nullstelle at 1"}},
        {"Cubic",
         {{"x", "^", "3", "-", "x"}},
         -2,
         2,
         {"Nullstelle at -1", "Hochpunkt at -0.577350269189626", "Nullstelle at 0", "Wendepunkt at 0",
          "Tiefpunkt at 0.577350269189626", "Nullstelle at 1"}},
        {"Pole", {{"1", "/", "x"}}, -1, 1, {"Polstelle mit Vorzeichenwechsel at 0"}},
        {"RootsEnd",
         {{"2", "rx", "x"}},
         -1,
         1,  // The end of the gap is known within its enclosure, which reaches
             // beyond the exact zero.
         {"Beginn einer Definitionslücke at -1", "Nullstelle at 0", "Ende einer Definitionslücke at 0"}},
    };
    for (const auto& a : kAnalyses) {
        // The dot given here is the separator that appears in the places' texts.
        const CurveAnalysis analysis = AnalyzeCurve(GridOfLevels(a.levels), a.from, a.to, '.');
        std::vector<std::string> named;
        for (const TracePlace& place : TracePlaces(analysis))
            named.push_back(place.name + " at " + place.x_text);
        // Compares the order as well. The cubic has its root and its inflection point both at 0,
        // which stay two entries, and its extrema at 1 divided by the square root of 3, about
        // 0.577.
        EXPECT_EQ(named, a.places) << a.name;
    }
}

}  // namespace
}  // namespace kurvolat
