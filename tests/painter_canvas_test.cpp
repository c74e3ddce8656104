/*
 * Checks that PainterCanvas paints exactly the pixels RasterCanvas does. Each test wraps its
 * drawing in a function taking a Canvas; the fixture runs that function once on a raster and once
 * through a QPainter on a QImage, then counts the pixels that differ, and zero is expected. The
 * inputs go from single lines and texts, including coordinates at the limits of 64 bits, to whole
 * plot passes over fake inputs. Since the function runs twice, it has to issue the same calls both
 * times.
 */
#include "platform/painter_canvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fake_plot_inputs.h"
#include "offscreen_gui.h"
#include "platform/raster_canvas.h"
#include "plot/graph.h"

namespace kurvolat {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Rows are compared as raw bytes first, and just the unequal ones are walked pixel by pixel, which
// keeps matching pictures cheap. Both images must have 32 bits a pixel, and b must be at least as
// large as a, because the size and row length are taken from a alone.
int CountDifferences(const QImage& a, const QImage& b) {
    int differences = 0;
    const auto row_bytes = static_cast<std::size_t>(a.width()) * sizeof(QRgb);
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), row_bytes) == 0) continue;
        for (int x = 0; x < a.width(); ++x) differences += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return differences;
}

// The same drawing onto the raster and through the painter canvas onto a
// white 1014 x 814 image without anti-aliasing.
class PainterCanvasTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the application exists before PlotFont is
    // asked for.
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    // Pixels that differ between the raster and the painted image.
    static int Differences(const std::function<void(Canvas&)>& draw) {
        RasterCanvas raster(RasterCanvas::PlotFont());
        draw(raster);
        const QImage painted = Painted(draw);
        return CountDifferences(raster.Image(), painted);
    }

    static QImage Painted(const std::function<void(Canvas&)>& draw) {
        QImage image(RasterCanvas::kWidth, RasterCanvas::kHeight, QImage::Format_RGB32);
        // A QImage made from a size and format starts with undefined pixels, so without the fill
        // untouched pixels would differ at random.
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterCanvas canvas(painter, RasterCanvas::PlotFont());
        draw(canvas);
        return image;
    }
};

// Twenty lines a picture, so that a pixel off in any of them shows.
TEST_F(PainterCanvasTest, RandomLinesInsideAndAcrossTheEdges) {
    // The fixed seed repeats the same lines on each run, so a failing batch number can be looked
    // up again.
    std::mt19937_64 random(8);
    // The range passes the 1014 x 814 picture on all four sides, so lines may lie inside, cross an
    // edge or miss the picture.
    std::uniform_int_distribution<std::int64_t> near(-300, 1300);
    for (int batch = 0; batch < 15; ++batch) {
        std::vector<std::array<std::int64_t, 4>> lines(20);
        for (auto& line : lines) {
            // The ends are stored before drawing: random numbers taken inside the drawing function
            // would give the two canvases different lines.
            for (std::int64_t& end : line) end = near(random);
        }
        EXPECT_EQ(Differences([&](Canvas& canvas) {
                      for (const auto& line : lines) {
                          canvas.MoveTo(line[0], line[1]);
                          canvas.LineTo(line[2], line[3]);
                      }
                  }),
                  0)
            << "batch " << batch;
    }
}

// Every direction and length up to 40 pixels, each line in a cell of its own.
TEST_F(PainterCanvasTest, ShortLinesInEveryDirection) {
    // Twice the longest reach of 40 plus 2: from the centre at 41 a line spans 1 to 81 and stays
    // inside its cell of 0 to 81. That gives 12 columns and 9 rows, 108 lines a picture.
    constexpr std::int64_t kCell = 82;
    constexpr std::int64_t kColumns = RasterCanvas::kWidth / kCell;
    constexpr std::int64_t kRows = RasterCanvas::kHeight / kCell;
    std::vector<CanvasPoint> ends;
    for (std::int64_t dx = -40; dx <= 40; dx += 3) {
        for (std::int64_t dy = -40; dy <= 40; dy += 2) ends.push_back({dx, dy});
    }
    // 27 values of dx times 41 of dy make 1107 lines, so there are ten full pictures and a last
    // one that starts at 1080.
    for (std::size_t first = 0; first < ends.size(); first += kColumns * kRows) {
        EXPECT_EQ(Differences([&](Canvas& canvas) {
                      // The minimum stops the last picture after its 27 lines instead of reading
                      // past the end of the vector.
                      for (std::size_t i = first; i < std::min(ends.size(), first + kColumns * kRows); ++i) {
                          const auto cell = static_cast<std::int64_t>(i - first);
                          // Cell 13, for example, is column 1, row 1, with its centre at (123,
                          // 123).
                          const std::int64_t x = (cell % kColumns) * kCell + kCell / 2;
                          const std::int64_t y = (cell / kColumns) * kCell + kCell / 2;
                          canvas.MoveTo(x, y);
                          canvas.LineTo(x + ends[i].x, y + ends[i].y);
                      }
                  }),
                  0)
            << "from line " << first;
    }
}

