#include "plot/coordinates.h"

#include <cmath>
#include <string_view>

#include "numbers/number_text.h"
#include "plot/mapping.h"

namespace kurvolat {
namespace {

long double PowerOfTen(int exponent) { return TextToFloat("1E" + std::to_string(exponent)); }

}  // namespace

long double PixelWidth(std::string_view scale_text, char decimal_separator) {
    return std::fabs(TextToFloat(scale_text, decimal_separator)) / kPixelsPerDivision;
}

std::string PixelValueText(double value, long double pixel_width, char decimal_separator) {
    if (!(pixel_width > 0) || !std::isfinite(pixel_width)) return "0";
    // The logarithm may land a hair off a power of ten (a scale of 5 gives
    // pixels of 0,1); the powers themselves decide.
    int decimals = -static_cast<int>(std::floor(std::log10(pixel_width)));
    while (PowerOfTen(-decimals) > pixel_width) ++decimals;
    while (PowerOfTen(1 - decimals) <= pixel_width) --decimals;
    const long double units = std::round(static_cast<long double>(value) * PowerOfTen(decimals));
    // Far off the drawing area the pixels' digits no longer fit a number text.
    if (!(std::fabs(units) < 1e15L)) return FloatToText(value, decimal_separator);
    if (units == 0) return "0";
    const auto whole_units = static_cast<long long>(units);
    return FloatToText(TextToFloat(std::to_string(whole_units) + "E" + std::to_string(-decimals)),
                       decimal_separator);
}

std::string PointerText(const PlotInputs& inputs, std::int64_t column, std::int64_t row) {
    const int layout = inputs.LayoutIndex();
    // Without a layout no pixel stands for a value.
    (void)LayoutOrigin(layout);
    const std::string x_scale = inputs.XScaleText();
    const std::string y_scale = inputs.YScaleText();
    const char separator = inputs.DecimalSeparator();
    const double x = PixelToRealx(layout, x_scale, column, separator);
    const double y = PixelToRealy(layout, y_scale, row, separator);
    return "x = " + PixelValueText(x, PixelWidth(x_scale, separator), separator) +
           "; y = " + PixelValueText(y, PixelWidth(y_scale, separator), separator);
}

}  // namespace kurvolat
