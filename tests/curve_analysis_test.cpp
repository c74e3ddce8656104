#include "analysis/curve_analysis.h"

#include <arb.h>
#include <arb_poly.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "analysis/arb_series.h"
#include "analysis/grid_series.h"
#include "function/evaluator.h"
#include "function/expression_grid.h"
#include "numbers/number_text.h"
#include "tests/curve_analysis_cases.h"
#include "tests/levels_grid.h"

namespace kurvolat {
namespace {

// Keeps the text of x and drops the bounds and the function value. The order is kept too, so
// comparing with an expected list also checks that the places come in that order.
std::vector<std::string> Places(const std::vector<CurvePoint>& points) {
    std::vector<std::string> places;
    places.reserve(points.size());
    for (const CurvePoint& point : points) places.push_back(point.x);
    return places;
}

// The last line ends in a newline as well, so a search text ending in "\n" matches a whole line
// end wherever it stands in the listing.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class CurveAnalysisTest : public testing::TestWithParam<CurveCase> {};

TEST_P(CurveAnalysisTest, FindsEveryPlace) {
    const CurveCase& c = GetParam();
    // The window's own budget: what the student reads.
    const CurveAnalysis analysis = AnalyzeCurve(GridOfLevels(c.levels), c.from, c.to, '.');
    const std::string listing = Joined(AnalysisLines(analysis, '.'));
    // A list with an undecided stretch is checked only for that stretch.
    const auto undecided_in = [&c](const std::string& list) {
        for (const std::string& expected : c.undecided) {
            if (expected.starts_with(list + "@")) return true;
        }
        return false;
    };
    if (!undecided_in("Nullstellen")) {
        EXPECT_EQ(Places(analysis.zeros), c.zeros) << listing;
    }
    if (!undecided_in("Hochpunkte und Tiefpunkte")) {
        EXPECT_EQ(Places(analysis.maxima), c.maxima) << listing;
        EXPECT_EQ(Places(analysis.minima), c.minima) << listing;
    }
    if (!undecided_in("Wendepunkte")) {
        EXPECT_EQ(Places(analysis.inflections), c.inflections) << listing;
    }
    EXPECT_EQ(Places(analysis.corners), c.corners) << listing;
    if (c.undecided.empty()) {
        EXPECT_TRUE(analysis.undecided.empty()) << listing;
    }
    std::vector<std::string> gaps;
    for (const CurveStretch& gap : analysis.gaps) {
        gaps.push_back(gap.IsPlace() || gap.place_within ? gap.from.x : gap.from.x + ".." + gap.to.x);
    }
    EXPECT_EQ(gaps, c.gaps) << listing;
    for (const std::string& expected : c.undecided) {
        const std::string list = expected.substr(0, expected.find('@'));
        const long double place = TextToFloat(expected.substr(expected.find('@') + 1));
        bool named = false;
        for (const UndecidedStretch& undecided : analysis.undecided) {
            named = named || (undecided.list == list && undecided.stretch.from.low <= place &&
                              place <= undecided.stretch.to.high);
        }
        EXPECT_TRUE(named) << expected << "\n" << listing;
    }
}

INSTANTIATE_TEST_SUITE_P(Functions, CurveAnalysisTest, testing::ValuesIn(kCurveCases),
                         [](const testing::TestParamInfo<CurveCase>& row) { return row.param.name; });

// The sign of the exact f at x, -1 or 1 where Arb is certain of it.
int SignAt(const GridSeries& series, long double x) {
    // An arb_t owns memory and needs arb_clear, so the function keeps a single return at the end.
    arb_t ball;
    arb_init(ball);
    SetExtended(ball, x);
    ArbSeries value;
    int sign = 0;
    if (series.Evaluate(value.get(), ball, 1, 128) == Definedness::Everywhere) {
        const arb_struct* f = value.Coefficient(0);
        // Arb calls a ball positive or negative only if the whole ball is. A ball that reaches 0
        // gives 0, as does a place where f is not defined everywhere.
        sign = arb_is_positive(f) ? 1 : arb_is_negative(f) ? -1 : 0;
    }
    arb_clear(ball);
    return sign;
}

// Between two neighbouring zeros (and beyond the outer ones) f keeps its
// sign on any grid of x, and each zero is a sign change or an exact zero.
TEST(CurveAnalysis, ZerosAreSignChangesAndNothingLiesBetween) {
    const Levels functions[] = {
        {{"x", "^", "3", "-", "2", "*", "x", "+", "0.3"}},
        {{"1", "sin", "a", "-", "0.2"}, {"3", "*", "x"}},
        {{"a", "*", "b"}, {"x", "-", "1"}, {"x", "-", "1.000001"}},
    };
    for (const Levels& levels : functions) {
        const ExpressionGrid grid = GridOfLevels(levels);
        // Two evaluations of the same grid: the compiled one is quick and rounded and serves the
        // many samples, the series gives certain signs at the bounds of a zero.
        const CompiledFunction f(grid, '.');
        const GridSeries series(grid, '.');
        const CurveAnalysis analysis = AnalyzeCurve(grid, -4, 4, '.');
        // With an undecided stretch a zero might be absent from the list, and the sampling below
        // would blame the wrong thing.
        ASSERT_TRUE(analysis.undecided.empty()) << Joined(AnalysisLines(analysis, '.'));
        // The bounds are read in pairs as the stretches between zeros. Two zeros give -4, low,
        // high, low, high, 4, and steps of two pick -4 to the first low, the first high to the
        // second low, and the second high to 4.
        std::vector<long double> bounds{-4.0L};
        for (const CurvePoint& zero : analysis.zeros) {
            // Equal bounds mean that the zero was met exactly, so there are no two sides to
            // compare. Otherwise the product is -1 only if both signs are certain and opposite; an
            // uncertain 0 fails too.
            if (zero.low != zero.high) {
                EXPECT_EQ(SignAt(series, zero.low) * SignAt(series, zero.high), -1) << zero.x;
            }
            bounds.push_back(zero.low);
            bounds.push_back(zero.high);
        }
        bounds.push_back(4.0L);
        for (std::size_t i = 0; i + 1 < bounds.size(); i += 2) {
            // Off the ends, where the rounded evaluation may still be 0.
            const long double low = bounds[i] + (bounds[i + 1] - bounds[i]) * 1e-6L;
            const long double high = bounds[i + 1] - (bounds[i + 1] - bounds[i]) * 1e-6L;
            const double first = f.Evaluate(static_cast<double>(low));
            for (int step = 0; step <= 997; ++step) {
                const long double x = low + (high - low) * step / 997;
                // The product is positive only while the sign stays that of the first sample. A
                // sample of exactly 0 fails as well, so a missed zero is caught even if it is hit
                // directly.
                EXPECT_GT(f.Evaluate(static_cast<double>(x)) * first, 0.0) << static_cast<double>(x);
            }
        }
    }
}

// Beside a corner each branch of |u| is smooth: where both keep their
// slopes, the zeros and extrema there are decided, and only the inflection
// points stay open. The list names the corners under their own heading.
TEST(CurveAnalysis, CornersSettleTheirNeighbourhood) {
    const CurveAnalysis analysis =
        AnalyzeCurve(GridOfLevels({{"1", "abs", "a", "-", "1"}, {"x", "^", "2", "-", "4"}}), -3, 3, ',');
    for (const UndecidedStretch& undecided : analysis.undecided) EXPECT_EQ(undecided.list, "Wendepunkte");
    const std::string listing = Joined(AnalysisLines(analysis, ','));
    EXPECT_NE(listing.find("Tiefpunkte\n  x = -2; f(x) = -1\n  x = 2; f(x) = -1\n"), std::string::npos)
        << listing;
    EXPECT_NE(listing.find("Knickstellen\n  x = -2; f(x) = -1\n  x = 2; f(x) = -1\n"), std::string::npos)
        << listing;
    EXPECT_NE(listing.find("Hochpunkte\n  x = 0; f(x) = 3\n"), std::string::npos) << listing;
    // Without |u| there is no such heading.
    const std::string plain = Joined(AnalysisLines(AnalyzeCurve(GridOfLevels({{"x"}}), -1, 1, ','), ','));
    EXPECT_EQ(plain.find("Knickstellen"), std::string::npos) << plain;
}

TEST(CurveAnalysis, ListsInTheLocalesFormat) {
    // The separator goes to both calls, since the analysis already stores its places as text. The
    // value can be checked by hand: at -1, x^3-3x is -1+3 = 2.
    const CurveAnalysis analysis =
        AnalyzeCurve(GridOfLevels({{"x", "^", "3", "-", "3", "*", "x"}}), -3, 3.5, ',');
    const std::string listing = Joined(AnalysisLines(analysis, ','));
    EXPECT_NE(listing.find("Hochpunkte\n  x = -1; f(x) = 2\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("  x = 1,73205080756888\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("y-Achsenabschnitt\n  f(0) = 0\n"), std::string::npos) << listing;
}

// The lines a student reads: the domain in a textbook's words, single
// places as "x = 1", values rounded from their enclosure, the kind of each
// gap, the multiplicity of a zero.
TEST(CurveAnalysis, ListsInTextbookWords) {
    const struct {
        Levels levels;
        double from;
        double to;
        std::vector<std::string> lines;
    } cases[] = {
        {{{"2", "rx", "a"}, {"x", "-", "1"}},
         -2,
         3,
         {"  x = 1", "  x = 1: Rand des Definitionsbereichs, gehört dazu", "Definitionsbereich: x ≥ 1"}},
        {{{"1", "/", "a"}, {"x", "-", "2"}},
         -3,
         5,
         {"  x = 2 (Polstelle mit Vorzeichenwechsel)", "Definitionsbereich: alle x von -3 bis 5, x ≠ 2"}},
        {{{"a", "/", "b"}, {"x", "^", "2", "-", "1"}, {"x", "-", "1"}},
         -3,
         3,
         {"  x = 1 (hebbare Lücke, Grenzwert 2)", "Definitionsbereich: alle x von -3 bis 3, x ≠ 1"}},
        {{{"1", "sin", "x", "/", "x"}}, -10, 10, {"  x = 0 (hebbare Lücke, Grenzwert 1)"}},
        // Ends of the domain found within their digits, and zeros there.
        {{{"2", "rx", "a"}, {"1", "sin", "x"}},
         -4,
         4,
         {"  x = -3.14159265358979", "  x = 3.14159265358979: Rand des Definitionsbereichs, gehört dazu",
          "Definitionsbereich: x ≤ -3.14159265358979 oder 0 ≤ x ≤ 3.14159265358979"}},
        // A double zero at 2π, which no short decimal holds: said in one line.
        {{{"1", "-", "1", "cos", "x"}},
         -1,
         7,
         {"  x = 0 (doppelte Nullstelle: Berührpunkt)",
          "  nicht entschieden: x ≈ 6.28318530717959: f(x) = 0 ± 6E-20, nicht entschieden, ob Nullstelle"}},
        {{{"10", "log", "x"}}, -2, 3, {"  x von -2 bis 0", "Definitionsbereich: x > 0"}},
        {{{"2", "rx", "a"}, {"4", "-", "x", "^", "2"}}, -3, 3, {"Definitionsbereich: -2 ≤ x ≤ 2"}},
        {{{"a", "^", "2"}, {"x", "-", "1"}},
         -2,
         3,
         {"  x = 1 (doppelte Nullstelle: Berührpunkt)", "  x = 1; f(x) = 0", "  f(0) = 1"}},
        {{{"x", "^", "3", "-", "3", "*", "x"}}, -3, 3.5, {"  x = -1; f(x) = 2", "  x = 1; f(x) = -2"}},
        // 2 / (3√3) = 0,38490017945975051 …, decided by the mean value form.
        {{{"x", "^", "3", "-", "x"}}, -2, 2, {"  x = -0.577350269189626; f(x) = 0.384900179459751"}},
        {{{"1", "tan", "x", "-", "x"}},
         -2,
         2,
         {"  x = 0 (dreifache Nullstelle: Sattelpunkt)", "  x ≈ 1.5707963267949",
          "Definitionsbereich: alle x von -2 bis 2, x ≠ -1.5707963267949, x ≠ 1.5707963267949"}},
        // The y-intercept where a power's or a root's base is 0 at 0.
        {{{"x", "^", "2.5", "-", "1"}}, -2, 3, {"  f(0) = -1", "Definitionsbereich: x ≥ 0"}},
        {{{"2", "rx", "x"}}, -2, 3, {"  f(0) = 0", "  x = 0"}},
        // A range that starts where the domain does: no gap outside it.
        {{{"2", "rx", "x"}}, 0, 5, {"  keine", "Definitionsbereich: alle x von 0 bis 5"}},
    };
    for (const auto& c : cases) {
        const CurveAnalysis analysis = AnalyzeCurve(GridOfLevels(c.levels), c.from, c.to, '.');
        const std::vector<std::string> lines = AnalysisLines(analysis, '.', "f(x)=test");
        const std::string listing = Joined(lines);
        EXPECT_EQ(lines.front(), "f(x)=test");
        for (const std::string& line : c.lines) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << listing;
        }
    }
}

// Number text reads an exponent of any length; the exact reading of a
// decimal must neither throw on it nor build its digits.
// Heard one line at a time, each entry says which list it belongs to; the
// lines before the first heading and the headings stay as they are.
TEST(CurveAnalysis, SpokenLinesNameTheirHeading) {
    const std::vector<std::string> lines{"f(x)=x",
                                         "Bereich: x von 0 bis 19.4",
                                         "Nullstellen",
                                         "  x = 0",
                                         "  x = 2 (doppelte Nullstelle: Berührpunkt)",
                                         "Hochpunkte",
                                         "  keine",
                                         "Definitionslücken",
                                         "  ",
                                         "Definitionsbereich: alle x von 0 bis 19.4"};
    const std::vector<std::string> expected{"f(x)=x",
                                            "Bereich: x von 0 bis 19.4",
                                            "Nullstellen",
                                            "Nullstellen: x = 0",
                                            "Nullstellen: x = 2 (doppelte Nullstelle: Berührpunkt)",
                                            "Hochpunkte",
                                            "Hochpunkte: keine",
                                            "Definitionslücken",
                                            "Definitionslücken: ",
                                            "Definitionsbereich: alle x von 0 bis 19.4"};
    EXPECT_EQ(SpokenAnalysisLines(lines), expected);
    EXPECT_EQ(SpokenAnalysisLines({"  ohne Überschrift"}), std::vector<std::string>{"ohne Überschrift"});
    EXPECT_EQ(
        AnalysisSummary(lines, 3),
        "Nullstellen: x = 0. Nullstellen: x = 2 (doppelte Nullstelle: Berührpunkt). Hochpunkte: keine.");
    EXPECT_EQ(AnalysisSummary(lines, 0), "");
    EXPECT_EQ(AnalysisSummary({"Nullstellen", "  keine"}, 3), "Nullstellen: keine.");
}

TEST(CurveAnalysis, TakesEveryNumberTheKeypadTakes) {
    for (const char* number : {"1E-99999999999999999999999", "-1E-40000000000", "1E4900", "0.5E+0003"}) {
        const CurveAnalysis analysis = AnalyzeCurve(GridOfLevels({{number, "*", "x", "-", "1"}}), -2, 3, '.');
        EXPECT_FALSE(AnalysisLines(analysis, '.').empty()) << number;
    }
}

// The budget counts evaluations, not seconds: the same function gives the
// same text while other threads keep both cores busy.
TEST(CurveAnalysis, SameTextUnderLoad) {
    const ExpressionGrid grid = GridOfLevels({{"1", "sin", "a"}, {"1", "/", "x"}});
    AnalysisControl control;
    control.max_work = 9000;
    const std::vector<std::string> quiet = AnalysisLines(AnalyzeCurve(grid, -1, 1, '.', control), '.');
    std::atomic<bool> stop{false};
    std::vector<std::thread> load;
    load.reserve(3);
    for (int i = 0; i < 3; ++i) {
        load.emplace_back([&stop] {
            volatile double sink = 0.0;
            while (!stop.load()) sink = sink + std::sin(sink + 1.0);
        });
    }
    const std::vector<std::string> busy = AnalysisLines(AnalyzeCurve(grid, -1, 1, '.', control), '.');
    stop.store(true);
    for (std::thread& thread : load) thread.join();
    EXPECT_EQ(busy, quiet);
}

TEST(CurveAnalysis, CancelledAnalysisNamesWhatItLeft) {
    // The flag is set before the call, so the run is cancelled from the start and does not depend
    // on timing. The control holds a pointer to it, so the flag must outlive the analysis.
    std::atomic<bool> cancel{true};
    AnalysisControl control;
    control.cancel = &cancel;
    const CurveAnalysis analysis = AnalyzeCurve(GridOfLevels({{"1", "sin", "x"}}), -9.4, 10, '.', control);
    EXPECT_TRUE(analysis.cancelled);
    ASSERT_FALSE(analysis.undecided.empty());
    // What was left undone begins at the left end of the range. The expected value goes through
    // double because the range was passed as one; -9.4L would be a slightly different number.
    EXPECT_EQ(analysis.undecided.front().stretch.from.low, static_cast<long double>(-9.4));
}

}  // namespace
}  // namespace kurvolat
