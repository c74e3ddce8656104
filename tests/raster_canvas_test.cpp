/*
 * Checks which pixels RasterCanvas paints for lines, single pixels and text, and where its current
 * position stands afterwards. Most line tests go through Line, which clears the canvas, draws one
 * line and reads the image back as a set of black coordinates, to be compared with a hand-written
 * set or one walked by ReferenceLine. These sets leave out the line's end and whatever lies
 * outside the image, so comparing them checks clipping too. ReferenceLine takes one turn per step,
 * so lines from far off are held against a nearby line or a set built from the geometry. Text is
 * compared with what QPainter paints.
 */
#include "platform/raster_canvas.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "fontconfig_leaks.h"
#include "offscreen_gui.h"
#include "platform/plot_text.h"

namespace kurvolat {
namespace {

using PixelSet = std::set<std::pair<std::int64_t, std::int64_t>>;

// kMax - kMin is 2^64 - 1, so a line between the two has a length that a signed 64-bit difference
// cannot hold.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

class RasterCanvasTest : public ::testing::Test {
protected:
    // Runs once before the first fixture is built: canvas_ takes a QFont in its initializer, and
    // Qt needs the application object before fonts are used.
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    RasterCanvas canvas_{RasterCanvas::PlotFont()};

    // For points inside the image only: the coordinates are narrowed to int, and QImage::pixel
    // gives no defined colour outside.
    bool IsBlack(std::int64_t x, std::int64_t y) const {
        return canvas_.Image().pixel(static_cast<int>(x), static_cast<int>(y)) == qRgb(0, 0, 0);
    }
    PixelSet BlackPixels() const {
        PixelSet pixels;
        const QImage& image = canvas_.Image();
        for (int y = 0; y < RasterCanvas::kHeight; ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < RasterCanvas::kWidth; ++x) {
                QRgb pixel = 0;
                // Pixel x starts at byte 4 * x, so x = 3 is read from byte 12; copying avoids
                // reading a uchar row through a QRgb pointer.
                std::memcpy(&pixel, row + x * qsizetype{sizeof(QRgb)}, sizeof(QRgb));
                if (pixel == qRgb(0, 0, 0)) pixels.emplace(x, y);
            }
        }
        return pixels;
    }
    // Clearing first keeps earlier lines out of the set. The canvas is left at the line's end, so
    // a test can still read CurrentPosition.
    PixelSet Line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
        canvas_.Clear();
        canvas_.MoveTo(x0, y0);
        canvas_.LineTo(x1, y1);
        return BlackPixels();
    }
};

// The midpoint line walked from its start, one step at a time, with the
// classic decision variable; only for coordinates of moderate size.
PixelSet ReferenceLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    PixelSet pixels;
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const std::int64_t steps = x_major ? std::abs(dx) : std::abs(dy);
    const std::int64_t rise = x_major ? std::abs(dy) : std::abs(dx);
    // A difference of 0 gives -1 here, without effect: rise is then 0 and decision stays negative,
    // or, with both differences 0, the loop never runs.
    const std::int64_t step_x = dx > 0 ? 1 : -1;
    const std::int64_t step_y = dy > 0 ? 1 : -1;
    std::int64_t x = x0;
    std::int64_t y = y0;
    // From (0, 0) to (4, 2), steps is 4, rise 2 and decision starts at 0. That is not above 0, so
    // y stays for (1, 0); decision is then 4, so y moves for (2, 1) and decision falls back to 0.
    std::int64_t decision = 2 * rise - steps;
    for (std::int64_t i = 0; i < steps; ++i) {
        // Points outside are walked but not recorded, so decision reaches the image's edge with
        // its exact value.
        if (x >= 0 && x < RasterCanvas::kWidth && y >= 0 && y < RasterCanvas::kHeight) {
            pixels.emplace(x, y);
        }
        if (decision > 0) {  // the line passes beyond the midpoint: follow it
            if (x_major)
                y += step_y;
            else
                x += step_x;
            decision -= 2 * steps;
        }
        decision += 2 * rise;
        if (x_major)
            x += step_x;
        else
            y += step_y;
    }
    return pixels;
}

TEST_F(RasterCanvasTest, StartsWhite) {
    EXPECT_EQ(canvas_.Image().size(), QSize(1014, 814));
    EXPECT_EQ(canvas_.Image().format(), QImage::Format_RGB32);
    EXPECT_TRUE(BlackPixels().empty());
}

