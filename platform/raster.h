#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"
#include "platform/picture_size.h"

namespace kurvolat {

// A pixel of the raster: 0xffRRGGBB, as Qt's Format_RGB32 keeps it.
using RasterPixel = std::uint32_t;

inline constexpr RasterPixel RasterPixelOf(Colour colour) {
    return 0xff000000U | std::uint32_t{colour.red} << 16U | std::uint32_t{colour.green} << 8U | colour.blue;
}

// How a raster sets its text. The raster keeps what a text paints, so that a
// label drawn on every tick is set once.
class RasterText {
public:
    // A pixel a text paints besides its white cell, from the cell's top left corner.
    struct Ink {
        int x = 0;
        int y = 0;
        RasterPixel pixel = 0;
    };
    // A text as drawn wherever it stands: its width and what it paints
    // besides its white cell. Without a width it is measured every time, and
    // without ink it is drawn every time.
    struct Cell {
        std::optional<int> width;
        std::optional<std::vector<Ink>> ink;
    };

    virtual ~RasterText() = default;
    // The height of every text's cell.
    virtual int Height() const = 0;
    // The cell of `text` (UTF-8); ink only for a cell at most `widest` wide.
    virtual Cell CellOf(std::string_view text, int widest) const = 0;
    // The width of a text without a kept width.
    virtual int Width(std::string_view text) const = 0;
    // Paints a text without kept ink: its white cell, `width` wide, with its
    // top left corner at (left, top), and its glyphs, clipped to the raster.
    virtual void Paint(RasterPixel* pixels, int left, int top, int width, std::string_view text) const = 0;

protected:
    RasterText() = default;
    RasterText(const RasterText&) = default;
    RasterText& operator=(const RasterText&) = default;
};

// The plot's picture as pixels in memory of the raster's own. Starts white.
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
// Text is set by the RasterText it is given.
class Raster : public Canvas {
public:
    static constexpr int kWidth = kPictureWidth;
    static constexpr int kHeight = kPictureHeight;
    // Pixels from the start of one row to the start of the next.
    static constexpr std::ptrdiff_t kStride = kWidth;

    explicit Raster(std::unique_ptr<RasterText> text);
    ~Raster() override;
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    const RasterPixel* Pixels() const noexcept { return pixels_.get(); }
    RasterPixel* Pixels() noexcept { return pixels_.get(); }
    // Paints the whole raster white; the current position stays.
    void Clear();
    // Sets text from now on with `text`.
    void SetText(std::unique_ptr<RasterText> text);

    void SetPenColour(Colour colour) override;
    void MoveTo(std::int64_t x, std::int64_t y) override;
    void LineTo(std::int64_t x, std::int64_t y) override;
    void TextOut(std::int64_t x, std::int64_t y, std::string_view text) override;
    void SetPixel(std::int64_t x, std::int64_t y, Colour colour) override;
    std::int64_t TextWidth(std::string_view text) const override;
    CanvasPoint CurrentPosition() const override { return position_; }

    // Paints the cell from (left, top), `width` by `height`, white, as far
    // as it lies on `pixels`, a raster's.
    static void FillWhite(RasterPixel* pixels, int left, int top, int width, int height);

private:
    struct FreePixels {
        bool mapped;
        void operator()(RasterPixel* pixels) const;
    };
    using PixelMemory = std::unique_ptr<RasterPixel[], FreePixels>;
    static PixelMemory NewPixels();
    static constexpr std::size_t kMaxCells = 4096;
    static constexpr int kMaxCellWidth = 400;

    void PaintLine(CanvasPoint from, CanvasPoint to);
    const RasterText::Cell& CellOf(std::string_view text) const;

    PixelMemory pixels_;
    std::unique_ptr<RasterText> text_;
    RasterPixel pen_;
    CanvasPoint position_;
    // Drawing text is the costliest thing the canvas does, and a plot draws
    // the same labels on every tick.
    mutable std::unordered_map<std::string, RasterText::Cell> cells_;
};

}  // namespace kurvolat
