#pragma once

// Window-free: the sound of a plot, computed from the pass's inputs and
// mapping. Playing it is the windows' part (sound_player.h).

#include <cstdint>
#include <vector>

#include "function/expression_grid.h"
#include "plot/plot_inputs.h"

namespace kurvolat {

// The plot as a sound of about four seconds, 16-bit stereo: the drawing
// area's columns 0 to 1000 one after the other from left to right, each
// panned by its place from the left to the right channel.
struct PlotSound {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kFirstColumn = 0;
    static constexpr int kLastColumn = 1000;
    // 176 samples a column make the 1001 columns last 3.995 seconds.
    static constexpr int kSamplesPerColumn = 176;
    // The rows of the drawing area, whose top sounds highest.
    static constexpr std::int64_t kTopRow = 0;
    static constexpr std::int64_t kBottomRow = 800;
    static constexpr double kBottomFrequency = 220;
    static constexpr double kTopFrequency = 880;

    // Left and right, one frame after the other.
    std::vector<std::int16_t> samples;

    std::size_t Frames() const noexcept { return samples.size() / kChannels; }
};

// The frequency the tone has at a row of the drawing area: two octaves from
// the bottom row to the top, evenly on a musical scale.
double RowFrequency(std::int64_t row);

// The first frame of a column's stretch of the sound.
std::size_t ColumnFrame(std::int64_t column);

// The sound of the plot the inputs make now. For a function, each curve
// column sounds at the pitch of the row its f(x) maps to; for a value table,
// each marker sounds over its five columns and, with "Punkte verbinden", the
// tone glides along the joining lines. Silent where f has no value (a gap, or
// an error at that x) and where the row lies outside the drawing area; a soft
// noise joins the tone where the value is below 0. Each x of `zeros` gets a
// short tick in its column. Fails with the pass's PassFailure for a setting
// the plot cannot be drawn with (a scale, the layout, a table entry), or
// when f has a value at no column, with the failure at the first one.
PlotSound SoundOfPlot(const PlotInputs& inputs, const std::vector<double>& zeros = {});

// The x of each zero that the curve analysis certifies for the function in
// `grid` over the curve's range of `inputs`, where the sound ticks: none for
// a value table, nor for a function or a range the analysis cannot take.
std::vector<double> CertifiedZeros(const PlotInputs& inputs, const ExpressionGrid& grid);

}  // namespace kurvolat
