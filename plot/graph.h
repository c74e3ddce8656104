#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "plot/pass_failure.h"
#include "plot/plot_inputs.h"

namespace kurvolat {

// The point marker of the value pair (x, y): an X of two 5-pixel diagonals
// crossing at its pixel. Both mappings are made anew for every pixel, the row
// first. The current position stays.
void Punkt(Canvas& canvas, const PlotInputs& inputs, double x, double y);

// The value table's points: each of the columns 0 to 12 whose two entries are
// not empty gets its marker, joined to the point before when "Punkte
// verbinden" is checked. Column 0 is never joined; a later first point is
// joined to wherever the current position stands, the end of the "0" label
// after the frame. Entries are read and converted at each use.
// A failing entry or mapping ends it with a PassFailure, as in RedrawPass.
void DrawTable(Canvas& canvas, const PlotInputs& inputs);

// A filled column of the value table as the pass reads it: the pair and the
// pixel of its marker.
struct TablePoint {
    int column;
    double x;
    double y;
    CanvasPoint pixel;
};

// The columns of the value table whose two entries are not empty, in column
// order, converted and mapped as DrawTable does. Fails with a PassFailure,
// as in RedrawPass.
std::vector<TablePoint> TablePoints(const PlotInputs& inputs);

// The function's curve: one pixel in each column from 30 to 1000, joined to
// the one before when "Punkte verbinden" is checked (column 30 never is).
// Fails with a PassFailure, as in RedrawPass.
void DrawCurve(Canvas& canvas, const PlotInputs& inputs);

// The x of the curve's first and last column with the present layout and
// scale: the range the curve is drawn over. Throws the x scale's Error.
std::pair<double, double> CurveRange(const PlotInputs& inputs);
// The pixel columns the curve is drawn in, both included.
inline constexpr std::int64_t kFirstCurveColumn = 30;
inline constexpr std::int64_t kLastCurveColumn = 1000;

// One redraw pass: the frame, then the table or the curve as chosen. The pass
// ends at the first Error, which leaves as a PassFailure that says where the
// pass was: the layout list, a scale, a table entry or f(x) at an x. What was
// drawn stays. With no layout selected it draws nothing and fails at the
// layout list with NoLayoutError.
void RedrawPass(Canvas& canvas, const PlotInputs& inputs);

}  // namespace kurvolat
