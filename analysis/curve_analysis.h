#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "function/expression_grid.h"

namespace kurvolat {

// A place the analysis found, known to lie between `low` and `high`.
struct CurvePoint {
    long double low;
    long double high;
    std::string x;       // the certain digits of x as number text
    int certain_digits;  // 15, or fewer where no more are certain
    double y_value;      // the program's own f(x), as the plot draws it
    std::string y;       // its number text, or the message of its error
};

// A stretch of x from the place `from` to the place `to`; a single place
// where both are one.
struct CurveStretch {
    CurvePoint from;
    CurvePoint to;
    bool IsPlace() const { return from.low == to.low && from.high == to.high; }
};

// What a search could not decide, and for which list.
struct UndecidedStretch {
    std::string list;  // "Nullstellen", "Hochpunkte und Tiefpunkte" or "Wendepunkte"
    CurveStretch stretch;
};

struct CurveAnalysis {
    long double from = 0.0L;
    long double to = 0.0L;
    std::vector<CurvePoint> zeros;
    std::optional<CurvePoint> y_intercept;
    std::vector<CurvePoint> maxima;
    std::vector<CurvePoint> minima;
    std::vector<CurvePoint> inflections;
    // Where the function is nowhere defined, and places where it is
    // unbounded or its domain ends, each within its certain digits.
    std::vector<CurveStretch> gaps;
    std::vector<UndecidedStretch> undecided;
    bool fewer_digits = false;  // some place is shown with fewer than 15 digits
    bool cancelled = false;
};

// How long the analysis may go on and whom it tells how far it is.
struct AnalysisControl {
    const std::atomic<bool>* cancel = nullptr;  // stops it, when set
    std::function<void(double)> progress;       // the share of the range done, 0 to 1
    int max_evaluations = 200000;               // what is left then is named undecided
    double max_seconds = 2.0;
};

// Every zero of f, f' and f'' of the function the grid writes on [from, to],
// each isolated with Arb's ball arithmetic and its Taylor expansion, the
// extrema and inflection points among them, f(0) and the domain gaps. What
// it cannot decide within the budget is named, never guessed. Throws the
// evaluator's error for a function it cannot read.
CurveAnalysis AnalyzeCurve(const ExpressionGrid& grid, double from, double to, char decimal_separator,
                           const AnalysisControl& control = {});

// The list as text, one line each, as the window shows and copies it.
std::vector<std::string> AnalysisLines(const CurveAnalysis& analysis, char decimal_separator);

}  // namespace kurvolat