// Each line reaches the picture from far outside. From kMin to kMax the difference is 2^64 - 1,
// too large for a signed 64-bit integer, and -5'000'000'000 does not fit 32 bits. The line from y
// 400 to 401 crosses the picture near its midpoint, where y is almost exactly 400.5, so rounding
// is tested as well.
TEST_F(PainterCanvasTest, FarOffLines) {
    const std::int64_t ends[][4] = {{kMin, kMin, kMax, kMax},
                                    {kMin, 400, kMax, 401},
                                    {-5'000'000'000, 3, 2'000, 700},
                                    {507, kMin, 508, kMax},
                                    {30, 780, 31, -1'000'000'000'000'000}};
    for (const auto& end : ends) {
        EXPECT_EQ(Differences([&](Canvas& canvas) {
                      canvas.MoveTo(end[0], end[1]);
                      canvas.LineTo(end[2], end[3]);
                  }),
                  0)
            << end[0] << ' ' << end[1] << ' ' << end[2] << ' ' << end[3];
    }
}

TEST_F(PainterCanvasTest, Texts) {
    EXPECT_EQ(Differences([](Canvas& canvas) {
                  canvas.TextOut(10, 10, "-0,5");
                  canvas.TextOut(300, 200, "f(x) Wärme 1E-5");
                  // Starts 14 pixels from the right edge and 9 above the bottom one, to try a text
                  // at the border.
                  canvas.TextOut(1000, 805, "12345");
              }),
              0);
}

// Whole passes: every layout, table and curve, joined or not, far-off
// points, captions and a failing pass.
TEST_F(PainterCanvasTest, WholePasses) {
    struct Case {
        const char* name;
        // Changes a freshly made FakePlotInputs, so a case lists just what departs from the
        // defaults and nothing carries over from the case before.
        std::function<void(FakePlotInputs&)> set;
    };
    const Case cases[] = {
        {"table joined",
         [](FakePlotInputs& in) {
             in.SetPoint(0, "1", "1");
             in.SetPoint(1, "3", "2");
             // Columns 2, 3 and 5 are not set, which leaves gaps between the points to be joined.
             in.SetPoint(4, "7", "13");
             in.SetPoint(6, "15", "9,5");
             in.separator = ',';
         }},
        {"table far off",
         [](FakePlotInputs& in) {
             in.layout = 3;
             in.SetPoint(2, "-3", "1E12");
             in.SetPoint(3, "4", "-2,5");
             in.SetPoint(5, "1E15", "7");
             in.separator = ',';
         }},
        {"table unjoined",
         [](FakePlotInputs& in) {
             in.layout = 1;
             in.join = false;
             in.SetPoint(0, "2", "-3");
             in.SetPoint(1, "5", "4");
         }},
        {"sine joined, four quadrants, captions",
         [](FakePlotInputs& in) {
             in.layout = 3;
             in.table = false;
             in.function = true;
             in.x_caption = "Zeit t in s";
             in.y_caption = "Weg s(t) in m";
             in.x_scale = "0.5";
             in.y_scale = "0.25";
             in.funktion = [](double x) { return 3 * std::sin(x); };
         }},
        {"tangent joined",
         [](FakePlotInputs& in) {
             in.layout = 2;
             in.table = false;
             in.function = true;
             // Near odd multiples of pi/2 the tangent grows very large and changes sign, which
             // gives steep joins between far-off points.
             in.funktion = [](double x) { return std::tan(x); };
         }},
        {"parabola unjoined",
         [](FakePlotInputs& in) {
             in.table = false;
             in.function = true;
             in.join = false;
             in.funktion = [](double x) { return x * x / 7; };
         }},
        {"bad entry in column 2",
         [](FakePlotInputs& in) {
             in.SetPoint(0, "1", "2");
             in.SetPoint(2, "abc", "2");
         }},
    };
    for (const Case& c : cases) {
        FakePlotInputs inputs;
        c.set(inputs);
        EXPECT_EQ(Differences([&](Canvas& canvas) {
                      // The exception is caught inside the drawing function so that each canvas
                      // keeps its partial picture; if it escaped, the raster run would end the
                      // comparison before anything was painted.
                      try {
                          RedrawPass(canvas, inputs);
                      } catch (const std::exception&) {
                          // What was drawn before the failure is compared too.
                      }
                  }),
                  0)
            << c.name;
    }
}

}  // namespace
}  // namespace kurvolat
