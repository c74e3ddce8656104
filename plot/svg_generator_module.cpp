// The library loaded at the first SVG picture: the one place that links Qt
// Svg. Its generator paints what the program's painter draws as SVG.

#include <QIODevice>
#include <QPaintDevice>
#include <QSvgGenerator>

#include <type_traits>

#include "plot/svg_generator.h"

extern "C" __attribute__((visibility("default"))) QPaintDevice* kurvolat_new_svg_generator(
    QIODevice* output, const kurvolat::SvgPage* page) {
    auto* generator = new QSvgGenerator;
    generator->setOutputDevice(output);
    generator->setSize(page->view_box.size());
    generator->setViewBox(page->view_box);
    // At 96 dots per inch its width in millimetres is that many CSS pixels.
    generator->setResolution(96);
    generator->setTitle(page->title);
    generator->setDescription(page->description);
    return generator;
}
static_assert(std::is_same_v<decltype(&kurvolat_new_svg_generator), kurvolat::SvgGeneratorEntry>);
