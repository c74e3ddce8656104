#include "platform/window_font.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "fake_plot_inputs.h"
#include "offscreen_gui.h"
#include "platform/raster_canvas.h"
#include "platform/tee_canvas.h"
#include "plot/frame.h"
#include "recording_canvas.h"

namespace kurvolat {
namespace {

// Passes everything to the raster canvas except the text, so the frame's
// lines and arrowheads come out as they would with no label over them.
class TextlessCanvas final : public Canvas {
public:
    explicit TextlessCanvas(RasterCanvas& raster) : raster_(raster) {}

    void SetPenColour(Colour colour) override { raster_.SetPenColour(colour); }
    void MoveTo(std::int64_t x, std::int64_t y) override { raster_.MoveTo(x, y); }
    void LineTo(std::int64_t x, std::int64_t y) override { raster_.LineTo(x, y); }
    void TextOut(std::int64_t x, std::int64_t y, std::string_view text) override {
        raster_.MoveTo(x + raster_.TextWidth(text), y);
    }
    void SetPixel(std::int64_t x, std::int64_t y, Colour colour) override { raster_.SetPixel(x, y, colour); }
    std::int64_t TextWidth(std::string_view text) const override { return raster_.TextWidth(text); }
    CanvasPoint CurrentPosition() const override { return raster_.CurrentPosition(); }

private:
    RasterCanvas& raster_;
};

bool IsBlack(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixel(x, y) == qRgb(0, 0, 0);
}

class WindowFontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
};

TEST_F(WindowFontTest, TheFacesAreInstalled) {
    // A missing face would silently fall back to another one of other widths.
    EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(kWindowFontFamily))).family(),
              QString::fromLatin1(kWindowFontFamily));
    EXPECT_EQ(QFontInfo(RasterCanvas::PlotFont()).family(), QString::fromLatin1(kPlotFontFamily));
}

// Each row of the frame's labels is placed by 5 pixels per character; no
// label's white cell may reach a pixel of a tick mark, an axis or an arrowhead.
TEST_F(WindowFontTest, NoLabelCellCoversTheFrame) {
    const std::vector<std::string> scales = {"1", "0,5", "0,25", "-0,25", "2,5"};
    const std::vector<std::string> captions = {"",     "x",     "y",     "f(x)", "t/s",
                                               "Zeit", "Weg s", "Kraft", "Preis"};
    RasterCanvas labelled(RasterCanvas::PlotFont());
    RasterCanvas bare(RasterCanvas::PlotFont());
    TextlessCanvas textless(bare);
    for (int layout = 0; layout < 4; ++layout) {
        for (const std::string& scale : scales) {
            for (const std::string& caption : captions) {
                FakePlotInputs inputs;
                inputs.separator = ',';
                inputs.layout = layout;
                inputs.x_scale = inputs.y_scale = scale;
                inputs.x_caption = inputs.y_caption = caption;
                labelled.Clear();
                bare.Clear();
                DrawFrame(labelled, inputs);
                DrawFrame(textless, inputs);
                int covered = 0;
                for (int y = 0; y < RasterCanvas::kHeight; ++y) {
                    for (int x = 0; x < RasterCanvas::kWidth; ++x) {
                        if (bare.Image().pixel(x, y) == qRgb(0, 0, 0) &&
                            labelled.Image().pixel(x, y) != qRgb(0, 0, 0)) {
                            ++covered;
                        }
                    }
                }
                EXPECT_EQ(covered, 0)
                    << "layout " << layout << ", scale " << scale << ", caption \"" << caption << '"';
            }
        }
    }
}

// No glyph of a value label touches a tick mark or an axis: between a
// label's ink and every black pixel of the frame stays at least one white
// pixel, also where a right-aligned y label ends at its tick mark.
TEST_F(WindowFontTest, LabelInkKeepsAWhitePixelFromTheFrame) {
    const std::vector<std::string> scales = {"1", "0,5", "-0,25", "2,5", "4", "0,125", "0,0001", "1000"};
    RasterCanvas labelled(RasterCanvas::PlotFont());
    RasterCanvas bare(RasterCanvas::PlotFont());
    TextlessCanvas textless(bare);
    for (int layout = 0; layout < 4; ++layout) {
        for (const std::string& scale : scales) {
            FakePlotInputs inputs;
            inputs.separator = ',';
            inputs.layout = layout;
            inputs.x_scale = inputs.y_scale = scale;
            labelled.Clear();
            bare.Clear();
            DrawFrame(labelled, inputs);
            DrawFrame(textless, inputs);
            const QImage& with_labels = labelled.Image();
            const QImage& frame = bare.Image();
            int touching = 0;
            std::string first;
            for (int y = 0; y < RasterCanvas::kHeight; ++y) {
                for (int x = 0; x < RasterCanvas::kWidth; ++x) {
                    if (!IsBlack(with_labels, x, y) || IsBlack(frame, x, y)) continue;
                    bool near_frame = false;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx)
                            near_frame = near_frame || IsBlack(frame, x + dx, y + dy);
                    }
                    if (!near_frame) continue;
                    if (touching++ == 0) first = std::to_string(x) + "," + std::to_string(y);
                }
            }
            EXPECT_EQ(touching, 0) << "layout " << layout << ", scale " << scale << ", first at " << first;
        }
    }
}

// A caption too long for the room beside its axis is read whole: no tick
// mark, axis or arrowhead crosses it and it stays inside the picture, so
// its cell holds exactly what the caption alone paints.
TEST_F(WindowFontTest, LongCaptionsStandClearOfTheFrame) {
    struct Case {
        int layout;
        std::string x_caption;
        std::string y_caption;
    };
    const Case cases[] = {
        {0, "Zeit t in s seit dem Start", "Weg s in m"},
        {1, "Abstand x vom Ursprung", "Kraft F in N"},
        {2, "Abstand x", "Weg s in m seit dem Start"},
        {3, "Temperatur T in Grad Celsius", "Höhe h in cm"},
    };
    for (const Case& c : cases) {
        FakePlotInputs inputs;
        inputs.layout = c.layout;
        inputs.x_caption = c.x_caption;
        inputs.y_caption = c.y_caption;
        RasterCanvas picture(RasterCanvas::PlotFont());
        RecordingCanvas recording;
        // The raster measures, so the recording notes the texts where the
        // raster puts them.
        TeeCanvas placing(picture, recording);
        DrawFrame(placing, inputs);
        for (const RecordingCanvas::Text& placed : recording.Texts()) {
            if (placed.text != c.x_caption && placed.text != c.y_caption) continue;
            RasterCanvas alone(RasterCanvas::PlotFont());
            alone.TextOut(placed.at.x, placed.at.y, placed.text);
            const auto width = static_cast<int>(alone.TextWidth(placed.text));
            const int height = QFontMetrics(RasterCanvas::PlotFont()).height();
            const QRect cell(static_cast<int>(placed.at.x), static_cast<int>(placed.at.y), width, height);
            EXPECT_TRUE(QRect(0, 0, RasterCanvas::kWidth, RasterCanvas::kHeight).contains(cell))
                << '"' << placed.text << '"';
            EXPECT_EQ(picture.Image().copy(cell), alone.Image().copy(cell))
                << "layout " << c.layout << ", \"" << placed.text << '"';
        }
    }
}

}  // namespace
}  // namespace kurvolat
