#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>

#include "platform/canvas.h"
#include "platform/picture_size.h"

class QPainter;

namespace kurvolat {

// The picture of a pass drawn with a QPainter, so that one pass can go onto
// any paint device: an SVG, a PDF page, a printer, a high-density screen.
// Coordinates are the raster's pixels, pixel (x, y) being the unit square
// from (x, y) to (x + 1, y + 1); the painter's transform maps them onto the
// device. Only the picture of kPictureWidth x kPictureHeight is painted, as on the raster.
//
// Lines stay lines, texts stay texts on a white rectangle, single pixels
// are unit squares (a line one pixel long and one pixel wide). A line is clipped exactly to the pixels the
// raster paints and then drawn along its true slope through the pixel rows the raster picks, so Qt's aliased
// 1-pixel pen, which paints in each column the row its centre falls in, paints those same pixels.
class PainterCanvas final : public Canvas {
public:
    static constexpr int kWidth = kPictureWidth;
    static constexpr int kHeight = kPictureHeight;

    // Draws with `painter`, which must stay active while the canvas is used.
    // Text widths come from `font` alone, so they are those of the raster
    // with the same font whatever the device.
    PainterCanvas(QPainter& painter, const QFont& font);

    void SetPenColour(Colour colour) override;
    void MoveTo(std::int64_t x, std::int64_t y) override;
    void LineTo(std::int64_t x, std::int64_t y) override;
    void TextOut(std::int64_t x, std::int64_t y, std::string_view text) override;
    void SetPixel(std::int64_t x, std::int64_t y, Colour colour) override;
    std::int64_t TextWidth(std::string_view text) const override;
    CanvasPoint CurrentPosition() const override { return position_; }

private:
    void PaintLine(CanvasPoint from, CanvasPoint to);

    QPainter& painter_;
    QFont font_;
    QFontMetrics metrics_;
    QColor pen_;
    CanvasPoint position_;
};

}  // namespace kurvolat
