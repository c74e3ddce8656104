#include "sound/plot_sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "analysis/curve_analysis.h"
#include "analysis/remembered_analysis.h"
#include "numbers/errors.h"
#include "plot/graph.h"
#include "plot/mapping.h"
#include "plot/pass_failure.h"

namespace kurvolat {
namespace {

constexpr std::size_t kColumns = PlotSound::kLastColumn - PlotSound::kFirstColumn + 1;
// Peak levels of the full scale: together they stay below it.
constexpr double kToneLevel = 0.3;
constexpr double kNoiseLevel = 0.06;
constexpr double kTickLevel = 0.5;
// The tone fades in and out over about 2 ms, so that a gap or a jump of the
// curve does not crack.
const double kFade = 1 - std::exp(-1 / (0.002 * PlotSound::kSampleRate));
// A tick is a 3 kHz burst that has died away after about 10 ms.
constexpr double kTickFrequency = 3000;
constexpr double kTickDecaySeconds = 0.0015;
constexpr int kTickFrames = PlotSound::kSampleRate / 100;

// What one column of the drawing area sounds like; nothing is silence.
struct ColumnTone {
    std::int64_t row;
    bool below_zero;
};
using Columns = std::array<std::optional<ColumnTone>, kColumns>;

// The same noise for every sound, so that the same plot always gives the
// same file: xorshift32 from a fixed seed.
class Noise {
public:
    // Evenly between -1 and 1.
    double Next() noexcept {
        state_ ^= state_ << 13U;
        state_ ^= state_ >> 17U;
        state_ ^= state_ << 5U;
        return static_cast<double>(state_) / 2147483648.0 - 1;
    }

private:
    std::uint32_t state_ = 0x9E3779B9U;
};

std::optional<std::size_t> ColumnIndex(std::int64_t column) {
    if (column < PlotSound::kFirstColumn || column > PlotSound::kLastColumn) return std::nullopt;
    return static_cast<std::size_t>(column - PlotSound::kFirstColumn);
}

// The tone of a value at a row, silent when the row lies outside the drawing
// area.
std::optional<ColumnTone> ToneOf(std::int64_t row, double y) {
    if (row < PlotSound::kTopRow || row > PlotSound::kBottomRow) return std::nullopt;
    return ColumnTone{row, y < 0};
}

// The same for the row the value maps to, silent where it lies beyond every
// pixel; a setting that fails leaves as the pass's failure.
std::optional<ColumnTone> ToneAt(const PlotInputs& inputs, double y, const PassPlace& value) {
    try {
        return ToneOf(RealToPixely(inputs, y, value), y);
    } catch (const PassFailure& failure) {
        if (failure.Place() == value) return std::nullopt;
        throw;
    }
}

void FunctionColumns(const PlotInputs& inputs, Columns& columns) {
    std::optional<PassFailure> first_failure;
    bool evaluated = false;
    for (std::int64_t column = kFirstCurveColumn; column <= kLastCurveColumn; ++column) {
        const double x = AtPlace(PassPlace::XScale(), [&] { return PixelToRealx(inputs, column); });
        const PassPlace at_x = PassPlace::Function(x);
        std::optional<double> y;
        try {
            y = AtPlace(at_x, [&] { return inputs.DefinedFunktion(x); });
        } catch (const PassFailure& failure) {
            // An x the function fails at is a gap in the sound, as in the
            // values read out; only a function that fails everywhere is an error.
            if (!first_failure) first_failure = failure;
            continue;
        }
        evaluated = true;
        if (!y) continue;
        if (const auto index = ColumnIndex(column)) columns.at(*index) = ToneAt(inputs, *y, at_x);
    }
    if (!evaluated && first_failure) throw *first_failure;
}

void TableColumns(const PlotInputs& inputs, Columns& columns) {
    const std::vector<TablePoint> points = TablePoints(inputs);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const TablePoint& point = points[k];
        if (inputs.JoinPoints() && k > 0) {
            // The joining line, one row for each column it crosses.
            const TablePoint& before = points[k - 1];
            const auto from = static_cast<double>(std::min(before.pixel.x, point.pixel.x));
            const auto to = static_cast<double>(std::max(before.pixel.x, point.pixel.x));
            const double width = static_cast<double>(point.pixel.x - before.pixel.x);
            for (double column = std::max<double>(from + 1, PlotSound::kFirstColumn);
                 column <= std::min<double>(to - 1, PlotSound::kLastColumn); ++column) {
                const double share = (column - static_cast<double>(before.pixel.x)) / width;
                const double row = static_cast<double>(before.pixel.y) +
                                   share * static_cast<double>(point.pixel.y - before.pixel.y);
                const double y = before.y + share * (point.y - before.y);
                columns.at(*ColumnIndex(static_cast<std::int64_t>(column))) =
                    ToneOf(static_cast<std::int64_t>(std::lround(row)), y);
            }
        }
        // The marker is five columns wide.
        for (std::int64_t column = point.pixel.x - 2; column <= point.pixel.x + 2; ++column) {
            if (const auto index = ColumnIndex(column)) columns.at(*index) = ToneOf(point.pixel.y, point.y);
        }
    }
}

void AddTick(std::vector<double>& mix, std::size_t first_frame, double left, double right) {
    for (int n = 0; n < kTickFrames; ++n) {
        const std::size_t frame = first_frame + static_cast<std::size_t>(n);
        if (frame * PlotSound::kChannels + 1 >= mix.size()) return;
        const double t = n / static_cast<double>(PlotSound::kSampleRate);
        const double value = kTickLevel * std::exp(-t / kTickDecaySeconds) *
                             std::sin(2 * std::numbers::pi * kTickFrequency * t);
        mix[frame * PlotSound::kChannels] += left * value;
        mix[frame * PlotSound::kChannels + 1] += right * value;
    }
}

// Equal loudness all the way across: the two gains' squares add to one.
std::pair<double, double> PanOf(std::size_t index) {
    const double place = static_cast<double>(index) / (kColumns - 1);
    return {std::cos(place * std::numbers::pi / 2), std::sin(place * std::numbers::pi / 2)};
}

}  // namespace

