/*
 * Measures and draws text with a plot face, checking coverage first so that uncovered text yields
 * no ink.
 */
#include "platform/face_text.h"

#include <vector>

namespace kurvolat {

bool FaceText::Covers(std::string_view text) const {
    if (face_.Covers(text)) return true;
    // Nothing here clears this flag, and measuring alone can set it.
    met_uncovered_ = true;
    return false;
}

RasterText::Cell FaceText::CellOf(std::string_view text, int widest) const {
    Cell cell;
    if (!Covers(text)) return cell;
    cell.width = face_.Width(text);
    // A text wider than `widest` returns its width without ink, which spares collecting the
    // points.
    if (*cell.width > widest) return cell;
    // The glyphs are black and opaque; the cell's white is painted anyway.
    std::vector<Ink> ink;
    face_.Ink(text, [&ink](PlotFace::Point point) {
        ink.push_back({point.x, point.y, RasterPixelOf(kBlack)});
    });
    cell.ink = std::move(ink);
    return cell;
}

int FaceText::Width(std::string_view text) const { return Covers(text) ? face_.Width(text) : 0; }

void FaceText::Paint(RasterPixel* pixels, int left, int top, int width, std::string_view text) const {
    Raster::FillWhite(pixels, left, top, width, face_.Height());
    if (!Covers(text)) return;
    face_.Ink(text, [&](PlotFace::Point point) {
        const int x = left + point.x;
        const int y = top + point.y;
        // Clips each point, since `left` or `top` may put it off the raster: x = -1 in row 2 would
        // otherwise index 2 * kStride - 1, before that row.
        if (x >= 0 && x < Raster::kWidth && y >= 0 && y < Raster::kHeight) {
            pixels[y * Raster::kStride + x] = RasterPixelOf(kBlack);
        }
    });
}

}  // namespace kurvolat
