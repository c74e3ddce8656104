#pragma once

#include <string_view>

#include "platform/plot_face.h"
#include "platform/raster.h"

namespace kurvolat {

// A raster's text set by the plot's face without Qt Gui. A text with a
// character the face does not cover cannot be set as the window sets it: it
// is measured as no width and left out, and the raster's picture is then
// not the window's, which MetUncovered tells.
class FaceText final : public RasterText {
public:
    explicit FaceText(const PlotFace& face) : face_(face) {}

    bool MetUncovered() const noexcept { return met_uncovered_; }

    int Height() const override { return face_.Height(); }
    Cell CellOf(std::string_view text, int widest) const override;
    int Width(std::string_view text) const override;
    void Paint(RasterPixel* pixels, int left, int top, int width, std::string_view text) const override;

private:
    bool Covers(std::string_view text) const;

    const PlotFace& face_;
    mutable bool met_uncovered_ = false;
};

}  // namespace kurvolat
