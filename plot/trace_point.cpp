#include "plot/trace_point.h"

#include <algorithm>

#include "numbers/errors.h"
#include "numbers/number_text.h"
#include "numbers/real_arithmetic.h"
#include "plot/coordinates.h"
#include "plot/mapping.h"
#include "plot/pass_failure.h"

namespace kurvolat {
namespace {

constexpr std::int64_t kFirstColumn = 30;
constexpr std::int64_t kLastColumn = 1000;
constexpr int kTableColumns = 13;

double Middle(const CurvePoint& point) { return static_cast<double>((point.low + point.high) / 2); }

TracePlace PlaceOf(const CurvePoint& point, std::string name) {
    return {Middle(point), std::move(name), point.x, point.y};
}

// A marker of the value table: its column and its pair.
struct Marker {
    int column;
    double x;
    double y;
};

// The markers a pass draws, ordered by x from left to right; a column whose
// entries are no numbers has none.
std::vector<Marker> Markers(const PlotInputs& inputs) {
    std::vector<Marker> markers;
    for (int column = 0; column < kTableColumns; ++column) {
        const std::string x = inputs.TableEntry(1, column);
        const std::string y = inputs.TableEntry(2, column);
        if (x.empty() || y.empty()) continue;
        try {
            markers.push_back({column, real::ToDouble(TableTextToFloat(x, inputs.DecimalSeparator())),
                               real::ToDouble(TableTextToFloat(y, inputs.DecimalSeparator()))});
        } catch (const Error&) {
            // The failure line names the entry; the point passes it by.
        }
    }
    std::stable_sort(markers.begin(), markers.end(),
                     [](const Marker& a, const Marker& b) { return a.x < b.x; });
    return markers;
}

std::optional<TracePoint> MoveOnTable(const PlotInputs& inputs, const std::optional<TracePoint>& from,
                                      TraceMove move) {
    if (move == TraceMove::kPlaceLeft || move == TraceMove::kPlaceRight) return std::nullopt;
    const std::vector<Marker> markers = Markers(inputs);
    if (markers.empty()) return std::nullopt;
    const auto at = std::find_if(markers.begin(), markers.end(),
                                 [&](const Marker& m) { return from && m.column == from->marker; });
    auto index = at == markers.end() ? std::ptrdiff_t{0} : at - markers.begin();
    const auto last = static_cast<std::ptrdiff_t>(markers.size()) - 1;
    const bool shown = from && at != markers.end();
    switch (move) {
        case TraceMove::kDivisionLeft:
        case TraceMove::kColumnLeft: index = shown ? std::max<std::ptrdiff_t>(index - 1, 0) : 0; break;
        case TraceMove::kDivisionRight:
        case TraceMove::kColumnRight: index = shown ? std::min(index + 1, last) : 0; break;
        case TraceMove::kFirst: index = 0; break;
        case TraceMove::kLast: index = last; break;
        default: break;
    }
    const Marker& marker = markers.at(static_cast<std::size_t>(index));
    TracePoint point;
    point.x = marker.x;
    point.marker = marker.column;
    return point;
}

std::optional<TracePoint> MoveOnCurve(const PlotInputs& inputs, const std::optional<TracePoint>& from,
                                      TraceMove move, const std::vector<TracePlace>& places) {
    const CanvasPoint origin = LayoutOrigin(inputs.LayoutIndex());
    const double x_before = from ? from->x : 0.0;
    TracePoint point;
    if (move == TraceMove::kPlaceLeft || move == TraceMove::kPlaceRight) {
        // A point not shown yet looks from the end it moves away from.
        std::optional<std::size_t> found;
        for (std::size_t i = 0; i < places.size(); ++i) {
            const bool beyond = move == TraceMove::kPlaceRight ? (!from || places[i].x > x_before)
                                                               : (!from || places[i].x < x_before);
            if (!beyond) continue;
            if (move == TraceMove::kPlaceRight) {
                found = i;
                break;
            }
            found = i;
        }
        if (!found) return std::nullopt;
        point.x = places[*found].x;
        const std::int64_t column =
            AtPlace(PassPlace::XScale(), [&] { return RealToPixelx(inputs, point.x); });
        point.column = std::clamp(column, kFirstColumn, kLastColumn);
    } else {
        std::int64_t column = from ? from->column : origin.x;
        if (from) {
            switch (move) {
                case TraceMove::kDivisionLeft: column -= kPixelsPerDivision; break;
                case TraceMove::kDivisionRight: column += kPixelsPerDivision; break;
                case TraceMove::kColumnLeft: column -= 1; break;
                case TraceMove::kColumnRight: column += 1; break;
                default: break;
            }
        }
        if (move == TraceMove::kFirst) column = kFirstColumn;
        if (move == TraceMove::kLast) column = kLastColumn;
        point.column = std::clamp(column, kFirstColumn, kLastColumn);
        point.x = PixelToRealx(inputs, point.column);
    }
    const double low = std::min(x_before, point.x);
    const double high = std::max(x_before, point.x);
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i].x == point.x) {
            point.here.push_back(i);
        } else if (from && low < places[i].x && places[i].x < high) {
            point.passed.push_back(i);
        }
    }
    if (point.x < x_before) std::reverse(point.passed.begin(), point.passed.end());
    return point;
}

}  // namespace

