/*
 * Runs redraw passes on a RecordingCanvas and checks the exact calls that follow the frame:
 * markers and joining lines for the table, one pixel per column for the function's curve.
 * FakePlotInputs supplies settings, table entries and the function, and counts how often some of
 * them are read. The expected pixels rest on layout 0 with its default scales, where x goes to
 * column 30 + 50x and y to row 780 - 50y. Further tests fix the order in which bad input is
 * noticed and the place a PassFailure names. The last test repeats a far-off line on a real
 * raster.
 */
#include "plot/graph.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fake_plot_inputs.h"
#include "function/evaluator.h"
#include "numbers/errors.h"
#include "offscreen_gui.h"
#include "platform/raster_canvas.h"
#include "plot/frame.h"
#include "plot/mapping.h"
#include "plot/pass_failure.h"
#include "recording_canvas.h"

namespace kurvolat {
namespace {

using Kind = RecordingCanvas::Kind;
using Line = RecordingCanvas::Line;
using PixelSet = std::set<std::pair<std::int64_t, std::int64_t>>;

// Where the frame of layout 0 leaves the pen: the end of its "0" label.
constexpr CanvasPoint kEndOfZeroLabel{20 + RecordingCanvas::kCharWidth, 790};

// The two diagonals meet at d = 0, so the set holds 9 pixels although 10 are put in.
PixelSet Marker(std::int64_t x, std::int64_t y) {
    PixelSet pixels;
    for (std::int64_t d = -2; d <= 2; ++d) {
        pixels.emplace(x + d, y + d);
        pixels.emplace(x + d, y - d);
    }
    return pixels;
}

// Holds the inputs and the recording canvas for one pass. A test changes inputs_ first, then runs
// the pass through one of the helpers, which cut off the frame's calls so that only the plot
// itself is compared.
class GraphTest : public ::testing::Test {
protected:
    FakePlotInputs inputs_;
    RecordingCanvas canvas_;

