#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "function/expression_grid.h"

namespace kurvolat {

// The digits a place or a value is shown with, at most.
inline constexpr int kShownDigits = 15;

// A place the analysis found, known to lie between `low` and `high`.
struct CurvePoint {
    long double low;
    long double high;
    std::string x;           // the certain digits of x as number text
    int certain_digits;      // 15, or fewer where no more are certain
    double y_value;          // f(x) as a double, for the marks over the plot
    std::string y;           // f(x) to 15 digits from its enclosure, or why it has none
    bool y_rounded = false;  // the enclosure does not decide the 15th digit of y
    // For a zero: its multiplicity where the series decides it, else 0.
    int multiplicity = 0;
    bool exact = false;  // x is exactly the decimal `x`
};

// A stretch of x from the place `from` to the place `to`; a single place
// where both are one.
struct CurveStretch {
    CurvePoint from;
    CurvePoint to;
    std::string note;  // for a gap: what kind of gap it is, where that is known
    // For a gap: a single place known to lie between `from` and `to`, not
    // the whole stretch (a pole of tan x, found within its digits).
    bool place_within = false;
    bool IsPlace() const { return from.low == to.low && from.high == to.high; }
};

// What a search could not decide, and for which list.
struct UndecidedStretch {
    // "Nullstellen", "Hochpunkte und Tiefpunkte", "Wendepunkte" or
    // "Definitionsbereich"
    std::string list;
    CurveStretch stretch;
    // Where f may vanish there: its enclosure, such as "0 ± 1E-30".
    std::string value;
};

struct CurveAnalysis {
    long double from = 0.0L;
    long double to = 0.0L;
    std::vector<CurvePoint> zeros;
    std::optional<CurvePoint> y_intercept;
    std::vector<CurvePoint> maxima;
    std::vector<CurvePoint> minima;
    std::vector<CurvePoint> inflections;
    // Where f has a corner (|u| where u changes its sign and the slopes on
    // the two sides differ); listed when the function has a |u| at all.
    std::vector<CurvePoint> corners;
    bool has_absolute_value = false;
    // Where the function is nowhere defined, each within its certain digits:
    // stretches and single places.
    std::vector<CurveStretch> gaps;
    std::vector<UndecidedStretch> undecided;
    // Places where the domain ends but the place belongs to it (√x at 0).
    std::vector<CurvePoint> domain_ends;
    // Places next to a gap or a domain end, closer than 15 digits show,
    // where f's series could not be formed: there the lists are not decided.
    std::vector<CurvePoint> unsettled;
    bool fewer_digits = false;  // some place is shown with fewer than 15 digits
    bool cancelled = false;
    int evaluations = 0;  // evaluations of the series
    long work = 0;        // the work done, which the budget counts
};

// How much work the analysis may do and whom it tells how far it is. The
// budget counts evaluations of the function's series, each weighed by the
// function's operations (one more than their number), never seconds, so
// that the same function gives the same list on any machine and under any
// load, and a long function no longer one than a short one.
struct AnalysisControl {
    const std::atomic<bool>* cancel = nullptr;  // stops it, when set
    std::function<void(double)> progress;       // the share of the range done, 0 to 1
    long max_work = 100000;                     // what is left then is named undecided
};

// Every zero of f, f' and f'' of the function the grid writes on [from, to],
// each isolated with Arb's ball arithmetic and its Taylor expansion, the
// extrema and inflection points among them, f(0) and the domain gaps. Short
// decimals where a place may lie (0, 1, 2,5 …) are decided at the exact
// point, a zero there with its multiplicity from the series. What it cannot
// decide within the budget is named, never guessed. Throws the evaluator's
// error for a function it cannot read.
CurveAnalysis AnalyzeCurve(const ExpressionGrid& grid, double from, double to, char decimal_separator,
                           const AnalysisControl& control = {});

// The list as text, one line each, as the window shows and copies it;
// `function_line` (the keypad's display line), when given, heads it.
std::vector<std::string> AnalysisLines(const CurveAnalysis& analysis, char decimal_separator,
                                       const std::string& function_line = {});

// The lines of AnalysisLines as a screen reader says them one at a time:
// without the indent, each entry led by the heading it stands under
// ("Nullstellen: keine"), so that a line heard alone still says what it is.
std::vector<std::string> SpokenAnalysisLines(const std::vector<std::string>& lines);

// The first `count` entries of the lines, as SpokenAnalysisLines says them,
// each ended by a full stop: what a screen reader says when the analysis is
// done ("Nullstellen: x = 0. y-Achsenabschnitt: f(0) = 0.").
std::string AnalysisSummary(const std::vector<std::string>& lines, std::size_t count);

}  // namespace kurvolat
