#include "plot/svg_generator.h"

#include <QPaintDevice>

#include <string>

#include "numbers/errors.h"
#include "platform/beside_program.h"

namespace kurvolat {

std::unique_ptr<QPaintDevice> NewSvgGenerator(QIODevice& output, const SvgPage& page) {
    SvgGeneratorEntry entry = nullptr;
    try {
        // A library gives its functions as void*.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
        entry = reinterpret_cast<SvgGeneratorEntry>(
            FunctionBesideProgram(KURVOLAT_SVG_MODULE, kSvgGeneratorEntry));
    } catch (const Error& error) {
        throw Error(std::string("Die SVG-Ausgabe lässt sich nicht laden: ") + error.what());
    }
    return std::unique_ptr<QPaintDevice>(entry(&output, &page));
}

}  // namespace kurvolat
