#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plot/plot_inputs.h"

namespace kurvolat {

// How far apart the pixels of an axis of the scale `scale_text` lie; throws
// ConversionError for a text that is not a number.
long double PixelWidth(std::string_view scale_text, char decimal_separator);

// `value` on an axis whose pixels lie `pixel_width` apart, as number text
// with as many decimals as one pixel tells apart: those of the largest power
// of ten not above the pixel's width, trailing zeros dropped. With pixels of
// no width (a scale of 0) every pixel stands for 0.
std::string PixelValueText(double value, long double pixel_width, char decimal_separator);

// "x = 2,34; y = -1,2": the values the pixel (column, row) of the drawing
// area stands for, each with the digits its axis's pixels tell apart.
// Throws NoLayoutError without a layout and ConversionError for a scale that
// is not a number.
std::string PointerText(const PlotInputs& inputs, std::int64_t column, std::int64_t row);

}  // namespace kurvolat
