/*
 * Draws the coordinate frame and its two arrowheads on a RecordingCanvas and compares the recorded
 * calls with what a layout should give. ExpectedFrame derives the whole call sequence from a row
 * of kLayouts, and Describe brings the recording into the same notation, so the order is checked
 * along with the positions. Further tests cover the label texts, the placing of long captions, and
 * failures, which arrive as a PassFailure naming its place after part of the frame may already be
 * drawn.
 */
#include "plot/frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fake_plot_inputs.h"
#include "numbers/errors.h"
#include "plot/mapping.h"
#include "plot/pass_failure.h"
#include "recording_canvas.h"

namespace kurvolat {
namespace {

using PixelSet = std::set<std::pair<std::int64_t, std::int64_t>>;

// The runs of the arrowhead, as offsets across the axis for steps 1 to 14.
constexpr int kRunFirst[14] = {0, -1, -1, -1, -2, -2, -2, -3, -3, -3, -4, -4, -4, -5};
// Last offset of each run, paired by index with kRunFirst. Step 5 runs from -2 to 1 and so has 4
// pixels; the 14 runs add up to 79.
constexpr int kRunLast[14] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};

// The tip lies at (x, y + 1), one row below the given point, and the runs widen downwards to row y
// + 14, which spans x - 5 to x + 4.
PixelSet UpArrow(std::int64_t x, std::int64_t y) {
    PixelSet pixels;
    for (int s = 1; s <= 14; ++s) {
        for (int d = kRunFirst[s - 1]; d <= kRunLast[s - 1]; ++d) pixels.emplace(x + d, y + s);
    }
    return pixels;
}

// Same runs with the axes exchanged: the tip is at (x - 1, y) and the steps go to the left.
PixelSet RightArrow(std::int64_t x, std::int64_t y) {
    PixelSet pixels;
    for (int s = 1; s <= 14; ++s) {
        for (int d = kRunFirst[s - 1]; d <= kRunLast[s - 1]; ++d) pixels.emplace(x - s, y + d);
    }
    return pixels;
}

TEST(Arrowhead, UpCovers79PixelsWith210Paints) {
    RecordingCanvas canvas;
    pfeilh(canvas, 30, 0);
    // The arrowhead paints many pixels more than once. The list of paints gives the 210, while the
    // set of distinct pixels gives the shape.
    EXPECT_EQ(canvas.Pixels().size(), 210U);
    EXPECT_EQ(canvas.PixelSet(), UpArrow(30, 0));
    EXPECT_EQ(canvas.PixelSet().size(), 79U);
    // Painting pixels must not move the pen position.
    EXPECT_EQ(canvas.CurrentPosition(), (CanvasPoint{0, 0}));
    for (const RecordingCanvas::Call& call : canvas.Calls()) EXPECT_EQ(call.colour, kBlack);
}

TEST(Arrowhead, RightIsTheUpArrowTurned) {
    RecordingCanvas canvas;
    pfeilv(canvas, 1000, 400);
    EXPECT_EQ(canvas.Pixels().size(), 210U);
    EXPECT_EQ(canvas.PixelSet(), RightArrow(1000, 400));
    EXPECT_TRUE(canvas.PixelSet().count({999, 400}));  // the tip
    // Step 14 is column 1000 - 14 = 986, with rows from 400 - 5 to 400 + 4.
    EXPECT_TRUE(canvas.PixelSet().count({986, 395}));
    EXPECT_TRUE(canvas.PixelSet().count({986, 404}));
}

TEST(Arrowhead, BeyondThe64BitRangeIsSkippedNotWrapped) {
    RecordingCanvas canvas;
    // Row y + 3 is the last one that fits, so steps 1 to 3 remain with 1 + 2 + 3 = 6 pixels. Their
    // largest column, x + 1, just fits as well.
    pfeilh(canvas, INT64_MAX - 1, INT64_MAX - 3);
    for (const CanvasPoint& pixel : canvas.Pixels()) {
        // A wrapped coordinate would come out hugely negative and fail these bounds.
        EXPECT_GE(pixel.x, INT64_MAX - 6);
        EXPECT_GE(pixel.y, INT64_MAX - 2);
    }
    EXPECT_EQ(canvas.PixelSet().size(), 6U);  // rows of steps 1 to 3 only
}

// What a layout puts where, as the window shows it.
struct Layout {
    int index;
    CanvasPoint origin;
    std::int64_t first_x_tick;  // column of the first x tick
    int x_ticks;
    int first_x_multiple;       // label multiple of the first x tick
    std::int64_t first_y_tick;  // row of the first y tick
    int first_y_multiple;
    std::int64_t y_label_end;    // right-aligned y labels end near here
    std::int64_t y_caption_end;  // 0: the y caption starts at column 40 instead
};

// Ticks are 50 pixels apart, which ties the columns of a row together. In layout 2 the first x
// tick at 50 lies 450 left of the origin at 500, so its multiple is -9; in layout 1 the first y
// tick at 50 lies 350 above row 400, so its multiple is 7.
constexpr Layout kLayouts[] = {
    {0, {30, 780}, 80, 18, 1, 30, 15, 20, 0},
    {1, {30, 400}, 80, 18, 1, 50, 7, 20, 0},
    {2, {500, 780}, 50, 19, -9, 30, 15, 480, 490},
    {3, {500, 400}, 50, 19, -9, 50, 7, 480, 490},
};

// Counts bytes, which equals characters for the number labels. Captions can hold longer
// characters, so ExpectedFrame takes their character counts as separate arguments.
std::int64_t Chars(const std::string& text) { return static_cast<std::int64_t>(text.size()); }

// The frame's calls in order, a run of single pixels written as one entry.
std::vector<std::string> Describe(const RecordingCanvas& canvas) {
    std::vector<std::string> lines;
    int pixels = 0;
    // Writes out the pending pixel count before the next other entry and once more at the end;
    // without it the pixels would be listed in the wrong place or lost.
    const auto flush = [&] {
        if (pixels > 0) lines.push_back(std::to_string(pixels) + " pixels");
        pixels = 0;
    };
    for (const RecordingCanvas::Call& call : canvas.Calls()) {
        const std::string at = std::to_string(call.at.x) + "," + std::to_string(call.at.y);
        switch (call.kind) {
            // continue goes on with the loop over the calls, so a run of pixels keeps growing
            // until another kind of call ends it.
            case RecordingCanvas::Kind::kPixel: ++pixels; continue;
            case RecordingCanvas::Kind::kPenColour:
                flush();
                lines.push_back(call.colour == kBlack ? "pen black" : "pen other");
                break;
            case RecordingCanvas::Kind::kMoveTo:
                flush();
                lines.push_back("move " + at);
                break;
            case RecordingCanvas::Kind::kLineTo:
                flush();
                lines.push_back("line " + at);
                break;
            case RecordingCanvas::Kind::kTextOut:
                flush();
                lines.push_back("text " + at + " '" + call.text + "'");
                break;
        }
    }
    flush();
    return lines;
}

std::vector<std::string> ExpectedFrame(const Layout& layout, const std::string& x_caption,
                                       std::int64_t x_caption_chars, const std::string& y_caption,
                                       std::int64_t y_caption_chars) {
    const auto at = [](std::int64_t x, std::int64_t y) {
        return std::to_string(x) + "," + std::to_string(y);
    };
    const std::int64_t x0 = layout.origin.x;
    const std::int64_t y0 = layout.origin.y;
    // Two arrowheads of 210 paints follow each other with no call in between, which Describe joins
    // into one entry of 420.
    std::vector<std::string> expected = {"pen black",         "move " + at(x0, 0),    "line " + at(x0, 800),
                                         "move " + at(0, y0), "line " + at(1000, y0), "420 pixels"};
    const std::int64_t y_caption_x =
        layout.y_caption_end == 0 ? 40 : layout.y_caption_end - 5 * y_caption_chars;
    // The y caption comes before the x caption. With Höhe in layout 2 it starts at 490 - 5 * 4 =
    // 470.
    expected.push_back("text " + at(y_caption_x, 0) + " '" + y_caption + "'");
    const std::string x_caption_text =
        "text " + at(995 - 5 * x_caption_chars, y0 - 20) + " '" + x_caption + "'";
    expected.push_back(x_caption_text);
    for (int k = 0; k < layout.x_ticks; ++k) {
        const std::int64_t column = layout.first_x_tick + std::int64_t{50} * k;
        expected.push_back("move " + at(column, y0 - 10));
        expected.push_back("line " + at(column, y0 + 10));
        const int multiple = layout.first_x_multiple + k;
        // Multiple 0 is the tick on the y axis itself, as in layout 2 at 50 + 50 * 9 = 500. It
        // gets its mark but no label, because the origin has one shared 0 at the end.
        if (multiple == 0) continue;
        expected.push_back("text " + at(column - 5, y0 + 15) + " '" + std::to_string(multiple) + "'");
    }
    // An x caption reaching the last tick mark is drawn again over the ticks.
    if (995 - 5 * x_caption_chars <= layout.first_x_tick + std::int64_t{50} * (layout.x_ticks - 1)) {
        // Zeit in s starts at 995 - 45 = 950. The last tick is at 930 in layouts 0 and 1, so it is
        // drawn once there, and at 950 in layouts 2 and 3, so it is repeated.
        expected.push_back(x_caption_text);
    }
    for (int k = 0; k < 15; ++k) {
        const std::int64_t row = layout.first_y_tick + std::int64_t{50} * k;
        expected.push_back("move " + at(x0 - 10, row));
        expected.push_back("line " + at(x0 + 10, row));
        // Rows grow downwards while values grow upwards, so the multiple falls with k: layout 1
        // runs from 7 to -7 and meets 0 at row 400.
        const int multiple = layout.first_y_multiple - k;
        if (multiple == 0) continue;
        const std::string label = std::to_string(multiple);
        // Each character shifts the start 5 pixels to the left: with an end of 20, the label 15
        // starts at 10 and the label 1 at 15.
        expected.push_back("text " + at(layout.y_label_end - 5 * Chars(label), row - 5) + " '" + label + "'");
    }
    expected.push_back("text " + at(x0 - 10, y0 + 10) + " '0'");
    return expected;
}

class FrameLayoutTest : public ::testing::TestWithParam<Layout> {};

TEST_P(FrameLayoutTest, DrawsEveryPartInOrder) {
    const Layout& layout = GetParam();
    FakePlotInputs inputs;
    inputs.layout = layout.index;
    inputs.x_caption = "Zeit in s";
    inputs.y_caption = "Höhe";  // four characters in five bytes
    RecordingCanvas canvas;
    DrawFrame(canvas, inputs);
    EXPECT_EQ(Describe(canvas), ExpectedFrame(layout, "Zeit in s", 9, "Höhe", 4));
}

TEST_P(FrameLayoutTest, ArrowheadsSitAtTheAxisEnds) {
    const Layout& layout = GetParam();
    FakePlotInputs inputs;
    inputs.layout = layout.index;
    RecordingCanvas canvas;
    DrawFrame(canvas, inputs);
    // The union of both arrowheads must be the entire pixel set, so a stray single pixel elsewhere
    // fails the test too.
    PixelSet expected = UpArrow(layout.origin.x, 0);
    expected.merge(RightArrow(1000, layout.origin.y));
    EXPECT_EQ(canvas.PixelSet(), expected);
}

TEST_P(FrameLayoutTest, LeavesThePenAtTheEndOfTheZeroLabel) {
    const Layout& layout = GetParam();
    FakePlotInputs inputs;
    inputs.layout = layout.index;
    RecordingCanvas canvas;
    DrawFrame(canvas, inputs);
    // The zero label is the last thing drawn, and the recorded position moves by the width of its
    // one character.
    EXPECT_EQ(canvas.CurrentPosition(),
              (CanvasPoint{layout.origin.x - 10 + RecordingCanvas::kCharWidth, layout.origin.y + 10}));
}

TEST_P(FrameLayoutTest, ReadsTheScaleAgainForEveryLabel) {
    const Layout& layout = GetParam();
    FakePlotInputs inputs;
    inputs.layout = layout.index;
    RecordingCanvas canvas;
    DrawFrame(canvas, inputs);
    // Holds for every layout: 18 ticks with a label each, or 19 of which the one on the axis has
    // none. The y scale likewise is read 15 times, or 14 where a tick falls on the x axis.
    EXPECT_EQ(inputs.x_scale_reads, 18);
    EXPECT_EQ(inputs.y_scale_reads, layout.first_y_multiple == 15 ? 15 : 14);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FrameLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& row) { return "Layout" + std::to_string(row.param.index); });

