#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kurvolat {

// The plot's face (window_font.h) set without Qt Gui, straight from its file
// with FreeType and HarfBuzz, as Qt's FreeType engine sets it for the raster
// canvas's font: black and white glyphs hinted for a monochrome target,
// whole-pixel advances, the face's own kerning and ligatures, and the line
// metrics Qt reads from the face's tables. A text of the characters it
// covers is set pixel for pixel as Qt sets it; for any other character Qt
// would take a glyph from a fallback face, which only Qt's font matching
// finds, so such a text is not for this setter.
class PlotFace {
public:
    // A pixel the text paints, from the top left corner of its cell.
    struct Point {
        int x = 0;
        int y = 0;
    };

    // The face read from `file`; null when it cannot be read.
    static std::unique_ptr<PlotFace> Open(const char* file);
    ~PlotFace();
    PlotFace(const PlotFace&) = delete;
    PlotFace& operator=(const PlotFace&) = delete;

    // QFontMetrics's ascent and height of the face.
    int Ascent() const noexcept { return ascent_; }
    int Height() const noexcept { return height_; }

    // Whether every character of `text` (UTF-8) is set here as Qt sets it:
    // a printable character the face has, of the Latin, Greek or Cyrillic
    // script or of none, and not a combining mark. Valid UTF-8 only.
    bool Covers(std::string_view text) const;
    // The width of a covered text's cell (plot_words.h).
    int Width(std::string_view text) const;
    // Calls `paint` for each pixel the glyphs of a covered text paint.
    void Ink(std::string_view text, const std::function<void(Point)>& paint) const;

private:
    struct Glyph {
        int left = 0;
        int top = 0;
        int advance = 0;  // whole pixels, in 26.6
        std::vector<Point> pixels;
    };
    struct Placed {
        unsigned glyph = 0;
        int x = 0;  // 26.6, from the pen's start
        int y = 0;
    };
    struct Handles;

    explicit PlotFace(std::unique_ptr<Handles> handles);
    bool CoversCharacter(char32_t character) const;
    const Glyph& GlyphOf(unsigned index) const;
    int SpaceAdvance() const;
    // The glyphs of one word in place, and the pen's advance (26.6).
    int Shape(std::u32string_view word, std::vector<Placed>* placed) const;

    std::unique_ptr<Handles> handles_;
    int ascent_ = 0;
    int height_ = 0;
    mutable std::unordered_map<unsigned, Glyph> glyphs_;
};

}  // namespace kurvolat