    // Runs one pass and gives what it drew after the frame.
    RecordingCanvas PassAfterFrame() {
        RedrawPass(canvas_, inputs_);
        // The frame is drawn first, so skipping as many calls as it makes leaves the plot. This
        // needs settings with which the frame can be drawn completely.
        return canvas_.Since(FrameCalls());
    }
    // The same pass when it fails: the message, and what was drawn after the frame.
    std::string FailingPass(RecordingCanvas& after_frame) {
        // after_frame is filled only when the pass fails. Without an error the test is marked as
        // failed and an empty message returned, since a fatal assertion cannot be used in a
        // function that returns a value.
        try {
            RedrawPass(canvas_, inputs_);
        } catch (const Error& error) {
            after_frame = canvas_.Since(FrameCalls());
            return error.what();
        }
        ADD_FAILURE() << "the pass did not fail";
        return {};
    }
    // Counts the frame's calls by drawing it once more on a separate canvas, so the number follows
    // the settings of the test and need not be written down here.
    std::size_t FrameCalls() const {
        RecordingCanvas frame;
        // Drawing from a copy keeps the read counts in inputs_ those of the pass.
        const FakePlotInputs copy = inputs_;
        DrawFrame(frame, copy);
        return frame.Calls().size();
    }
};

TEST_F(GraphTest, TableJoinsAFirstPointAfterColumnZeroToTheEndOfTheZeroLabel) {
    // Column 5 holds the point (5, 5), which goes to column 30 + 250 = 280 and row 780 - 250 =
    // 530.
    inputs_.SetPoint(5, "5", "5");
    const RecordingCanvas drawn = PassAfterFrame();
    // One joining line, ten marker pixels and one move of the pen.
    ASSERT_EQ(drawn.Calls().size(), 1U + 10U + 1U);
    EXPECT_EQ(drawn.Lines(), (std::vector<Line>{{kEndOfZeroLabel, {280, 530}}}));
    EXPECT_EQ(drawn.PixelSet(), Marker(280, 530));
    // Pixels do not move the pen, so this last call puts it on the point, where the next joining
    // line starts.
    EXPECT_EQ(drawn.Calls().back().kind, Kind::kMoveTo);
    EXPECT_EQ(drawn.CurrentPosition(), (CanvasPoint{280, 530}));
}

// A column with only one of its two entries is skipped and the pen stays where it was. The second
// line therefore runs from the point of column 1 straight to that of column 3, past the
// half-filled column 2.
TEST_F(GraphTest, TableBridgesSkippedColumns) {
    inputs_.SetPoint(0, "1", "1");
    inputs_.SetPoint(1, "2", "3");
    inputs_.SetPoint(2, "7", "");  // half a point is no point
    inputs_.SetPoint(3, "4", "2");
    inputs_.SetPoint(4, "", "5");
    const RecordingCanvas drawn = PassAfterFrame();
    EXPECT_EQ(drawn.Lines(), (std::vector<Line>{{{80, 730}, {130, 630}}, {{130, 630}, {230, 680}}}));
    PixelSet markers = Marker(80, 730);
    markers.merge(Marker(130, 630));
    markers.merge(Marker(230, 680));
    EXPECT_EQ(drawn.PixelSet(), markers);
    // Column 0 starts without a line: its marker comes first.
    EXPECT_EQ(drawn.Calls().front().kind, Kind::kPixel);
}

TEST_F(GraphTest, TableWithoutJoiningDrawsMarkersOnly) {
    inputs_.join = false;
    inputs_.SetPoint(0, "1", "1");
    inputs_.SetPoint(6, "4", "2");
    const RecordingCanvas drawn = PassAfterFrame();
    // Two markers of ten pixels. Without joining, the pen is not moved either.
    ASSERT_EQ(drawn.Calls().size(), 20U);
    for (const RecordingCanvas::Call& call : drawn.Calls()) EXPECT_EQ(call.kind, Kind::kPixel);
    PixelSet markers = Marker(80, 730);
    markers.merge(Marker(230, 680));
    EXPECT_EQ(drawn.PixelSet(), markers);
}

TEST_F(GraphTest, TableWithAllColumnsEmptyDrawsOnlyTheFrame) {
    EXPECT_TRUE(PassAfterFrame().Calls().empty());
}

TEST_F(GraphTest, MarkerIsAnXOfNinePixelsMappedAnewForEachPixel) {
    // Puts the pen at a known place, to show below that a marker leaves it there.
    canvas_.MoveTo(3, 3);
    Punkt(canvas_, inputs_, 2.0, 3.0);
    // The centre is painted twice, once for each diagonal, so there are ten calls for nine
    // different pixels.
    EXPECT_EQ(canvas_.Pixels().size(), 10U);
    EXPECT_EQ(canvas_.PixelSet(), Marker(130, 630));
    EXPECT_EQ(canvas_.PixelSet().size(), 9U);
    EXPECT_EQ(canvas_.CurrentPosition(), (CanvasPoint{3, 3}));
    // One read of each scale per painted pixel. Mapping the centre once and adding offsets would
    // read each scale only once.
    EXPECT_EQ(inputs_.x_scale_reads, 10);
    EXPECT_EQ(inputs_.y_scale_reads, 10);
}

// Both scales are unreadable, so the text in the error tells which one was converted first: "hoch"
// is the y scale.
TEST_F(GraphTest, MarkerMapsTheRowFirst) {
    inputs_.x_scale = "breit";
    inputs_.y_scale = "hoch";
    try {
        Punkt(canvas_, inputs_, 1.0, 1.0);
        FAIL() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.text(), "hoch");
    }
}

TEST_F(GraphTest, FailingEntryEndsThePassAtItsColumn) {
    // All 13 columns are filled, so the columns after the bad one show that the pass does not go
    // on.
    for (int column = 0; column < 13; ++column) {
        inputs_.SetPoint(column, std::to_string(column), "1");
    }
    inputs_.SetPoint(7, "sieben", "1");
    RecordingCanvas drawn;
    EXPECT_EQ(FailingPass(drawn), "'sieben' is not a valid floating point value");
    EXPECT_EQ(drawn.Pixels().size(), 7U * 10U);  // markers of columns 0 to 6
    // Seven points are joined by six lines, as column 0 has none leading to it.
    EXPECT_EQ(drawn.Lines().size(), 6U);
    // The pen rests on the last good point, (6, 1): column 30 + 300 = 330, row 780 - 50 = 730.
    EXPECT_EQ(drawn.CurrentPosition(), (CanvasPoint{330, 730}));
}

// The order of conversion depends on joining. The line to the point is drawn before its marker and
// converts f(x) first; without the line the marker comes first and converts x.
TEST_F(GraphTest, WithBothEntriesBadTheJoiningLineConvertsFxFirst) {
    inputs_.SetPoint(0, "0", "0");
    inputs_.SetPoint(7, "a", "b");
    RecordingCanvas drawn;
    EXPECT_EQ(FailingPass(drawn), "'b' is not a valid floating point value");
    inputs_.join = false;
    EXPECT_EQ(FailingPass(drawn), "'a' is not a valid floating point value");
}

// Joining is on here, yet x is reported, because no line leads to column 0 and the marker is the
// first to convert its entries.
TEST_F(GraphTest, ColumnZeroIsNeverJoinedSoItsMarkerConvertsXFirst) {
    inputs_.SetPoint(0, "a", "b");
    RecordingCanvas drawn;
    EXPECT_EQ(FailingPass(drawn), "'a' is not a valid floating point value");
    EXPECT_TRUE(drawn.Calls().empty());
}

// "1E400" is accepted as a number but does not fit into a double, whose largest value is about
// 1.8E308. The error is therefore an overflow and not a failed conversion.
TEST_F(GraphTest, TableEntryBeyondTheDoubleRangeOverflows) {
    inputs_.SetPoint(0, "1E400", "1");
    RecordingCanvas drawn;
    EXPECT_EQ(FailingPass(drawn), "Floating point overflow");
}

TEST_F(GraphTest, FarOffPointKeepsItsExactPositionForTheJoiningLine) {
    inputs_.SetPoint(0, "0", "4");
    inputs_.SetPoint(1, "1E9", "-99999996");
    const RecordingCanvas drawn = PassAfterFrame();
    // Column 30 + 50 * 1E9 = 50000000030 and row 780 + 50 * 99999996 = 5000000580. Both are beyond
    // 32 bits, so positions have to stay 64 bits wide and must not be clipped on the way to the
    // canvas.
    EXPECT_EQ(drawn.Lines(), (std::vector<Line>{{{30, 580}, {50'000'000'030, 5'000'000'580}}}));
}

// The same fixture with the table switched off and the function on, so the calls after the frame
// are the curve's alone.
class CurveTest : public GraphTest {
protected:
    CurveTest() {
        inputs_.table = false;
        inputs_.function = true;
    }
};

TEST_F(CurveTest, DiagonalJoinedFromColumn30On) {
    const RecordingCanvas drawn = PassAfterFrame();
    const std::vector<CanvasPoint> pixels = drawn.Pixels();
    // Columns 30 to 1000, both included, are 971 pixels.
    ASSERT_EQ(pixels.size(), 971U);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const auto column = static_cast<std::int64_t>(30 + i);
        // With f(x) = x, column c stands for x = (c - 30) / 50 and its row is 780 - (c - 30) = 810
        // - c.
        ASSERT_EQ(pixels[i], (CanvasPoint{column, 810 - column}));
    }
    const std::vector<Line> lines = drawn.Lines();
    ASSERT_EQ(lines.size(), 970U);
    EXPECT_EQ(lines.front(), (Line{{30, 780}, {31, 779}}));
    // Rows above the canvas are handed over as negative numbers; the pass does not clip them.
    EXPECT_EQ(lines.back(), (Line{{999, -189}, {1000, -190}}));
    // One evaluation per column: the joining line and the pixel share the same value.
    EXPECT_EQ(inputs_.funktion_calls, 971);
}