TEST_F(RasterCanvasTest, LineToStopsShortOfItsEndAndMovesThere) {
    canvas_.MoveTo(5, 7);
    canvas_.LineTo(15, 7);
    // The position is the end point although that pixel is still white; the next line paints it,
    // so joined lines have no gap.
    EXPECT_EQ(canvas_.CurrentPosition(), (CanvasPoint{15, 7}));
    PixelSet expected;
    for (int x = 5; x < 15; ++x) expected.emplace(x, 7);
    EXPECT_EQ(BlackPixels(), expected);
    canvas_.LineTo(15, 17);  // goes on from there and paints the corner
    EXPECT_TRUE(IsBlack(15, 7));
    EXPECT_TRUE(IsBlack(15, 16));
    EXPECT_FALSE(IsBlack(15, 17));
}

TEST_F(RasterCanvasTest, LineToItsOwnStartPaintsNothing) { EXPECT_TRUE(Line(40, 40, 40, 40).empty()); }

TEST_F(RasterCanvasTest, HalfwayStepsStayOnTheStartsSide) {
    EXPECT_EQ(Line(0, 0, 4, 2), (PixelSet{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    // The same line walked back differs: at x = 1 the height is exactly 0.5, which stays at 0
    // coming from (0, 0) but at 1 coming from (4, 2).
    EXPECT_EQ(Line(4, 2, 0, 0), (PixelSet{{4, 2}, {3, 2}, {2, 1}, {1, 1}}));
    EXPECT_EQ(Line(10, 10, 12, 14), (PixelSet{{10, 10}, {10, 11}, {11, 12}, {11, 13}}));
}

TEST_F(RasterCanvasTest, MatchesTheStepByStepLineInsideAndAcrossTheEdges) {
    std::mt19937_64 random(20240611);
    // The range reaches well past the 1014 by 814 image on every side, so ends fall both inside
    // and outside it.
    std::uniform_int_distribution<std::int64_t> coordinate(-1500, 2500);
    for (int n = 0; n < 300; ++n) {
        const std::int64_t x0 = coordinate(random), y0 = coordinate(random);
        const std::int64_t x1 = coordinate(random), y1 = coordinate(random);
        ASSERT_EQ(Line(x0, y0, x1, y1), ReferenceLine(x0, y0, x1, y1))
            << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
    }
}

// Every piece of a curve goes from one column to the next: one or two runs.
TEST_F(RasterCanvasTest, LinesOfAtMostOneMinorStepMatchTheStepByStepLine) {
    struct Case {
        std::int64_t x0, y0, x1, y1;
    };
    // Even and odd lengths both occur. From (500, 100) to (501, 700) there are 600 steps, and the
    // middle one, row 400, still belongs to column 500; with 601 steps there is no exact middle.
    const Case cases[] = {
        {500, 100, 501, 700},  {501, 700, 500, 100}, {500, 100, 501, 701}, {501, 701, 500, 100},
        {20, 400, 21, -900},   {21, -900, 20, 400},  {1013, 5, 1012, 900}, {-1, 5, 0, 900},
        {0, 813, 1013, 812},   {1013, 812, 0, 813},  {-400, 20, 1500, 21}, {1500, 21, -400, 20},
        {300, 5, 300, 6},      {300, 6, 301, 5},     {7, 7, 8, 8},         {300, 200, 301, 200},
        {600, -5, 600, 10000}, {-5, 300, 2000, 300}, {40, 813, 41, 0},     {0, -3, 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Line(c.x0, c.y0, c.x1, c.y1), ReferenceLine(c.x0, c.y0, c.x1, c.y1))
            << "(" << c.x0 << ", " << c.y0 << ") to (" << c.x1 << ", " << c.y1 << ")";
    }
    // From far off, the step past the middle is exactly where it belongs:
    // from kMin + 2 to kMax, row 0 is the middle step itself, which stays on
    // the start's side, and so does row 0 when the line is walked back.
    PixelSet column;
    for (int y = 0; y < RasterCanvas::kHeight; ++y) column.emplace(401, y);
    // Of the 2^64 - 1 steps, the first 2^63, rows kMin to -1, stay in column 400, so every row of
    // the image lies in 401.
    EXPECT_EQ(Line(400, kMin, 401, kMax), column);
    PixelSet bent = column;
    bent.erase({401, 0});
    bent.emplace(400, 0);
    EXPECT_EQ(Line(400, kMin + 2, 401, kMax), bent);
    EXPECT_EQ(Line(401, kMax, 400, kMin + 2), bent);
    // Short enough for ReferenceLine: 3256 steps, with row 0 again the middle one.
    const std::int64_t far = 2 * std::int64_t{RasterCanvas::kHeight};
    EXPECT_EQ(Line(400, -far, 401, far), ReferenceLine(400, -far, 401, far));
}

// A line from far off paints what the same line from nearby paints: stepping
// back k whole periods (p, q) keeps every rounding where it was.
TEST_F(RasterCanvasTest, FarOffLinesPaintExactlyTheirPartInsideTheImage) {
    struct Direction {
        std::int64_t p, q;
    };
    // (4, -2) passes exactly halfway between two rows at every other column, so a start on the
    // wrong side would show there; (4, -2) and (6, 6) are also not in lowest terms.
    const Direction directions[] = {{1, 0},  {0, -1}, {3, 1},   {1, 1},  {4, -2},
                                    {-7, 3}, {2, 5},  {-3, -7}, {1, -6}, {6, 6}};
    // The largest count times the largest component, 7, is 9.1e18, which still fits below kMax,
    // about 9.22e18, with the anchor added.
    const std::int64_t periods[] = {1'000'000, 1'000'000'000, 1'000'000'000'000, 1'000'000'000'000'000,
                                    1'300'000'000'000'000'000};
    const CanvasPoint anchor{400, 300};
    for (const Direction& d : directions) {
        // From 3000 pixels before the anchor to 3000 after: across the image.
        const std::int64_t near = 3000 / std::max(std::abs(d.p), std::abs(d.q));
        // For (3, 1), near is 1000 and the line runs from (-2600, -700) to (3400, 1300). Both ends
        // lie whole periods from the anchor, as the far ends do.
        const PixelSet expected = ReferenceLine(anchor.x - near * d.p, anchor.y - near * d.q,
                                                anchor.x + near * d.p, anchor.y + near * d.q);
        // Guards against comparing empty sets, which would match even if nothing were painted.
        ASSERT_GT(expected.size(), 300U);
        for (const std::int64_t k : periods) {
            EXPECT_EQ(
                Line(anchor.x - k * d.p, anchor.y - k * d.q, anchor.x + near * d.p, anchor.y + near * d.q),
                expected)
                << "from " << k << " periods back along (" << d.p << ", " << d.q << ")";
            EXPECT_EQ(
                Line(anchor.x - near * d.p, anchor.y - near * d.q, anchor.x + k * d.p, anchor.y + k * d.q),
                expected)
                << "to " << k << " periods on along (" << d.p << ", " << d.q << ")";
        }
    }
}

TEST_F(RasterCanvasTest, LinesAcrossTheWhole64BitRange) {
    PixelSet diagonal;
    for (int k = 0; k < RasterCanvas::kHeight; ++k) diagonal.emplace(k, k);
    EXPECT_EQ(Line(kMin, kMin, kMax, kMax), diagonal);
    EXPECT_EQ(Line(kMax, kMax, kMin, kMin), diagonal);

    PixelSet row;
    for (int x = 0; x < RasterCanvas::kWidth; ++x) row.emplace(x, 5);
    EXPECT_EQ(Line(kMin, 5, kMax, 5), row);
    EXPECT_EQ(Line(kMax, 5, kMin, 5), row);

    // x + y = -1 all along: the line passes the image by.
    EXPECT_TRUE(Line(kMax, kMin, kMin, kMax).empty());
    EXPECT_TRUE(Line(kMin, kMin, kMin, kMax).empty());
    // Left by the last Line call: the position moves to the end even when the whole line misses
    // the image.
    EXPECT_EQ(canvas_.CurrentPosition(), (CanvasPoint{kMin, kMax}));
}

TEST_F(RasterCanvasTest, SetPixelPaintsOnePixelAndKeepsThePosition) {
    canvas_.MoveTo(3, 4);
    canvas_.SetPixel(1013, 813, kBlack);
    canvas_.SetPixel(-1, 0, kBlack);
    canvas_.SetPixel(1014, 0, kBlack);
    canvas_.SetPixel(kMin, kMax, kBlack);
    EXPECT_EQ(BlackPixels(), (PixelSet{{1013, 813}}));
    EXPECT_EQ(canvas_.CurrentPosition(), (CanvasPoint{3, 4}));
}

TEST_F(RasterCanvasTest, TextOutPaintsAnOpaqueCellAndMovesToItsEnd) {
    // Black ground, so the white cell shows.
    for (int y = 90; y < 130; ++y) {
        // Black covers columns 90 to 159 and rows 90 to 129. The checks just past the cell need it
        // to end inside, so width must stay below 60 and the font's height below 30.
        canvas_.MoveTo(90, y);
        canvas_.LineTo(160, y);
    }
    const std::int64_t width = canvas_.TextWidth("0");
    ASSERT_GT(width, 3);
    canvas_.TextOut(100, 100, "0");
    EXPECT_EQ(canvas_.CurrentPosition(), (CanvasPoint{100 + width, 100}));

    const QFontMetrics metrics(RasterCanvas::PlotFont());
    int black = 0;
    int white = 0;
    for (int y = 100; y < 100 + metrics.height(); ++y) {
        // Anything but full black counts as white here, shades of grey included.
        for (int x = 100; x < 100 + width; ++x) (IsBlack(x, y) ? black : white) += 1;
    }
    EXPECT_GT(black, 5);   // the glyph
    EXPECT_GT(white, 20);  // the cell around it
    // The four neighbours stay black, so the cell covers 100 up to, but not including, 100 + width
    // and 100 + height.
    EXPECT_TRUE(IsBlack(99, 100));
    EXPECT_TRUE(IsBlack(100 + width, 100));
    EXPECT_TRUE(IsBlack(100, 99));
    EXPECT_TRUE(IsBlack(100, 100 + metrics.height()));
}

TEST_F(RasterCanvasTest, TextOutAdvancesByTheMeasuredWidth) {
    EXPECT_GT(canvas_.TextWidth("Höhe in m"), canvas_.TextWidth("Höhe"));
    EXPECT_EQ(canvas_.TextWidth(""), 0);
    // The position advances by the full width, including the part left of the image.
    canvas_.TextOut(-20, 500, "Zeit");
    EXPECT_EQ(canvas_.CurrentPosition(), (CanvasPoint{-20 + canvas_.TextWidth("Zeit"), 500}));
    canvas_.TextOut(5, 5, "");
    EXPECT_EQ(canvas_.CurrentPosition(), (CanvasPoint{5, 5}));
}

// A text is kept as the pixels it paints the first time; drawn again
// anywhere, partly outside the image or over lines, it paints what the
// painter paints there.
TEST_F(RasterCanvasTest, TextDrawnAgainPaintsWhatThePainterPaints) {
    const QFont font = RasterCanvas::PlotFont();
    const QFontMetrics metrics(font);
    QImage expected(RasterCanvas::kWidth, RasterCanvas::kHeight, QImage::Format_RGB32);
    const auto ground = [&] {
        canvas_.Clear();
        expected.fill(qRgb(255, 255, 255));
        // Lines through and around every place a text stands.
        for (int y = 0; y < RasterCanvas::kHeight; y += 7) {
            // LineTo leaves out its end, so it must aim at kWidth for the last column, 1013, to be
            // black as in expected.
            canvas_.MoveTo(0, y);
            canvas_.LineTo(RasterCanvas::kWidth, y);
            for (int x = 0; x < RasterCanvas::kWidth; ++x) expected.setPixel(x, y, qRgb(0, 0, 0));
        }
    };
    const char* const texts[] = {"-0,25", "1E-5", "x", "f(x)", "Kraft in N", "j",
                                 "漢字",  "ä̈̈̈",    "",  "WWW",  "\x19x\x1a",  "\xff\xfe"};
    // One place well inside, one across each edge, two at opposite corners and one at the origin;
    // at x = 1010 only four columns are left.
    const std::pair<int, int> places[] = {{300, 300}, {-3, 200}, {1010, 200}, {500, -5},
                                          {500, 808}, {-20, -9}, {1005, 806}, {0, 0}};
    for (const char* text : texts) {
        const QString string = QString::fromUtf8(text);
        // Only the first place of round 0 draws a text for the first time; the other 15 drawings
        // repeat it, the first place included.
        for (int round = 0; round < 2; ++round) {
            for (const auto& [x, y] : places) {
                ground();
                canvas_.TextOut(x, y, text);
                QPainter painter(&expected);
                const PlotText set(metrics, string);
                painter.fillRect(QRect(x, y, set.Width(), metrics.height()), QColor(Qt::white));
                painter.setFont(font);
                painter.setPen(QColor(Qt::black));
                set.Draw(painter, QPointF(x, y));
                painter.end();
                ASSERT_EQ(canvas_.Image(), expected)
                    << text << " at " << x << ", " << y << ", round " << round;
            }
        }
    }
}

TEST_F(RasterCanvasTest, TextFarOffPaintsNothingAndKeepsItsPositionInRange) {
    // Only 2 remain up to kMax, less than the text's width, so the end has to stop at kMax instead
    // of overflowing.
    canvas_.TextOut(kMax - 2, kMin, "weit");
    EXPECT_EQ(canvas_.CurrentPosition(), (CanvasPoint{kMax, kMin}));
    canvas_.TextOut(-5'000'000'000, 100, "weit");
    canvas_.TextOut(100, 5'000'000'000, "weit");
    EXPECT_TRUE(BlackPixels().empty());
}

TEST_F(RasterCanvasTest, ClearPaintsWhite) {
    canvas_.MoveTo(0, 0);
    // The canvas has to hold black pixels first, or the check after Clear would pass without Clear
    // doing anything.
    canvas_.LineTo(1014, 814);
    ASSERT_FALSE(BlackPixels().empty());
    canvas_.Clear();
    EXPECT_TRUE(BlackPixels().empty());
}

}  // namespace
}  // namespace kurvolat
