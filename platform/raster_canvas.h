#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"
#include "platform/picture_size.h"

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
    static constexpr int kWidth = kPictureWidth;
    static constexpr int kHeight = kPictureHeight;

    explicit RasterCanvas(const QFont& font);

    // The plot's face (window_font.h), without anti-aliasing so text stays
    // black on white like the rest of the plot.
    static QFont PlotFont();
    // Whether every character of `string` is printable and in the font of
    // `metrics`. A character from a fallback font is measured and drawn as
    // the fonts Qt has loaded so far have it, so only such a text is kept.
    static bool InFont(const QFontMetrics& metrics, const QString& string);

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
    // A pixel a text paints, relative to its cell's top left corner.
    struct Ink {
        int x = 0;
        int y = 0;
        QRgb rgb = 0;
    };
    // A text as drawn wherever it stands: its width and what it paints
    // besides its white cell. Without a width it is measured every time, and
    // without ink it is drawn every time.
    struct TextCell {
        std::optional<int> width;
        std::optional<std::vector<Ink>> ink;
    };
    static constexpr std::size_t kMaxCells = 4096;
    static constexpr int kMaxCellWidth = 400;

    void PaintLine(CanvasPoint from, CanvasPoint to);
    const TextCell& CellOf(std::string_view text) const;
    std::optional<std::vector<Ink>> InkOf(int width, const QString& string) const;
    void PaintText(QImage& image, int left, int top, int width, const QString& string) const;
    void FillWhite(int left, int top, int width, int height);

    QImage image_;
    QFont font_;
    QFontMetrics metrics_;
    QRgb pen_;
    CanvasPoint position_;
    // Drawing text is the costliest thing the canvas does, and a plot draws
    // the same labels on every tick.
    mutable std::unordered_map<std::string, TextCell> cells_;
};

}  // namespace kurvolat
