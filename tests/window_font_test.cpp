#include "platform/window_font.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "fake_plot_inputs.h"
#include "offscreen_gui.h"
#include "platform/raster_canvas.h"
#include "plot/frame.h"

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

}  // namespace
}  // namespace kurvolat
