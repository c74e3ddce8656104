#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/curve_analysis.h"
#include "plot/plot_inputs.h"

namespace kurvolat {

// A place the curve analysis has certified, where the trace point stops and
// which it names on the way.
struct TracePlace {
    double x = 0;
    std::string name;    // "Nullstelle", "Hochpunkt", "Wendepunkt", …
    std::string x_text;  // the certain digits of x
    std::string y_text;  // f(x) as the analysis gives it; empty at a gap
};

// The zeros, extrema, inflection points and gaps of `analysis`, ordered by
// x; a gap that is a stretch gives its two ends.
std::vector<TracePlace> TracePlaces(const CurveAnalysis& analysis);

// How a key moves the trace point: Left/Right by one scale division,
// Shift+Left/Right by one pixel column, Home/End to the ends, Ctrl+Left/Right
// to the previous or next certified place. On a table plot every move but
// the last two goes from marker to marker.
enum class TraceMove {
    kDivisionLeft,
    kDivisionRight,
    kColumnLeft,
    kColumnRight,
    kFirst,
    kLast,
    kPlaceLeft,
    kPlaceRight
};

struct TracePoint {
    double x = 0;
    // On a curve: the pixel column the point stands in, 30 to 1000.
    std::int64_t column = 0;
    // The value-table column of the marker it stands on; -1 on a curve.
    int marker = -1;
    // The places (indices into the list) it stands on, and those the last
    // move went past, in the order they were passed.
    std::vector<std::size_t> here;
    std::vector<std::size_t> passed;
    friend bool operator==(const TracePoint&, const TracePoint&) = default;
};

// Where `move` takes the point from `from`. A point not shown yet appears at
// x = 0 on a curve and at the first marker of a table for a step, and at
// the end or place the move names otherwise. Nothing where there is nowhere
// to go: no further certified place, no marker in the table. Throws
// NoLayoutError or the x scale's ConversionError, and a PassFailure at the
// x scale where a place has no column (a scale of 0).
std::optional<TracePoint> MoveTrace(const PlotInputs& inputs, const std::optional<TracePoint>& from,
                                    TraceMove move, const std::vector<TracePlace>& places);

// The point once the scales have changed: at the same x where that lies on
// the curve's columns, at the nearer end otherwise; a marker stays.
// Throws as MoveTrace.
TracePoint KeepOnScales(const PlotInputs& inputs, TracePoint point);

// What the point says: "x = 2; f(x) = 4", "x = 0; f(x) nicht definiert",
// the places it stands on "(Nullstelle)" and those it passed "(vorbei:
// Hochpunkt bei x = 1,5)". Where f fails, the failure line's words.
std::string TraceText(const PlotInputs& inputs, const TracePoint& point,
                      const std::vector<TracePlace>& places);

// The value pair the ring is drawn at; nothing where f has no value.
std::optional<std::pair<double, double>> TraceValue(const PlotInputs& inputs, const TracePoint& point);

}  // namespace kurvolat
