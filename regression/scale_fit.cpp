#include "regression/scale_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "numbers/errors.h"
#include "numbers/number_text.h"
#include "plot/mapping.h"
#include "tabledata/table_text.h"

namespace kurvolat {
namespace {

constexpr int kTableColumns = 13;
// The drawing area's last column and row, the curve's columns, and how far
// a table marker reaches from its point.
constexpr long double kRightColumn = 1000;
constexpr long double kBottomRow = 800;
constexpr std::int64_t kFirstCurveColumn = 30;
constexpr std::int64_t kLastCurveColumn = 1000;
constexpr long double kMarkerReach = 2;

bool HasNegativeX(int layout) { return layout == 2 || layout == 3; }
bool HasNegativeY(int layout) { return layout == 1 || layout == 3; }
bool IsLayout(int layout) { return layout >= 0 && layout <= 3; }

// The smallest step of 1, 2, 5 × 10^k with which every value lands between
// `low` and `high` pixels on an axis where value v lies at v / step * 50 +
// origin; nothing when every value is 0.
std::optional<long double> SmallestStep(const std::vector<long double>& values, long double origin,
                                        long double low, long double high) {
    long double need = 0;
    for (const long double v : values) {
        if (v > 0) need = std::max(need, v * kPixelsPerDivision / (high - origin));
        if (v < 0) need = std::max(need, -v * kPixelsPerDivision / (origin - low));
    }
    if (need == 0 || !std::isfinite(need)) return std::nullopt;
    long double power = std::pow(10.0L, std::floor(std::log10(need)));
    for (;; power *= 10) {
        for (const long double mantissa : {1.0L, 2.0L, 5.0L}) {
            // A step a rounding error short of `need` puts the value at most a
            // fraction of a pixel beyond the edge, onto the edge's pixel.
            if (mantissa * power >= need * (1 - 1e-12L)) return mantissa * power;
        }
    }
}

std::string StepText(const std::optional<long double>& step, const std::string& kept,
                     char decimal_separator) {
    return step ? FloatToText(*step, decimal_separator) : kept;
}

// The values on the y axis as upward pixels from the bottom of the area.
std::optional<long double> YStep(const std::vector<long double>& ys, int layout, long double reach) {
    const long double origin = kBottomRow - static_cast<long double>(LayoutOrigin(layout).y);
    return SmallestStep(ys, origin, reach, kBottomRow - reach);
}

// Whether f runs up to a pole between x0 and x1, where it gave y0 and y1
// (NaN where it had no value): somewhere between, it has no value or one
// far beyond both.
bool PoleBetween(const std::function<double(double)>& f, double x0, double x1, double y0, double y1) {
    const double bound = 8 * std::max({std::fabs(y0), std::fabs(y1), 1e-300});
    for (int i = 1; i < 16; ++i) {
        const double x = x0 + (x1 - x0) * i / 16;
        try {
            const double y = f(x);
            if (!std::isfinite(y) || std::fabs(y) > bound) return true;
        } catch (const Error&) {
            return true;
        }
    }
    return false;
}

// The quartile of sorted values, by the nearest rank.
long double Quartile(const std::vector<long double>& sorted, int quarter) {
    const std::size_t rank = (sorted.size() - 1) * static_cast<std::size_t>(quarter) / 4;
    return sorted[rank];
}

}  // namespace

ScaleFit FitScalesToPoints(const std::vector<std::pair<long double, long double>>& points, int layout,
                           const std::string& x_scale, const std::string& y_scale, char decimal_separator) {
    std::vector<long double> xs;
    std::vector<long double> ys;
    for (const auto& [x, y] : points) {
        xs.push_back(x);
        ys.push_back(y);
    }
    const bool negative_x = std::any_of(xs.begin(), xs.end(), [](long double v) { return v < 0; });
    const bool negative_y = std::any_of(ys.begin(), ys.end(), [](long double v) { return v < 0; });
    const bool fits =
        IsLayout(layout) && (!negative_x || HasNegativeX(layout)) && (!negative_y || HasNegativeY(layout));
    ScaleFit fit;
    fit.layout = fits ? layout : (negative_x ? 2 : 0) + (negative_y ? 1 : 0);
    const auto origin_x = static_cast<long double>(LayoutOrigin(fit.layout).x);
    fit.x_scale = StepText(SmallestStep(xs, origin_x, kMarkerReach, kRightColumn - kMarkerReach), x_scale,
                           decimal_separator);
    fit.y_scale = StepText(YStep(ys, fit.layout, kMarkerReach), y_scale, decimal_separator);
    return fit;
}

ScaleFit FitScalesToFunction(const std::function<double(double)>& f, int layout, const std::string& x_scale,
                             const std::string& y_scale, char decimal_separator) {
    ScaleFit fit;
    fit.layout = IsLayout(layout) ? layout : 3;
    fit.x_scale = x_scale;
    long double ignored = 0;
    if (!TryTextToFloat(x_scale, decimal_separator, ignored)) {
        // The same words as the plot's failure line.
        throw Error("Einteilung X-Achse: „" + x_scale + "“ ist keine Zahl.");
    }
    std::vector<double> xs;
    std::vector<double> ys;
    for (std::int64_t column = kFirstCurveColumn; column <= kLastCurveColumn; ++column) {
        const double x = PixelToRealx(fit.layout, x_scale, column, decimal_separator);
        double y = std::nan("");
        try {
            y = f(x);
        } catch (const Error&) {
            // A domain gap: no value at this column.
        }
        xs.push_back(x);
        ys.push_back(std::isfinite(y) ? y : std::nan(""));
    }
    // A pole is looked for only where |f| peaks, changes sign or stops.
    bool pole = false;
    for (std::size_t i = 0; i + 1 < ys.size() && !pole; ++i) {
        const double a = std::fabs(ys[i]);
        const double b = std::fabs(ys[i + 1]);
        const bool stops = std::isnan(a) != std::isnan(b);
        const bool sign_change = ys[i] * ys[i + 1] < 0;
        const bool peak = (i > 0 && a >= std::fabs(ys[i - 1]) && a >= b) ||
                          (i + 2 < ys.size() && b >= a && b >= std::fabs(ys[i + 2]));
        if (stops || sign_change || peak) pole = PoleBetween(f, xs[i], xs[i + 1], ys[i], ys[i + 1]);
    }
    std::vector<long double> values;
    for (const double y : ys) {
        if (!std::isnan(y)) values.push_back(y);
    }
    if (values.empty()) throw Error("Die Funktion hat im gezeichneten x-Bereich keinen Wert.");
    if (pole) {
        // The columns that run up to the pole lie far outside the rest.
        std::vector<long double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const long double q1 = Quartile(sorted, 1);
        const long double q3 = Quartile(sorted, 3);
        const long double low = q1 - 3 * (q3 - q1);
        const long double high = q3 + 3 * (q3 - q1);
        std::erase_if(values, [&](long double v) { return v < low || v > high; });
    }
    if (std::any_of(values.begin(), values.end(), [](long double v) { return v < 0; }) &&
        !HasNegativeY(fit.layout)) {
        ++fit.layout;
    }
    fit.y_scale = StepText(YStep(values, fit.layout, 0), y_scale, decimal_separator);
    return fit;
}

ScaleFit FitScales(const PlotInputs& inputs) {
    const char separator = inputs.DecimalSeparator();
    const int layout = inputs.LayoutIndex();
    if (inputs.FunctionChosen()) {
        return FitScalesToFunction([&](double x) { return inputs.Funktion(x); }, layout, inputs.XScaleText(),
                                   inputs.YScaleText(), separator);
    }
    std::vector<std::pair<long double, long double>> points;
    for (int column = 0; column < kTableColumns; ++column) {
        const std::string x = inputs.TableEntry(1, column);
        const std::string y = inputs.TableEntry(2, column);
        if (x.empty() || y.empty()) continue;
        try {
            points.emplace_back(TableTextToFloat(x, separator), TableTextToFloat(y, separator));
        } catch (const ConversionError& error) {
            throw PairNotANumber(column + 1, error.text());
        }
    }
    return FitScalesToPoints(points, layout, inputs.XScaleText(), inputs.YScaleText(), separator);
}

}  // namespace kurvolat
