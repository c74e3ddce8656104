/*
 * Runs the fitted curve's drawing against a canvas that records calls, with plain fields standing
 * in for the window's settings. The tests check the pen colours, the joined line segments and the
 * text that names the model. They also cover the inputs for which both the drawing and the text
 * must stay empty, and a curve with a pole.
 */
#include "regression/fit_curve.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/fake_plot_inputs.h"
#include "tests/recording_canvas.h"

namespace kurvolat {
namespace {

// y = 2x + 1 through three pairs, in "1 Quadrant" with both scales 1.
FakePlotInputs LineInputs() {
    FakePlotInputs inputs;
    inputs.SetPoint(0, "0", "1");
    inputs.SetPoint(1, "2", "5");
    // Columns 2 and 3 stay blank, so the fit has to pass over gaps in the table.
    inputs.SetPoint(4, "4", "9");
    inputs.fit_model = "gerade";
    return inputs;
}

// The pen must be back to black at the end, so that whatever is drawn next does not inherit the
// fit's colour.
TEST(FitCurve, DrawsTheChosenModelColumnByColumnInItsColour) {
    const FakePlotInputs inputs = LineInputs();
    RecordingCanvas canvas;
    DrawFitCurve(canvas, inputs);
    const auto& calls = canvas.Calls();
    ASSERT_GT(calls.size(), 2U);
    EXPECT_EQ(calls.front().kind, RecordingCanvas::Kind::kPenColour);
    EXPECT_EQ(calls.front().colour, kFitColour);
    EXPECT_EQ(calls.back().kind, RecordingCanvas::Kind::kPenColour);
    EXPECT_EQ(calls.back().colour, kBlack);
    const auto lines = canvas.Lines();
    // Columns 31 to 1000 are 970 points, which 969 segments join. The expected ends put 50 pixels
    // to a unit and the origin at (30, 780): 780 - 50 · 1,04 = 728.
    ASSERT_EQ(lines.size(), 969U);
    // x = 0,02 at column 31 is y = 1,04, row 728; x = 19,4 at column 1000
    // is 39,8. Column 30, the y axis, stays black.
    EXPECT_EQ(lines.front().from, (CanvasPoint{31, 728}));
    // The row lies far above the canvas, so the curve is handed over unclipped.
    EXPECT_EQ(lines.back().to, (CanvasPoint{1000, -1210}));
    // Every segment starts where the one before it ended, so this curve has no gap.
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].from, lines[i - 1].to);
    EXPECT_EQ(FitBandText(inputs), "Ausgleichskurve (Gerade): y = 2·x + 1, R² = 1");
}

TEST(FitCurve, NothingWithoutAFittedModel) {
    const auto draws_nothing = [](const FakePlotInputs& inputs) {
        RecordingCanvas canvas;
        DrawFitCurve(canvas, inputs);
        EXPECT_TRUE(canvas.Calls().empty());
        EXPECT_EQ(FitBandText(inputs), "");
    };
    // The model key is empty at first; the cases below change the same inputs step by step.
    FakePlotInputs inputs = LineInputs();
    inputs.fit_model = "";
    draws_nothing(inputs);
    inputs.fit_model = "polynom5";  // three pairs are too few
    draws_nothing(inputs);
    inputs.fit_model = "gerade";
    inputs.table = false;
    inputs.function = true;
    draws_nothing(inputs);
    // Starts afresh, because the case before switched from the table to the function. One
    // unreadable entry is enough to suppress the fit, even with three good pairs beside it.
    inputs = LineInputs();
    inputs.SetPoint(6, "7", "sieben");  // the points report it themselves
    draws_nothing(inputs);
}

// Both pairs lie on y = 2/x, one on either side of the pole at x = 0. Joining the columns next to
// it would draw a nearly upright line across the whole picture.
TEST(FitCurve, BreaksTheLineAtAPole) {
    FakePlotInputs inputs;
    inputs.layout = 3;
    inputs.SetPoint(0, "1", "2");
    inputs.SetPoint(1, "-2", "-1");
    inputs.fit_model = "antiproportional";
    RecordingCanvas canvas;
    DrawFitCurve(canvas, inputs);
    const auto lines = canvas.Lines();
    // Without a line the loop below would pass without checking anything.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        // Catches a segment with one end above the top edge and the other below row 800, in either
        // direction.
        const bool across = (line.from.y < 0 && line.to.y > 800) || (line.from.y > 800 && line.to.y < 0);
        EXPECT_FALSE(across) << line.from.x;
    }
}

}  // namespace
}  // namespace kurvolat
