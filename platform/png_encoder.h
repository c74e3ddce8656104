#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kurvolat {

// A picture's pixels for the encoder: 0xAARRGGBB (Qt's ARGB32, or RGB32
// whose alpha is always 0xff), row after row, `stride` pixels apart.
struct PngPixels {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    int dots_per_metre_x = 0;
    int dots_per_metre_y = 0;
};

// A picture as a PNG file with as few bits per pixel as its colours need:
// one for two colours (the plot is black on white), a palette for up to
// 256, true colour beyond, with an alpha channel where a pixel is not
// opaque. The pixels read back are exactly the picture's. `texts` (key and
// UTF-8 text) become text chunks in order; a key must be a PNG keyword.
// Written here rather than by QImageWriter, which loads every image format
// plugin first and only then writes the 32-bit picture as it is.
QByteArray EncodePng(const PngPixels& picture, const std::vector<std::pair<std::string, std::string>>& texts);

}  // namespace kurvolat
