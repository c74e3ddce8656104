/*
 * Turns plots with known curves into sound and measures the result: pitch, noise, balance between
 * the channels, silence and ticks. Most tests build fake inputs, take the sound through the WAV
 * writer and a small reader that checks the header, and then measure a stretch of columns in the
 * frames that come back. A column of the picture is 176 frames long, so expected values follow
 * from where the curve lies in the picture. Tests about exact samples compare two sounds directly,
 * which works because the same inputs give the same noise. The last tests cover which zeros get a
 * tick, value tables and settings that cannot be plotted.
 */
#include "sound/plot_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fake_plot_inputs.h"
#include "function/evaluator.h"
#include "levels_grid.h"
#include "numbers/errors.h"
#include "plot/pass_failure.h"
#include "sound/wav_file.h"

namespace kurvolat {
namespace {

// The samples of a WAV file as a player reads them, after its header has
// been checked field by field.
struct Wav {
    // Both vectors get one entry for each frame, so the same index in left and right is the same
    // moment.
    std::vector<std::int16_t> left;
    std::vector<std::int16_t> right;
};

// Reads up to four bytes with the lowest byte first, starting from the highest: 0x44 0xAC gives
// 0xAC, then 0xAC44 = 44100. The cast to an unsigned byte keeps values from 0x80 up from being
// sign-extended over the higher bits.
std::uint32_t Little(const QByteArray& bytes, qsizetype at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8U | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

Wav ReadWav(const QByteArray& bytes) {
    Wav wav;
    EXPECT_EQ(bytes.left(4), "RIFF");
    // The RIFF size leaves out the first 8 bytes, the data size further down the whole 44-byte
    // header. For 1001 columns of 176 frames the file has 704748 bytes, and the two fields hold
    // 704740 and 704704.
    EXPECT_EQ(Little(bytes, 4, 4), static_cast<std::uint32_t>(bytes.size() - 8));
    EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(Little(bytes, 16, 4), 16U);
    EXPECT_EQ(Little(bytes, 20, 2), 1U) << "PCM";
    EXPECT_EQ(Little(bytes, 22, 2), 2U) << "channels";
    EXPECT_EQ(Little(bytes, 24, 4), 44100U) << "frames a second";
    EXPECT_EQ(Little(bytes, 28, 4), 44100U * 4) << "bytes a second";
    EXPECT_EQ(Little(bytes, 32, 2), 4U) << "bytes a frame";
    EXPECT_EQ(Little(bytes, 34, 2), 16U) << "bits a sample";
    EXPECT_EQ(bytes.mid(36, 4), "data");
    EXPECT_EQ(Little(bytes, 40, 4), static_cast<std::uint32_t>(bytes.size() - 44));
    // Takes whole frames of 4 bytes only, left sample first. The cast to 16 bits gives samples
    // from 0x8000 up their negative value back.
    for (qsizetype at = 44; at + 3 < bytes.size(); at += 4) {
        wav.left.push_back(static_cast<std::int16_t>(Little(bytes, at, 2)));
        wav.right.push_back(static_cast<std::int16_t>(Little(bytes, at + 2, 2)));
    }
    return wav;
}

// A function plot in `layout` with f as the keypad's function.
FakePlotInputs FunctionPlot(int layout, std::function<std::optional<double>(double)> f,
                            std::string y_scale = "1") {
    FakePlotInputs inputs;
    inputs.table = false;
    inputs.function = true;
    inputs.layout = layout;
    inputs.y_scale = std::move(y_scale);
    // An empty optional marks an x where the function has no value. Functions that return a plain
    // double fit too, since it converts to an optional.
    inputs.defined = std::move(f);
    return inputs;
}

// Without zeros the sound has no ticks, which would disturb the measurements of pitch and
// loudness.
Wav WavOf(const FakePlotInputs& inputs, const std::vector<double>& zeros = {}) {
    return ReadWav(WavFile(SoundOfPlot(inputs, zeros)));
}

// The frames of the `count` columns from `first` on.
struct Stretch {
    // Half-open: end is the first frame that no longer belongs to the stretch.
    std::size_t begin;
    std::size_t end;
};
// 25 columns are 4400 frames, about a tenth of a second. A stretch may end at column 1001, the end
// of the sound.
Stretch Columns(std::int64_t first, std::int64_t count) {
    return {ColumnFrame(first), ColumnFrame(first + count)};
}

// The pitch of the two channels together: full periods between the first
// and the last upward zero crossing, each placed between its two samples.
double Frequency(const Wav& wav, Stretch stretch) {
    std::optional<double> first;
    double last = 0;
    // Starts at -1 because the first crossing only opens a period: n crossings enclose n - 1
    // periods.
    int periods = -1;
    for (std::size_t i = stretch.begin + 1; i < stretch.end; ++i) {
        const double before = wav.left[i - 1] + wav.right[i - 1];
        const double now = wav.left[i] + wav.right[i];
        if (before < 0 && now >= 0) {
            // The zero lies on the straight line between the two samples. With -30 before and 10
            // now it is -30 / -40 = 0.75 of the way to the second sample.
            last = static_cast<double>(i - 1) + before / (before - now);
            if (!first) first = last;
            ++periods;
        }
    }
    // With fewer than two crossings there is no period to measure, and silence comes out as 0
    // instead of a division by zero.
    return periods < 1 ? 0 : periods * 44100.0 / (last - *first);
}

// The stretch must not be empty, since the sum is divided by its length, and it must end within
// the channel.
double Rms(const std::vector<std::int16_t>& channel, Stretch stretch) {
    double sum = 0;
    for (std::size_t i = stretch.begin; i < stretch.end; ++i)
        sum += static_cast<double>(channel[i]) * channel[i];
    return std::sqrt(sum / static_cast<double>(stretch.end - stretch.begin));
}

// What is left of the two channels after a second difference: almost
// nothing of a tone below 1 kHz, most of a noise.
double Roughness(const Wav& wav, Stretch stretch) {
    double sum = 0;
    for (std::size_t i = stretch.begin + 2; i < stretch.end; ++i) {
        const double second = (wav.left[i] + wav.right[i]) - 2.0 * (wav.left[i - 1] + wav.right[i - 1]) +
                              (wav.left[i - 2] + wav.right[i - 2]);
        sum += second * second;
    }
    return std::sqrt(sum / static_cast<double>(stretch.end - stretch.begin - 2));
}

TEST(PlotSoundTest, WavHeaderAndLength) {
    const PlotSound sound = SoundOfPlot(FunctionPlot(0, [](double x) { return x; }));
    EXPECT_EQ(sound.Frames(), 1001U * 176U);
    const QByteArray bytes = WavFile(sound);
    EXPECT_EQ(bytes.size(), 44 + 1001 * 176 * 4);
    const Wav wav = ReadWav(bytes);
    ASSERT_EQ(wav.left.size(), sound.Frames());
    // Samples alternate between left and right, so frame n has its left sample at 2n and its right
    // one at 2n + 1. The right sample of the following frame is therefore at 2n + 3.
    EXPECT_EQ(wav.left[ColumnFrame(500)], sound.samples[2 * ColumnFrame(500)]);
    EXPECT_EQ(wav.right[ColumnFrame(500) + 1], sound.samples[2 * ColumnFrame(500) + 3]);
}

// The pitch in windows of 25 columns, against the pitch of the row that the
// window's middle column maps to.
struct PitchCase {
    const char* name;
    FakePlotInputs inputs;
    std::vector<std::int64_t> windows;  // first columns
    std::vector<std::int64_t> rows;     // the row at each window's middle
    // One entry fewer than there are windows, since each describes the step to the next one.
    std::vector<int> direction;         // +1 rises, -1 falls to the next window
};

TEST(PlotSoundTest, PitchFollowsTheCurve) {
    // Rows count downwards, so a smaller row is a higher point and a higher pitch. In the second
    // case the window from column 288 has its middle at 300: x = -4, and 780 - 5 * 16 = 700.
    const PitchCase cases[] = {
        // Layout 0: row 810 - c, in the area up to column 810.
        {"y = x rises",
         FunctionPlot(0, [](double x) { return x; }),
         {88, 288, 488, 688},
         {710, 510, 310, 110},
         {+1, +1, +1}},
        // Layout 2, y scale 10: row 780 - 5 x², x = (c - 500) / 50.
        {"y = x² falls, then rises",
         FunctionPlot(
             2, [](double x) { return x * x; }, "10"),
         {88, 288, 488, 688, 888},
         {461, 700, 780, 700, 459},
         {-1, -1, +1, +1}},
    };
    for (const PitchCase& test : cases) {
        SCOPED_TRACE(test.name);
        const Wav wav = WavOf(test.inputs);
        std::vector<double> measured;
        for (std::size_t i = 0; i < test.windows.size(); ++i) {
            measured.push_back(Frequency(wav, Columns(test.windows[i], 25)));
            // The curve moves on within a window, 25 rows for y = x, and the measured pitch is an
            // average over that. The tolerance leaves room for it.
            EXPECT_NEAR(measured[i], RowFrequency(test.rows[i]), RowFrequency(test.rows[i]) * 0.02)
                << "window at column " << test.windows[i];
        }
        for (std::size_t i = 0; i + 1 < measured.size(); ++i) {
            // Equal pitches would count as falling, so a constant tone cannot pass for a rising
            // one.
            EXPECT_EQ(measured[i + 1] > measured[i] ? +1 : -1, test.direction[i]) << "after window " << i;
        }
    }
}

TEST(PlotSoundTest, RowFrequencySpansTwoOctaves) {
    // 400 rows make an octave: each step up by that many doubles the frequency.
    EXPECT_DOUBLE_EQ(RowFrequency(800), 220);
    EXPECT_DOUBLE_EQ(RowFrequency(400), 440);
    EXPECT_DOUBLE_EQ(RowFrequency(0), 880);
}

TEST(PlotSoundTest, NoiseOnlyBelowZero) {
    // Layout 3: y = x is below 0 left of column 500 and in the area from 100 to 900.
    const FakePlotInputs inputs = FunctionPlot(3, [](double x) { return x; });
    const Wav wav = WavOf(inputs);
    // These windows begin at x = -7, -4 and -1 and end before column 500, so they hear only values
    // below 0.
    for (const std::int64_t column : {150, 300, 450}) {
        EXPECT_GT(Roughness(wav, Columns(column, 25)), 2000) << "column " << column;
    }
    for (const std::int64_t column : {520, 700, 850}) {
        EXPECT_LT(Roughness(wav, Columns(column, 25)), 300) << "column " << column;
        // Silence would pass the check for roughness as well, so the tone must also be loud
        // enough.
        EXPECT_GT(Rms(wav.left, Columns(column, 25)) + Rms(wav.right, Columns(column, 25)), 3000)
            << "the tone sounds at column " << column;
    }
    EXPECT_EQ(SoundOfPlot(inputs).samples, SoundOfPlot(inputs).samples) << "the same noise every time";
}

TEST(PlotSoundTest, PanFromLeftToRight) {
    // A constant function keeps the pitch and the height in the picture the same, which leaves the
    // column as the only thing that changes the balance.
    const Wav wav = WavOf(FunctionPlot(3, [](double) { return 3.0; }));
    // The right channel's share of the loudness, rising all the way across.
    const struct {
        std::int64_t column;
        double low;
        double high;
    } windows[] = {{40, 0, 0.1}, {250, 0.1, 0.4}, {488, 0.48, 0.52}, {750, 0.6, 0.9}, {975, 0.9, 1}};
    // The first window has to exceed 0, so the right channel may be faint at the left edge but not
    // silent. If both channels were silent the share would be NaN, and the comparisons would fail.
    double share_before = 0;
    for (const auto& window : windows) {
        const double left = Rms(wav.left, Columns(window.column, 25));
        const double right = Rms(wav.right, Columns(window.column, 25));
        const double share = right / (left + right);
        EXPECT_GT(share, share_before) << "column " << window.column;
        EXPECT_GE(share, window.low) << "column " << window.column;
        EXPECT_LE(share, window.high) << "column " << window.column;
        share_before = share;
    }
}

struct SilenceCase {
    const char* name;
    FakePlotInputs inputs;
    Stretch silent;
    Stretch sounding;
};

TEST(PlotSoundTest, SilentAtGapsAndOutsideTheArea) {
    // In layout 3 the area reaches from y = -8 to 8. For 1/x it is left where x is closer to 0
    // than 0.125, about 6 columns on either side of 500, so columns 497 to 503 are silent around
    // the pole too. The other stretches keep some columns away from the edge where the tone starts
    // or ends.
    const SilenceCase cases[] = {
        {"1/x at its pole",
         FunctionPlot(3,
                      [](double x) -> std::optional<double> {
                          if (x == 0) return std::nullopt;
                          return 1 / x;
                      }),
         Columns(497, 7), Columns(520, 25)},
        {"√x left of 0",
         FunctionPlot(3,
                      [](double x) -> std::optional<double> {
                          if (x < 0) return std::nullopt;
                          return std::sqrt(x);
                      }),
         Columns(100, 390), Columns(520, 25)},
        {"y = x below the area", FunctionPlot(3, [](double x) { return x; }), Columns(30, 65),
         Columns(520, 25)},
        {"y = x above the area", FunctionPlot(3, [](double x) { return x; }), Columns(906, 95),
         Columns(520, 25)},
        {"no value beyond x = 5",
         FunctionPlot(3,
                      [](double x) -> std::optional<double> {
                          // An error at some of the points leaves a gap and does not fail the
                          // whole sound, as long as other points have a value.
                          if (x > 5) throw OverflowError();
                          return 1.0;
                      }),
         Columns(756, 245), Columns(520, 25)},
        {"left of the curve's first column", FunctionPlot(3, [](double) { return 1.0; }), Columns(0, 30),
         Columns(40, 25)},
    };
    for (const SilenceCase& test : cases) {
        SCOPED_TRACE(test.name);
        const Wav wav = WavOf(test.inputs);
        EXPECT_LT(Rms(wav.left, test.silent) + Rms(wav.right, test.silent), 30);
        // Without this check a sound that is silent from end to end would pass every case.
        EXPECT_GT(Rms(wav.left, test.sounding) + Rms(wav.right, test.sounding), 3000);
    }
}

TEST(PlotSoundTest, TicksAtTheZerosGiven) {
    const FakePlotInputs inputs = FunctionPlot(0, [](double x) { return x - 2; });
    const PlotSound plain = SoundOfPlot(inputs);
    const PlotSound ticked = SoundOfPlot(inputs, {2.0, 50.0});
    ASSERT_EQ(plain.samples.size(), ticked.samples.size());
    // x = 2 is column 130; x = 50 lies right of the area and is not heard.
    std::size_t first = ticked.samples.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < ticked.samples.size(); ++i) {
        if (ticked.samples[i] == plain.samples[i]) continue;
        // Two samples make a frame, so half the index is the frame, whichever channel differs.
        first = std::min(first, i / 2);
        last = std::max(last, i / 2);
    }
    // The burst starts from 0, so its first frame is the column's first or second.
    EXPECT_GE(first, ColumnFrame(130));
    EXPECT_LE(first, ColumnFrame(130) + 1);
    // 441 frames are 10 ms, or two and a half columns. The tick must end within that time, and a
    // second tick further right would break this bound too.
    EXPECT_LT(last, ColumnFrame(130) + 441);
    EXPECT_GT(last, ColumnFrame(130) + 200);
}

TEST(PlotSoundTest, CertifiedZerosAreTheAnalysisZerosInTheCurvesRange) {
    FakePlotInputs inputs = FunctionPlot(3, [](double x) { return x * x - 4; });
    // x² - 4 over -9.4 to 10 in "4 Quadranten"; x² - 49 has its zeros at ±7,
    // of which an x scale of 0.5 leaves none in the range.
    const ExpressionGrid square_minus_4 = GridOfLevels({{"x", "^", "2", "-", "4"}});
    const std::vector<double> zeros = CertifiedZeros(inputs, square_minus_4);
    ASSERT_EQ(zeros.size(), 2U);
    EXPECT_DOUBLE_EQ(zeros[0], -2);
    EXPECT_DOUBLE_EQ(zeros[1], 2);
    inputs.x_scale = "0.5";
    // The inputs still plot x² - 4, whose zeros at ±2 lie within the new range of -4.7 to 5. The
    // empty list shows that the zeros come from the grid passed in.
    EXPECT_TRUE(CertifiedZeros(inputs, GridOfLevels({{"x", "^", "2", "-", "49"}})).empty());
    inputs.x_scale = "halb";
    EXPECT_TRUE(CertifiedZeros(inputs, square_minus_4).empty()) << "a range the analysis cannot take";
    inputs.x_scale = "1";
    // Switched to a table with the scale readable again, so that the empty list is due to the
    // table alone.
    inputs.function = false;
    inputs.table = true;
    EXPECT_TRUE(CertifiedZeros(inputs, square_minus_4).empty()) << "a value table";
}

TEST(PlotSoundTest, TableMarkersAndTheirJoiningLine) {
    FakePlotInputs inputs;
    inputs.SetPoint(0, "2", "2");   // column 130, row 680
    inputs.SetPoint(3, "6", "10");  // column 330, row 280
    for (const bool join : {true, false}) {
        SCOPED_TRACE(join ? "joined" : "markers alone");
        inputs.join = join;
        const Wav wav = WavOf(inputs);
        // A marker is short, so the window takes just the five columns around its middle, 128 to
        // 132.
        EXPECT_NEAR(Frequency(wav, Columns(128, 5)), RowFrequency(680), 5);
        EXPECT_NEAR(Frequency(wav, Columns(328, 5)), RowFrequency(280), 10);
        const double middle = Rms(wav.left, Columns(200, 60)) + Rms(wav.right, Columns(200, 60));
        if (join) {
            // The window's middle, column 230, is halfway between the markers at 130 and 330, so
            // the line is at row (680 + 280) / 2 = 480.
            EXPECT_NEAR(Frequency(wav, Columns(218, 25)), RowFrequency(480), 10);
        } else {
            EXPECT_LT(middle, 30);
        }
        // The line ends at the markers: joined or not, nothing sounds before the first or after
        // the last.
        EXPECT_LT(Rms(wav.left, Columns(0, 120)) + Rms(wav.right, Columns(350, 650)), 30);
    }
}

TEST(PlotSoundTest, SettingsThePlotFailsAtFailTheSound) {
    struct FailureCase {
        const char* name;
        FakePlotInputs inputs;
        // Says which setting or point failed, and is compared along with the message.
        PassPlace place;
        std::string message;
    };
    FakePlotInputs no_layout = FunctionPlot(-1, [](double x) { return x; });
    FakePlotInputs y_scale = FunctionPlot(
        3, [](double x) { return x; }, "eins");
    FakePlotInputs x_scale = FunctionPlot(3, [](double x) { return x; });
    x_scale.x_scale = "";
    // Throws at every x, unlike the function with an overflow above, so no point is left to hear
    // and the sound fails. The place is the first x of the curve: column 30 in layout 3 is (30 -
    // 500) / 50 = -9.4.
    const FakePlotInputs no_function =
        FunctionPlot(3, [](double) -> std::optional<double> { throw IncompleteFunctionError(); });
    FakePlotInputs table;
    table.SetPoint(2, "1", "zwei");
    const FailureCase cases[] = {
        {"no layout", no_layout, PassPlace::Layout(), "Bitte einen Quadranten wählen!"},
        {"y scale", y_scale, PassPlace::YScale(), "'eins' is not a valid floating point value"},
        {"x scale", x_scale, PassPlace::XScale(), "'' is not a valid floating point value"},
        {"a function that fails everywhere", no_function, PassPlace::Function(-9.4),
         "Bitte Funktion vervollständigen!"},
        {"a table entry", table, PassPlace::TableFx(2), "'zwei' is not a valid floating point value"},
    };
    for (const FailureCase& test : cases) {
        SCOPED_TRACE(test.name);
        try {
            SoundOfPlot(test.inputs);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test through GoogleTest.
            ADD_FAILURE() << "no failure";
        } catch (const PassFailure& failure) {
            EXPECT_EQ(failure.Place(), test.place);
            EXPECT_EQ(std::string(failure.what()), test.message);
        }
    }
}

}  // namespace
}  // namespace kurvolat