TEST_F(CurveTest, DiagonalUnjoinedIsOnePixelPerColumn) {
    inputs_.join = false;
    const RecordingCanvas drawn = PassAfterFrame();
    ASSERT_EQ(drawn.Calls().size(), 971U);
    EXPECT_EQ(drawn.Pixels().front(), (CanvasPoint{30, 780}));
    EXPECT_EQ(drawn.Pixels().back(), (CanvasPoint{1000, -190}));
    EXPECT_TRUE(drawn.Lines().empty());
    EXPECT_EQ(inputs_.funktion_calls, 971);
}

// For the curve a scale of 0 is no error: each column stands for x = 0. With f(0) = 2 the pixels
// lie in row 780 - 100 = 680.
TEST_F(CurveTest, XScaleZeroPaintsTheRowOfFOfZero) {
    inputs_.x_scale = "0";
    std::set<double> arguments;
    // Collects the arguments in a set, so a single element proves that every call got the same x.
    inputs_.funktion = [&arguments](double x) {
        arguments.insert(x);
        return x * x + 2;
    };
    const RecordingCanvas drawn = PassAfterFrame();
    EXPECT_EQ(arguments, (std::set<double>{0.0}));
    for (const CanvasPoint& pixel : drawn.Pixels()) ASSERT_EQ(pixel.y, 680);
    EXPECT_EQ(drawn.Pixels().size(), 971U);
}

