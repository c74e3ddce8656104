#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plot/plot_inputs.h"

namespace kurvolat {

// What the plot window shows, put into words for a screen reader: the
// sentence that describes the picture, and the values a user can walk row
// by row. Both read the inputs at the call, as the drawing does, and write
// numbers with the inputs' decimal separator.

// The description of the picture: what is drawn (the keypad's display line
// or the value table's pairs), the layout, both axes with caption and scale,
// whether the points are joined, and `failure`, the failure line's words,
// when the last pass failed.
std::string DescribePicture(const PlotInputs& inputs, std::string_view display_line,
                            std::string_view layout_name, std::string_view failure);

// One row of the values read out: x and f(x) as number text, or x and why
// f(x) has no value there.
struct ValueRow {
    std::string x;
    std::string y;
};

// The values the plot shows: for a value table the pairs whose two boxes are
// filled, in column order; for a function f(x) at every tick of the x axis
// inside the columns the curve is drawn in. A failed pass gives no rows but
// its failure; a function that cannot be evaluated at a tick gives the
// error's words in that row.
struct ValueReading {
    std::vector<ValueRow> rows;
    std::string failure;
};

ValueReading ReadValues(const PlotInputs& inputs, std::string_view failure);

// The pairs "(x; f(x))" of the value table whose two boxes are filled,
// separated by a blank; the semicolon keeps decimal commas apart.
std::string TablePairs(const PlotInputs& inputs);

}  // namespace kurvolat