TEST(Frame, LabelsOfLayoutZeroWhereTheWindowShowsThem) {
    FakePlotInputs inputs;
    RecordingCanvas canvas;
    DrawFrame(canvas, inputs);
    const std::vector<RecordingCanvas::Text> texts = canvas.Texts();
    // The order is y caption, x caption, x labels from index 2, y labels from index 20 and the
    // shared 0 last. Empty captions are still written as texts and keep their indices.
    ASSERT_EQ(texts.size(), 2U + 18U + 15U + 1U);
    EXPECT_EQ(texts[2], (RecordingCanvas::Text{{75, 795}, "1"}));
    EXPECT_EQ(texts[19], (RecordingCanvas::Text{{925, 795}, "18"}));
    EXPECT_EQ(texts[20], (RecordingCanvas::Text{{10, 25}, "15"}));
    EXPECT_EQ(texts[34], (RecordingCanvas::Text{{15, 725}, "1"}));
    EXPECT_EQ(texts[35], (RecordingCanvas::Text{{20, 790}, "0"}));
}

TEST(Frame, LayoutOneRunsItsYLabelsFromSevenToMinusSeven) {
    FakePlotInputs inputs;
    inputs.layout = 1;
    RecordingCanvas canvas;
    DrawFrame(canvas, inputs);
    const std::vector<RecordingCanvas::Text> texts = canvas.Texts();
    EXPECT_EQ(texts[20], (RecordingCanvas::Text{{15, 45}, "7"}));
    // Multiple 0 has no label, so 14 labels take indices 20 to 33. The minus sign counts as a
    // character: 20 - 5 * 2 = 10.
    EXPECT_EQ(texts[33], (RecordingCanvas::Text{{10, 745}, "-7"}));
}