TEST_F(CurveTest, NothingEnteredEndsThePassAtTheFirstColumn) {
    inputs_.funktion = [](double) -> double { throw ConversionError(""); };
    RecordingCanvas drawn;
    EXPECT_EQ(FailingPass(drawn), "'' is not a valid floating point value");
    // The value is computed before anything is drawn for its column, so a failure at the first
    // column leaves the frame alone.
    EXPECT_TRUE(drawn.Calls().empty());
    EXPECT_EQ(inputs_.funktion_calls, 1);
}

TEST_F(CurveTest, ValueBeyondThe64BitRangeEndsThePass) {
    inputs_.funktion = [](double x) { return x < 5 ? x : 1e300; };
    RecordingCanvas drawn;
    EXPECT_EQ(FailingPass(drawn), "Invalid floating point operation");
    // x = (279 - 30) / 50 = 4.98 is the last value below 5; column 280 gives exactly 5 and with it
    // 1e300, which fits no 64-bit row.
    EXPECT_EQ(drawn.Pixels().size(), 250U);  // columns 30 to 279, x below 5
}

TEST_F(GraphTest, NoLayoutDrawsNothingAndEvaluatesNothing) {
    // The table has a point and the function is on, so either could have drawn or evaluated
    // something if the missing layout were noticed too late.
    inputs_.layout = -1;
    inputs_.SetPoint(0, "1", "1");
    inputs_.function = true;
    try {
        RedrawPass(canvas_, inputs_);
        ADD_FAILURE() << "the pass did not fail";
    } catch (const PassFailure& failure) {
        EXPECT_EQ(failure.Place(), PassPlace::Layout());
        // The failure carries the place, while the error that caused it keeps its own type and can
        // be thrown again.
        EXPECT_THROW(failure.RethrowCause(), NoLayoutError);
    }
    // Not even the frame has been started.
    EXPECT_TRUE(canvas_.Calls().empty());
    EXPECT_EQ(inputs_.funktion_calls, 0);
}

// Settings that make a pass fail, and the failure line that says where it
// stopped, in front of the error's own message.
struct FailureCase {
    const char* name;
    // Changes fresh default inputs until the pass fails in exactly one way.
    std::function<void(FakePlotInputs&)> set;
    PassPlace place;
    const char* line;

    friend void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }
};

// Column 375 of layout 3 is x = -2.5; f fails from there on.
double FailsFromMinus2Point5(double x) {
    // In layout 3 column c stands for x = (c - 500) / 50, so column 30 is -9.4 and column 375 is
    // -2.5. Columns before 375 succeed, which shows that the place names the failing x and not the
    // first one.
    if (x >= -2.5) throw DivisionByZeroError();
    return x;
}

// Switches from the table to the curve, as the constructor of CurveTest does, for rows that have
// no fixture.
void Curve(FakePlotInputs& inputs) {
    inputs.table = false;
    inputs.function = true;
}

