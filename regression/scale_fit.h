#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "plot/plot_inputs.h"

namespace kurvolat {

// What "Einteilung passend" sets: the layout and the two scale texts.
struct ScaleFit {
    int layout = 0;
    std::string x_scale;
    std::string y_scale;

    friend bool operator==(const ScaleFit&, const ScaleFit&) = default;
};

// The layout that holds the quadrants the points occupy: `layout` itself
// when it does, else the smallest one that does. Then on each axis the
// smallest scale of the series 1, 2, 5 × 10^k that puts every point, marker
// and all, inside the drawing area; an axis whose values are all 0 keeps its
// scale text.
ScaleFit FitScalesToPoints(const std::vector<std::pair<long double, long double>>& points, int layout,
                           const std::string& x_scale, const std::string& y_scale, char decimal_separator);

// For a function over the x range its curve is drawn in: the x scale and the
// layout's x side stay, the y scale fits the values of every curve column,
// without those running up to a pole; negative values take the layout down
// to its quadrants below the x axis. No layout chosen counts as "4 Quadranten".
// `f` may throw Error where it has no value. Throws Error when it has none
// in the whole range.
ScaleFit FitScalesToFunction(const std::function<double(double)>& f, int layout, const std::string& x_scale,
                             const std::string& y_scale, char decimal_separator);

// The one the inputs ask for: the table's filled pairs or the function.
// Throws Error naming a pair whose entry is no number.
ScaleFit FitScales(const PlotInputs& inputs);

}  // namespace kurvolat