TEST(Frame, ScaleLabelsAreMultiplesWrittenWithTheSeparator) {
    FakePlotInputs inputs;
    inputs.x_scale = "0,5";
    inputs.y_scale = "0,001";
    inputs.separator = ',';
    RecordingCanvas canvas;
    DrawFrame(canvas, inputs);
    const std::vector<RecordingCanvas::Text> texts = canvas.Texts();
    const std::vector<std::string> x_labels = {"0,5", "1",   "1,5", "2",   "2,5", "3",   "3,5", "4",   "4,5",
                                               "5",   "5,5", "6",   "6,5", "7",   "7,5", "8",   "8,5", "9"};
    // A label is its multiple times the scale with no trailing zeros, so 2 * 0,5 is written as 1.
    for (std::size_t k = 0; k < x_labels.size(); ++k) EXPECT_EQ(texts[2 + k].text, x_labels[k]);
    // Five characters or more start left of the window edge.
    EXPECT_EQ(texts[20], (RecordingCanvas::Text{{-5, 25}, "0,015"}));
    EXPECT_EQ(texts[34], (RecordingCanvas::Text{{-5, 725}, "0,001"}));
}

TEST(Frame, ScaleZeroLabelsEveryTickZeroAndCompletes) {
    FakePlotInputs inputs;
    inputs.x_scale = "0";
    RecordingCanvas canvas;
    DrawFrame(canvas, inputs);
    const std::vector<RecordingCanvas::Text> texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 36U);
    // Tick columns are fixed in pixels, so a scale of 0 changes the label texts but neither the
    // number of ticks nor the calls after them.
    for (std::size_t k = 2; k < 20; ++k) EXPECT_EQ(texts[k].text, "0");
    EXPECT_EQ(texts.back(), (RecordingCanvas::Text{{20, 790}, "0"}));
}