// clang-format off
const FailureCase kFailures[] = {
    {"NoLayout", [](FakePlotInputs& in) { in.layout = -1; }, PassPlace::Layout(),
     "Quadranten: Bitte einen Quadranten wählen!"},
    {"XScaleNotANumber", [](FakePlotInputs& in) { in.x_scale = "eins"; }, PassPlace::XScale(),
     "Einteilung X-Achse: „eins“ ist keine Zahl."},
    {"YScaleEmpty", [](FakePlotInputs& in) { in.y_scale = ""; }, PassPlace::YScale(),
     "Einteilung Y-Achse: Das Feld ist leer."},
    {"YScaleLabelOverflows", [](FakePlotInputs& in) { in.y_scale = "1E4931"; }, PassPlace::YScale(),
     "Einteilung Y-Achse: Ergebnis zu groß (Überlauf)."},
    // A scale of 0 draws its labels and fails where a value is divided by it.
    {"XScaleZeroAtTheFirstPoint", [](FakePlotInputs& in) { in.x_scale = "0"; in.SetPoint(2, "1", "1"); },
     PassPlace::XScale(), "Einteilung X-Achse: Division durch null."},
    {"YScaleZeroAtTheFirstCurvePixel", [](FakePlotInputs& in) { Curve(in); in.y_scale = "0"; },
     PassPlace::YScale(), "Einteilung Y-Achse: Ungültige Rechenoperation (Ergebnis nicht darstellbar)."},
    {"XScaleTooLargeForADouble", [](FakePlotInputs& in) { Curve(in); in.x_scale = "1E4000"; },
     PassPlace::XScale(), "Einteilung X-Achse: Ergebnis zu groß (Überlauf)."},
    {"FxEntryNotANumber", [](FakePlotInputs& in) { in.SetPoint(0, "1", "1"); in.SetPoint(3, "4", "drei"); },
     PassPlace::TableFx(3), "Wertetabelle, Spalte 4, f(x): „drei“ ist keine Zahl."},
    {"XEntryNotANumber", [](FakePlotInputs& in) { in.SetPoint(3, "vier", "2"); },
     PassPlace::TableX(3), "Wertetabelle, Spalte 4, x: „vier“ ist keine Zahl."},
    {"XEntryBeyondTheDoubleRange", [](FakePlotInputs& in) { in.SetPoint(0, "1E400", "1"); },
     PassPlace::TableX(0), "Wertetabelle, Spalte 1, x: Ergebnis zu groß (Überlauf)."},
    {"FxEntryBeyondThePixelRange", [](FakePlotInputs& in) { in.SetPoint(12, "1", "-1E300"); },
     PassPlace::TableFx(12), "Wertetabelle, Spalte 13, f(x): Ungültige Rechenoperation (Ergebnis nicht darstellbar)."},
    {"XEntryBeyondThePixelRange", [](FakePlotInputs& in) { in.join = false; in.SetPoint(5, "1E18", "1"); },
     PassPlace::TableX(5), "Wertetabelle, Spalte 6, x: Ungültige Rechenoperation (Ergebnis nicht darstellbar)."},
    {"FunctionFailsAtAnX",
     [](FakePlotInputs& in) { Curve(in); in.layout = 3; in.separator = ','; in.funktion = FailsFromMinus2Point5; },
     PassPlace::Function(-2.5), "f(x) bei x = -2,5: Division durch null."},
    {"NothingEntered",
     [](FakePlotInputs& in) { Curve(in); in.funktion = [](double) -> double { throw ConversionError(""); }; },
     PassPlace::Function(0), "f(x) bei x = 0: Die Funktion ist leer oder unvollständig."},
    {"FunctionValueBeyondThePixelRange",
     [](FakePlotInputs& in) { Curve(in); in.funktion = [](double x) { return x < 0.5 ? x : 1e300; }; },
     PassPlace::Function(0.5), "f(x) bei x = 0.5: Ungültige Rechenoperation (Ergebnis nicht darstellbar)."},
    {"DotUnderACommaLocale", [](FakePlotInputs& in) { in.separator = ','; in.x_scale = "0.5"; }, PassPlace::XScale(),
     "Einteilung X-Achse: „0.5“ ist keine Zahl — das Dezimalzeichen ist hier das Komma (0,5)."},
    {"CommaUnderADotLocale", [](FakePlotInputs& in) { in.SetPoint(1, " -2,25E3 ", "1"); }, PassPlace::TableX(1),
     "Wertetabelle, Spalte 2, x: „ -2,25E3 “ ist keine Zahl — das Dezimalzeichen ist hier der Punkt (-2.25E3)."},
    // Two separators are no number either way: no hint.
    {"GroupedDigits", [](FakePlotInputs& in) { in.separator = ','; in.SetPoint(0, "1.234,5", "1"); },
     PassPlace::TableX(0), "Wertetabelle, Spalte 1, x: „1.234,5“ ist keine Zahl."},
    {"FunctionOverflows",
     [](FakePlotInputs& in) { Curve(in); in.layout = 3; in.separator = ','; in.funktion = [](double) -> double { throw OverflowError(); }; },
     PassPlace::Function(-9.4), "f(x) bei x = -9,4: Ergebnis zu groß (Überlauf)."},
    {"IncompleteFunction",
     [](FakePlotInputs& in) { Curve(in); in.layout = 3; in.funktion = [](double) -> double { throw IncompleteFunctionError(); }; },
     PassPlace::Function(-9.4), "f(x) bei x = -9.4: Bitte Funktion vervollständigen!"},
};
// clang-format on

