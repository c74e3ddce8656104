#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include "platform/canvas.h"

namespace kurvolat {

// The plot window's client area as an image the window shows. Starts white.
//
// Lines: a line from A to B takes one step per pixel along its major axis
// (the axis of the larger distance; x when both are equal), from A up to one
// step short of B. At each step it paints the pixel nearest to the true line
// on the minor axis; when the true line passes exactly halfway between two
// pixels, the one nearer to A's side is taken. This is the classic midpoint
// rule, and it does not depend on where the line is clipped: the part that
// crosses the image is computed exactly from the endpoints, however far away
// they lie, and costs at most one step per image column or row.
//
// Text needs a QGuiApplication, as every use of a QFont does.
class RasterCanvas final : public Canvas {
public:
    static constexpr int kWidth = 1014;
    static constexpr int kHeight = 814;

    explicit RasterCanvas(const QFont& font);

    // The window font (window_font.h), without anti-aliasing so text stays black on
    // white like the rest of the plot.
    static QFont WindowFont();

    const QImage& Image() const noexcept { return image_; }
    // Paints the whole image white; the current position stays.
    void Clear();
    void SetFont(const QFont& font);

    void SetPenColour(Colour colour) override;
    void MoveTo(std::int64_t x, std::int64_t y) override;
    void LineTo(std::int64_t x, std::int64_t y) override;
    void TextOut(std::int64_t x, std::int64_t y, std::string_view text) override;
    void SetPixel(std::int64_t x, std::int64_t y, Colour colour) override;
    std::int64_t TextWidth(std::string_view text) const override;
    CanvasPoint CurrentPosition() const override { return position_; }

private:
    void PaintLine(CanvasPoint from, CanvasPoint to);

    QImage image_;
    QFont font_;
    QFontMetrics metrics_;
    QRgb pen_;
    CanvasPoint position_;
};

}  // namespace kurvolat
