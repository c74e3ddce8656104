#pragma once

#include <cstdint>
#include <string_view>

namespace kurvolat {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};

// A pixel position: column from the left edge, row from the top edge, rows
// growing downwards. 64 bits wide so that a point mapped far outside the
// window keeps its exact place and a line towards it keeps its exact slope.
struct CanvasPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;

    friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

// The drawing surface of the plot window as the drawing code sees it: a pen
// with a current position, text in the window's font and single pixels. Any
// position is allowed; what lies outside the surface is simply not painted.
class Canvas {
public:
    virtual ~Canvas() = default;

    // The colour of the lines LineTo paints.
    virtual void SetPenColour(Colour colour) = 0;
    // Sets the current position without painting.
    virtual void MoveTo(std::int64_t x, std::int64_t y) = 0;
    // Paints the line from the current position up to, but not including,
    // (x, y), which then becomes the current position.
    virtual void LineTo(std::int64_t x, std::int64_t y) = 0;
    // Paints `text` (UTF-8) in the canvas font, black on an opaque white cell
    // whose top left corner is (x, y); the current position becomes
    // (x + TextWidth(text), y).
    virtual void TextOut(std::int64_t x, std::int64_t y, std::string_view text) = 0;
    // Paints the single pixel (x, y); the current position stays.
    virtual void SetPixel(std::int64_t x, std::int64_t y, Colour colour) = 0;

    // The width in pixels that TextOut advances for `text`.
    virtual std::int64_t TextWidth(std::string_view text) const = 0;
    virtual CanvasPoint CurrentPosition() const = 0;

protected:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    Canvas& operator=(const Canvas&) = default;
};

// Paints the pixel (x + dx, y + dy). A pixel beyond the 64-bit range lies off
// every canvas, so it is skipped rather than wrapped around.
inline void SetPixelNear(Canvas& canvas, std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy,
                         Colour colour) {
    std::int64_t column = 0;
    std::int64_t row = 0;
    if (__builtin_add_overflow(x, dx, &column) || __builtin_add_overflow(y, dy, &row)) return;
    canvas.SetPixel(column, row, colour);
}

}  // namespace kurvolat
