#include "platform/face_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/plot_face.h"
#include "platform/raster.h"
#include "platform/window_font.h"

namespace kurvolat {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

class FaceTextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(face_, nullptr) << kPlotFontFile; }

    PixelSet Black() const {
        PixelSet pixels;
        for (int y = 0; y < Raster::kHeight; ++y) {
            for (int x = 0; x < Raster::kWidth; ++x) {
                if (raster_.Pixels()[y * Raster::kStride + x] == RasterPixelOf(kBlack)) pixels.emplace(x, y);
            }
        }
        return pixels;
    }
    // The face's ink of `text` with its cell's corner at (left, top), on the raster.
    PixelSet Ink(const std::string& text, int left, int top) const {
        PixelSet pixels;
        face_->Ink(text, [&](PlotFace::Point point) {
            const int x = left + point.x;
            const int y = top + point.y;
            if (x >= 0 && x < Raster::kWidth && y >= 0 && y < Raster::kHeight) pixels.emplace(x, y);
        });
        return pixels;
    }

    std::unique_ptr<PlotFace> face_ = PlotFace::Open(kPlotFontFile);
    FaceText* text_ = face_ ? new FaceText(*face_) : nullptr;
    Raster raster_{std::unique_ptr<RasterText>(text_)};
};

// A label, kept as ink, and a caption too wide to keep, drawn each time:
// both paint the face's ink on a white cell, clipped at the raster's edges.
TEST_F(FaceTextTest, TextOutPaintsTheFacesInkOnAWhiteCell) {
    const std::string caption(60, 'W');
    const struct {
        std::string text;
        int left;
        int top;
    } cases[] = {{"-0,0005", 100, 50}, {"Te", -3, 0}, {caption, 600, 805}, {caption, 100, 300}};
    for (const auto& c : cases) {
        raster_.Clear();
        raster_.SetPenColour(kBlack);
        for (int y = 0; y < Raster::kHeight; y += 7) {  // a ground the cell paints over
            raster_.MoveTo(0, y);
            raster_.LineTo(Raster::kWidth, y);
        }
        const PixelSet ground = Black();
        raster_.TextOut(c.left, c.top, c.text);
        const int width = face_->Width(c.text);
        EXPECT_EQ(raster_.CurrentPosition(), (CanvasPoint{c.left + width, c.top})) << c.text;
        PixelSet expected = Ink(c.text, c.left, c.top);
        for (const auto& [x, y] : ground) {
            const bool in_cell =
                x >= c.left && x < c.left + width && y >= c.top && y < c.top + face_->Height();
            if (!in_cell) expected.emplace(x, y);
        }
        EXPECT_EQ(Black(), expected) << c.text;
    }
    EXPECT_FALSE(text_->MetUncovered());
}

// A character the face lacks is one a fallback face would draw: the
// raster's picture is then not the window's, and the text says so.
TEST_F(FaceTextTest, TellsOfATextTheFaceDoesNotCover) {
    raster_.TextOut(10, 10, "f(x) = 3·sin x");
    EXPECT_EQ(raster_.TextWidth("Zeit – t"), face_->Width("Zeit – t"));
    EXPECT_FALSE(text_->MetUncovered());
    raster_.TextOut(10, 30, "Zeit in 時間");
    EXPECT_TRUE(text_->MetUncovered());
}

TEST(PlotFace, NoneWithoutItsFile) { EXPECT_EQ(PlotFace::Open("/nonexistent/face.ttf"), nullptr); }

}  // namespace
}  // namespace kurvolat
