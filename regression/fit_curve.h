#pragma once

#include <optional>
#include <string>

#include "platform/canvas.h"
#include "plot/plot_inputs.h"
#include "regression/least_squares.h"

namespace kurvolat {

// The fitted curve's own colour, apart from the black of the points.
inline constexpr Colour kFitColour{0, 90, 200};

// The model the inputs choose, fitted to the table's filled pairs; nothing
// when none is chosen, the table is not the source, an entry is no number
// (the points say so themselves) or the model does not fit the pairs.
std::optional<Fit> ChosenFit(const PlotInputs& inputs);

// Draws the chosen model's curve over the points, column by column through
// the plot's mappings; breaks the line where the curve has no value or runs
// off the area on one side and comes back on the other (a pole).
void DrawFitCurve(Canvas& canvas, const PlotInputs& inputs);

// What the band below the drawing area says of the curve: "Ausgleichskurve
// (Gerade): y = 2·x − 1, R² = 0,998"; empty without a chosen fit.
std::string FitBandText(const PlotInputs& inputs);

}  // namespace kurvolat