TEST(Frame, LargeScalesAreWrittenInScientificNotation) {
    FakePlotInputs inputs;
    inputs.y_scale = "1E20";
    RecordingCanvas canvas;
    DrawFrame(canvas, inputs);
    // The top label is 15 * 1E20. Its six characters start at 20 - 30 = -10.
    EXPECT_EQ(canvas.Texts()[20], (RecordingCanvas::Text{{-10, 25}, "1.5E21"}));
}

TEST(Frame, XScaleNotANumberEndsAfterTheFirstXTick) {
    FakePlotInputs inputs;
    inputs.x_scale = "eins";
    RecordingCanvas canvas;
    try {
        DrawFrame(canvas, inputs);
        FAIL() << "no error";
    } catch (const PassFailure& failure) {
        EXPECT_STREQ(failure.what(), "'eins' is not a valid floating point value");
        EXPECT_EQ(failure.Place(), PassPlace::XScale());
    }
    const std::vector<std::string> calls = Describe(canvas);
    // The scale is read after the tick mark is drawn, so the first mark is complete and its label
    // is missing.
    ASSERT_EQ(calls.size(), 10U);  // pen, two axes, arrowheads, captions, one tick
    EXPECT_EQ(calls[8], "move 80,770");
    EXPECT_EQ(calls[9], "line 80,790");
}