class FailureLine : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureLine, SaysWhereThePassStopped) {
    const FailureCase& c = GetParam();
    FakePlotInputs inputs;
    c.set(inputs);
    RecordingCanvas canvas;
    try {
        RedrawPass(canvas, inputs);
        ADD_FAILURE() << "the pass did not fail";
    } catch (const PassFailure& failure) {
        EXPECT_EQ(failure.Place(), c.place);
        // The separator is needed for the wording: the same x reads "-2,5" or "-2.5", and a number
        // written with the other separator gets a hint.
        EXPECT_EQ(failure.FailureLine(inputs.separator), c.line);
        // The message is the original error's, which can be thrown again.
        try {
            failure.RethrowCause();
        } catch (const PassFailure&) {
            // This handler has to stand before the one for Error, which would otherwise catch a
            // nested PassFailure as well and hide it.
            ADD_FAILURE() << "a place inside a place";
        } catch (const Error& cause) {
            EXPECT_STREQ(cause.what(), failure.what());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pass, FailureLine, ::testing::ValuesIn(kFailures),
                         [](const auto& row) { return std::string(row.param.name); });

// On the raster, a joining line towards a point 50 billion pixels away paints
// exactly the true line's pixels inside the window.
TEST(GraphOnRaster, LineTowardsAFarOffPointPaintsTheTrueLineInside) {
    // Qt needs its application object before fonts and text can be used, so this comes before the
    // canvases.
    EnsureGuiApplication();
    FakePlotInputs inputs;
    inputs.SetPoint(0, "0", "4");            // (30, 580)
    inputs.SetPoint(1, "1E9", "-99999996");  // (30 + 5E10, 580 + 5E9): slope 1/10
    RasterCanvas joined(RasterCanvas::PlotFont());
    RedrawPass(joined, inputs);
    // The second picture differs only in the joining line. What is black in the first and not in
    // the second is therefore the line itself.
    inputs.join = false;
    RasterCanvas markers_only(RasterCanvas::PlotFont());
    RedrawPass(markers_only, inputs);

    // Only pure black counts, so a pixel in any other shade is not taken for part of the line.
    const auto black = [](const RasterCanvas& canvas, std::int64_t x, std::int64_t y) {
        return canvas.Image().pixel(static_cast<int>(x), static_cast<int>(y)) == qRgb(0, 0, 0);
    };
    PixelSet expected;  // step i: one row down every 10 columns, halfway staying up
    for (std::int64_t i = 0; 30 + i < RasterCanvas::kWidth; ++i) {
        // The integer division gives the row: i = 5 gives 9 / 10 = 0 and stays up, i = 6 gives 10
        // / 10 = 1 and goes down. Pixels already black from the frame or the markers are left out,
        // because they cannot appear in the difference either.
        if (!black(markers_only, 30 + i, 580 + (i + 4) / 10)) {
            expected.emplace(30 + i, 580 + (i + 4) / 10);
        }
    }
    PixelSet added;
    // Searches the whole picture and not just the line's surroundings, so a stray pixel anywhere
    // makes the sets differ.
    for (int y = 0; y < RasterCanvas::kHeight; ++y) {
        for (int x = 0; x < RasterCanvas::kWidth; ++x) {
            if (black(joined, x, y) && !black(markers_only, x, y)) added.emplace(x, y);
        }
    }
    // Guards the comparison below, which would prove little if nearly all of the line were hidden
    // by the frame.
    EXPECT_GT(expected.size(), 900U);
    EXPECT_EQ(added, expected);
}

}  // namespace
}  // namespace kurvolat
