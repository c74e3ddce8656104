#include "plot/mapping.h"

#include <string>

#include "numbers/number_text.h"
#include "numbers/real_arithmetic.h"

namespace kurvolat {

CanvasPoint LayoutOrigin(int layout_index) {
    switch (layout_index) {
        case 0: return {30, 780};
        case 1: return {30, 400};
        case 2: return {500, 780};
        case 3: return {500, 400};
        default: throw NoLayoutError();
    }
}

std::int64_t RealToPixelx(int layout_index, std::string_view x_scale_text, double x, char decimal_separator) {
    const CanvasPoint origin = LayoutOrigin(layout_index);
    const long double sx = TextToFloat(x_scale_text, decimal_separator);
    const long double divisions = real::Divide(x, sx);
    const long double offset = real::Multiply(divisions, kPixelsPerDivision);
    return real::RoundToInt64(real::Add(offset, static_cast<long double>(origin.x)));
}

std::int64_t RealToPixely(int layout_index, std::string_view y_scale_text, double y, char decimal_separator) {
    const CanvasPoint origin = LayoutOrigin(layout_index);
    const long double sy = TextToFloat(y_scale_text, decimal_separator);
    const long double divisions = real::Divide(y, sy);
    const long double offset = real::Multiply(divisions, kPixelsPerDivision);
    return real::RoundToInt64(real::Subtract(static_cast<long double>(origin.y), offset));
}

double PixelToRealx(int layout_index, std::string_view x_scale_text, std::int64_t column,
                    char decimal_separator) {
    const CanvasPoint origin = LayoutOrigin(layout_index);
    const long double sx = TextToFloat(x_scale_text, decimal_separator);
    const long double offset =
        real::Subtract(static_cast<long double>(column), static_cast<long double>(origin.x));
    return real::ToDouble(real::Divide(real::Multiply(offset, sx), kPixelsPerDivision));
}

std::int64_t RealToPixelx(const PlotInputs& inputs, double x) {
    const int layout_index = inputs.LayoutIndex();
    const std::string scale = inputs.XScaleText();
    return RealToPixelx(layout_index, scale, x, inputs.DecimalSeparator());
}

std::int64_t RealToPixely(const PlotInputs& inputs, double y) {
    const int layout_index = inputs.LayoutIndex();
    const std::string scale = inputs.YScaleText();
    return RealToPixely(layout_index, scale, y, inputs.DecimalSeparator());
}

double PixelToRealx(const PlotInputs& inputs, std::int64_t column) {
    const int layout_index = inputs.LayoutIndex();
    const std::string scale = inputs.XScaleText();
    return PixelToRealx(layout_index, scale, column, inputs.DecimalSeparator());
}

}  // namespace kurvolat