TEST(Frame, YScaleNotANumberEndsAfterTheFirstYTick) {
    FakePlotInputs inputs;
    inputs.layout = 3;
    inputs.y_scale = "";
    RecordingCanvas canvas;
    try {
        DrawFrame(canvas, inputs);
        FAIL() << "no error";
    } catch (const PassFailure& failure) {
        EXPECT_EQ(failure.Place(), PassPlace::YScale());
        // The PassFailure tells where the pass stopped; RethrowCause throws the original error
        // again with its own type.
        EXPECT_THROW(failure.RethrowCause(), ConversionError);
    }
    // Both captions and the x labels are there, but no y label and no closing 0.
    EXPECT_EQ(canvas.Texts().size(), 2U + 18U);
    EXPECT_EQ(canvas.Lines().back(), (RecordingCanvas::Line{{490, 50}, {510, 50}}));
    EXPECT_EQ(canvas.Calls().back().kind, RecordingCanvas::Kind::kLineTo);
}

TEST(Frame, NoLayoutDrawsNothingAtAll) {
    // The values just outside 0 to 3. The layout is checked before the first canvas call, so not
    // even the pen colour is set.
    for (const int layout : {-1, 4}) {
        FakePlotInputs inputs;
        inputs.layout = layout;
        RecordingCanvas canvas;
        try {
            DrawFrame(canvas, inputs);
            ADD_FAILURE() << "no error";
        } catch (const PassFailure& failure) {
            EXPECT_EQ(failure.Place(), PassPlace::Layout());
            EXPECT_THROW(failure.RethrowCause(), NoLayoutError);
        }
        EXPECT_TRUE(canvas.Calls().empty());
    }
}

