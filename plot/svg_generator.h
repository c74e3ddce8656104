#pragma once

// The SVG pictures' painter device. Qt Svg is linked only by the library
// that makes it (svg_generator_module.cpp), loaded at the first SVG picture,
// so that the program file, and with it `--export` of a PNG or a PDF, links
// none of it.

#include <QRect>
#include <QString>

#include <memory>

class QIODevice;
class QPaintDevice;

namespace kurvolat {

// What an SVG picture says of itself and how large it is, in CSS pixels.
struct SvgPage {
    QRect view_box;
    QString title;
    QString description;
};

// The name of the library's one function, which makes the device; the
// caller owns it, and it writes into `output` until it goes.
inline constexpr char kSvgGeneratorEntry[] = "kurvolat_new_svg_generator";
using SvgGeneratorEntry = QPaintDevice* (*)(QIODevice* output, const SvgPage* page);

// A device that paints the SVG picture `page` into `output`. Throws Error
// with the German message when the library that writes SVG cannot be loaded.
std::unique_ptr<QPaintDevice> NewSvgGenerator(QIODevice& output, const SvgPage& page);

}  // namespace kurvolat
