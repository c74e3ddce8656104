#pragma once

#include <cstdint>
#include <string_view>

#include "numbers/errors.h"
#include "platform/canvas.h"
#include "plot/pass_failure.h"
#include "plot/plot_inputs.h"

namespace kurvolat {

// No item of the layout list is selected, so there is no origin to plot at.
class NoLayoutError : public Error {
public:
    NoLayoutError() : Error("Bitte einen Quadranten wählen!") {}
};

// One scale division is 50 pixels on both axes.
inline constexpr int kPixelsPerDivision = 50;

// The origin pixel (X0, Y0) of layout 0 "1 Quadrant", 1 "Quadrant 1 & 4",
// 2 "Quadrant 1 & 2" or 3 "4 Quadranten"; NoLayoutError for any other index.
CanvasPoint LayoutOrigin(int layout_index);

// The conversions between values and pixels. The two towards pixels check the
// layout first (NoLayoutError), then read their scale text (ConversionError),
// then compute
// in extended precision step by step in the written order, with the checked
// operations of real arithmetic. Positions are rounded to the nearest
// integer, a tie to the even one; a position beyond the 64-bit range is an
// InvalidOperationError, any position inside it is returned exactly.

// column = x / sx * 50 + X0. A scale of 0 divides by zero (0 / 0 for x = 0).
std::int64_t RealToPixelx(int layout_index, std::string_view x_scale_text, double x, char decimal_separator);
// row = Y0 - y / sy * 50.
std::int64_t RealToPixely(int layout_index, std::string_view y_scale_text, double y, char decimal_separator);
// x = (column - X0) * sx / 50, not rounded until it is returned as a double
// (OverflowError beyond the double range). A scale of 0 gives 0, and so does
// a layout index outside 0 to 3, whatever the scale text.
double PixelToRealx(int layout_index, std::string_view x_scale_text, std::int64_t column,
                    char decimal_separator);
// y = (Y0 - row) * sy / 50, the value the pointer's row stands for, in the
// manner of PixelToRealx.
double PixelToRealy(int layout_index, std::string_view y_scale_text, std::int64_t row,
                    char decimal_separator);

// The same conversions with the layout, the scale and the separator read from
// `inputs` at the call, in that order.
std::int64_t RealToPixelx(const PlotInputs& inputs, double x);
std::int64_t RealToPixely(const PlotInputs& inputs, double y);
double PixelToRealx(const PlotInputs& inputs, std::int64_t column);

// The two conversions towards pixels inside a redraw pass, which says where
// it stopped: an error leaves as a PassFailure at the layout list; at the
// scale when reading it, dividing by it or scaling the quotient fails (a text
// that is not a number, 0, or a scale so small that the quotient leaves the
// range); and at `value`, the setting the value came from, when its position
// lies beyond the 64-bit range.
std::int64_t RealToPixelx(const PlotInputs& inputs, double x, const PassPlace& value);
std::int64_t RealToPixely(const PlotInputs& inputs, double y, const PassPlace& value);

}  // namespace kurvolat