// Captions are placed by 5 pixels per character. One measured wider than
// that ends before the arrowhead of a centred y axis and inside the picture;
// an x caption reaching the tick marks is drawn again after them, over them.
// The recording canvas measures 6 pixels per character.
TEST(Frame, CaptionsTooLongForTheirRoom) {
    struct Case {
        const char* name;
        int layout;
        std::string x_scale;
        std::string x_caption;  // at (x caption left, Y0 - 20)
        std::string y_caption;  // at (y caption left, 0)
        std::int64_t x_left;
        std::int64_t y_left;
        int x_caption_drawn;  // times
    };
    const std::string twelve(12, 'x');
    const std::string thirteen(13, 'x');
    const std::string thirty(30, 'x');
    // Thirty characters would start at 995 - 150 = 845 and, measured at 180, end at 1025; they are
    // moved left to end at 1014. Weg s in m would start at 440 and end at 500, on the axis, so it
    // is moved to end at 495. Zeit ends at 470 + 24 = 494 and stays. Twelve characters start at
    // 935, right of the last tick at 930, while thirteen start on it and are drawn twice.
    const Case cases[] = {
        {"x caption short of the last tick", 0, "1", twelve, "", 935, 40, 1},
        {"x caption from the last tick on", 0, "1", thirteen, "", 930, 40, 2},
        {"x caption at the last tick of a centred y axis", 3, "1", "Abstand x", "", 950, 490, 2},
        {"x caption ending at the picture's edge", 1, "1", thirty, "", 1014 - 180, 40, 2},
        {"y caption left of its axis", 2, "1", "", "Zeit", 995, 470, 1},
        {"y caption ending before the arrowhead", 3, "1", "", "Weg s in m", 995, 495 - 60, 1},
        {"y caption beside an axis at the left", 1, "1", "", thirty, 995, 40, 1},
        {"x scale failing at the first label", 0, "eins", thirty, "", 1014 - 180, 40, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlotInputs inputs;
        inputs.layout = c.layout;
        inputs.x_scale = c.x_scale;
        inputs.x_caption = c.x_caption;
        inputs.y_caption = c.y_caption;
        RecordingCanvas canvas;
        try {
            DrawFrame(canvas, inputs);
        } catch (const PassFailure&) {
            // A failure is accepted from the row with the unreadable scale alone. That row expects
            // one x caption, since the pass ends before the ticks are done and the repeat is not
            // reached.
            EXPECT_EQ(c.x_scale, "eins");
        }
        const std::int64_t y0 = c.layout == 1 || c.layout == 3 ? 400 : 780;
        int x_caption_drawn = 0;
        std::size_t last_x_tick = 0;
        std::size_t last_x_caption = 0;
        const auto& calls = canvas.Calls();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const RecordingCanvas::Call& call = calls[i];
            // An x tick mark is recognised by its lower end at y0 + 10; the axes and the y ticks
            // have no line ending in that row.
            if (call.kind == RecordingCanvas::Kind::kLineTo && call.at.y == y0 + 10) last_x_tick = i;
            if (call.kind != RecordingCanvas::Kind::kTextOut) continue;
            // Captions are told from the other texts by their row: the y caption is at 0 and the x
            // caption at y0 - 20, where no label of these layouts stands.
            if (call.at.y == 0) {
                EXPECT_EQ(call.at.x, c.y_left);
            }
            if (call.at.y == y0 - 20) {
                EXPECT_EQ(call.at.x, c.x_left);
                ++x_caption_drawn;
                last_x_caption = i;
            }
        }
        EXPECT_EQ(x_caption_drawn, c.x_caption_drawn);
        if (x_caption_drawn == 2) {
            // The repeat has to come after the last mark, or the ticks would cross the caption.
            EXPECT_GT(last_x_caption, last_x_tick);
        }
    }
}

}  // namespace
}  // namespace kurvolat
