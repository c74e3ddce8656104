#pragma once

#include <cstdint>

#include "platform/canvas.h"
#include "plot/plot_inputs.h"

namespace kurvolat {

// The arrowhead of the vertical axis, pointing up with its tip one row below
// (X, Y): row Y + s, for s from 1 to 14, holds a run of about 2s/3 pixels
// centred on column X. 210 single-pixel paints covering 79 pixels.
void pfeilh(Canvas& canvas, std::int64_t X, std::int64_t Y);
// The arrowhead of the horizontal axis, pointing right with its tip one column
// left of (X, Y): pfeilh turned a quarter turn.
void pfeilv(Canvas& canvas, std::int64_t X, std::int64_t Y);

// The coordinate frame of the current layout: pen, axes, arrowheads,
// captions, ticks with their value labels, and the "0" label, which leaves the
// current position at its end. Every setting is read when it is drawn and the
// scale text again for every label. Fails with a PassFailure: at the layout
// list (NoLayoutError) before drawing anything, and at a scale
// (ConversionError or an arithmetic Error) at its first label that fails,
// keeping what was drawn before.
void DrawFrame(Canvas& canvas, const PlotInputs& inputs);

}  // namespace kurvolat