std::vector<TracePlace> TracePlaces(const CurveAnalysis& analysis) {
    std::vector<TracePlace> places;
    for (const CurvePoint& zero : analysis.zeros) places.push_back(PlaceOf(zero, "Nullstelle"));
    for (const CurvePoint& maximum : analysis.maxima) places.push_back(PlaceOf(maximum, "Hochpunkt"));
    for (const CurvePoint& minimum : analysis.minima) places.push_back(PlaceOf(minimum, "Tiefpunkt"));
    for (const CurvePoint& inflection : analysis.inflections)
        places.push_back(PlaceOf(inflection, "Wendepunkt"));
    for (const CurveStretch& gap : analysis.gaps) {
        if (gap.IsPlace() || gap.place_within) {
            TracePlace place = PlaceOf(gap.from, gap.note.empty() ? "Definitionslücke" : gap.note);
            place.x = static_cast<double>((gap.from.low + gap.to.high) / 2);
            place.y_text.clear();
            places.push_back(std::move(place));
        } else {
            places.push_back({Middle(gap.from), "Beginn einer Definitionslücke", gap.from.x, {}});
            places.push_back({Middle(gap.to), "Ende einer Definitionslücke", gap.to.x, {}});
        }
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const TracePlace& a, const TracePlace& b) { return a.x < b.x; });
    return places;
}

std::optional<TracePoint> MoveTrace(const PlotInputs& inputs, const std::optional<TracePoint>& from,
                                    TraceMove move, const std::vector<TracePlace>& places) {
    if (inputs.TableChosen()) return MoveOnTable(inputs, from, move);
    return MoveOnCurve(inputs, from, move, places);
}

TracePoint KeepOnScales(const PlotInputs& inputs, TracePoint point) {
    point.passed.clear();
    if (inputs.TableChosen()) return point;
    const std::int64_t column = AtPlace(PassPlace::XScale(), [&] { return RealToPixelx(inputs, point.x); });
    point.column = std::clamp(column, kFirstColumn, kLastColumn);
    if (point.column != column) {
        point.x = PixelToRealx(inputs, point.column);
        point.here.clear();
    }
    return point;
}

std::optional<std::pair<double, double>> TraceValue(const PlotInputs& inputs, const TracePoint& point) {
    if (inputs.TableChosen()) {
        for (const Marker& marker : Markers(inputs)) {
            if (marker.column == point.marker) return std::pair{marker.x, marker.y};
        }
        return std::nullopt;
    }
    try {
        const std::optional<double> y = inputs.DefinedFunktion(point.x);
        if (y) return std::pair{point.x, *y};
    } catch (const Error&) {
        // Where f fails the point has no height; the text says why.
    }
    return std::nullopt;
}

std::string TraceText(const PlotInputs& inputs, const TracePoint& point,
                      const std::vector<TracePlace>& places) {
    const char separator = inputs.DecimalSeparator();
    std::string text;
    if (inputs.TableChosen()) {
        const auto value = TraceValue(inputs, point);
        if (!value) return {};
        return "x = " + FloatToText(value->first, separator) +
               "; f(x) = " + FloatToText(value->second, separator);
    }
    const TracePlace* on = point.here.empty() ? nullptr : &places.at(point.here.front());
    text = "x = " + (on != nullptr
                         ? on->x_text
                         : PixelValueText(point.x, PixelWidth(inputs.XScaleText(), separator), separator));
    try {
        const std::optional<double> y =
            AtPlace(PassPlace::Function(point.x), [&] { return inputs.DefinedFunktion(point.x); });
        if (!y) {
            text += "; f(x) nicht definiert";
        } else if (on != nullptr && !on->y_text.empty()) {
            text += "; f(x) = " + on->y_text;
        } else {
            text += "; f(x) = " + PixelValueText(*y, PixelWidth(inputs.YScaleText(), separator), separator);
        }
    } catch (const PassFailure& failure) {
        text = failure.FailureLine(separator);
    }
    std::string notes;
    for (const std::size_t i : point.here) notes += (notes.empty() ? "" : ", ") + places.at(i).name;
    if (!point.passed.empty()) {
        notes += notes.empty() ? "vorbei: " : "; vorbei: ";
        for (std::size_t n = 0; n < point.passed.size(); ++n) {
            const TracePlace& place = places.at(point.passed[n]);
            notes += (n == 0 ? "" : ", ") + place.name + " bei x = " + place.x_text;
        }
    }
    if (!notes.empty()) text += " (" + notes + ")";
    return text;
}

}  // namespace kurvolat
