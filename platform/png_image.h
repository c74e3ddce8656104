#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/png_encoder.h"

namespace kurvolat {

// EncodePng of a QImage: the window's picture is read as it is, other
// formats are converted first.
inline QByteArray EncodePng(const QImage& picture,
                            const std::vector<std::pair<std::string, std::string>>& texts) {
    const bool as_is = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
    const QImage image = as_is ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    PngPixels pixels;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): QImage gives its rows as bytes.
    pixels.pixels = reinterpret_cast<const std::uint32_t*>(image.constBits());
    pixels.width = image.width();
    pixels.height = image.height();
    pixels.stride = image.bytesPerLine() / qsizetype{sizeof(std::uint32_t)};
    pixels.dots_per_metre_x = picture.dotsPerMeterX();
    pixels.dots_per_metre_y = picture.dotsPerMeterY();
    return EncodePng(pixels, texts);
}

}  // namespace kurvolat