double RowFrequency(std::int64_t row) {
    const auto height = static_cast<double>(PlotSound::kBottomRow - PlotSound::kTopRow);
    const double height_share = static_cast<double>(PlotSound::kBottomRow - row) / height;
    return PlotSound::kBottomFrequency *
           std::pow(PlotSound::kTopFrequency / PlotSound::kBottomFrequency, height_share);
}

std::size_t ColumnFrame(std::int64_t column) {
    return static_cast<std::size_t>(column - PlotSound::kFirstColumn) * PlotSound::kSamplesPerColumn;
}

PlotSound SoundOfPlot(const PlotInputs& inputs, const std::vector<double>& zeros) {
    Columns columns;
    // The frame's settings first, as the pass meets them.
    static_cast<void>(AtPlace(PassPlace::Layout(), [&] { return LayoutOrigin(inputs.LayoutIndex()); }));
    if (inputs.TableChosen()) TableColumns(inputs, columns);
    if (inputs.FunctionChosen()) FunctionColumns(inputs, columns);

    std::vector<double> mix(kColumns * PlotSound::kSamplesPerColumn * PlotSound::kChannels);
    Noise noise;
    double phase = 0;
    double frequency = PlotSound::kBottomFrequency;
    double tone_level = 0;
    double noise_level = 0;
    std::size_t sample = 0;
    for (std::size_t index = 0; index < kColumns; ++index) {
        const std::optional<ColumnTone>& tone = columns.at(index);
        // A silent column keeps the pitch, so that the tone fades out on it.
        if (tone) frequency = RowFrequency(tone->row);
        const double tone_target = tone ? kToneLevel : 0;
        const double noise_target = tone && tone->below_zero ? kNoiseLevel : 0;
        const auto [left, right] = PanOf(index);
        for (int n = 0; n < PlotSound::kSamplesPerColumn; ++n) {
            tone_level += (tone_target - tone_level) * kFade;
            noise_level += (noise_target - noise_level) * kFade;
            phase = std::fmod(phase + 2 * std::numbers::pi * frequency / PlotSound::kSampleRate,
                              2 * std::numbers::pi);
            const double value = tone_level * std::sin(phase) + noise_level * noise.Next();
            mix[sample++] = left * value;
            mix[sample++] = right * value;
        }
    }
    for (const double x : zeros) {
        std::int64_t column = 0;
        try {
            column = RealToPixelx(inputs, x);
        } catch (const Error&) {
            continue;  // a place the x scale cannot map is no column
        }
        if (const auto index = ColumnIndex(column)) {
            const auto [left, right] = PanOf(*index);
            AddTick(mix, ColumnFrame(column), left, right);
        }
    }

    PlotSound sound;
    sound.samples.reserve(mix.size());
    for (const double value : mix) {
        sound.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767)));
    }
    return sound;
}

std::vector<double> CertifiedZeros(const PlotInputs& inputs, const ExpressionGrid& grid) {
    std::vector<double> zeros;
    if (!inputs.FunctionChosen()) return zeros;
    try {
        const auto [from, to] = CurveRange(inputs);
        for (const CurvePoint& zero : RememberedAnalysis(grid, from, to, inputs.DecimalSeparator()).zeros) {
            zeros.push_back(static_cast<double>((zero.low + zero.high) / 2));
        }
    } catch (const Error&) {
        // Then there is no certified zero to tick at; the sound itself says
        // what fails.
    }
    return zeros;
}

}  // namespace kurvolat
