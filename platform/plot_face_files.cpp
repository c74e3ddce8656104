#include "platform/plot_face_files.h"

#include <QFileInfo>
#include <QString>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/window_font.h"

namespace kurvolat {
namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// The characters both faces have (their character maps intersected), in
// blocks: Latin with Latin-1 and Extended-A, the Greek and Cyrillic letters,
// dashes, quotes, the ellipsis, the minus sign and the root.
constexpr Range kBothFaces[] = {
    {0x20, 0x7e},   {0xa0, 0x17f},    {0x384, 0x38a},   {0x38c, 0x38c},   {0x38e, 0x3a1},   {0x3a3, 0x3ce},
    {0x400, 0x45f}, {0x2013, 0x2015}, {0x2018, 0x201e}, {0x2026, 0x2026}, {0x2212, 0x2212}, {0x221a, 0x221a},
};

bool InBothFaces(char32_t character) {
    return std::any_of(std::begin(kBothFaces), std::end(kBothFaces), [character](Range range) {
        return range.first <= character && character <= range.last;
    });
}

}  // namespace

bool FaceFilesSuffice(const std::vector<std::string>& texts) {
    if (!QFileInfo(QString::fromLatin1(kPlotFontFile)).isReadable() ||
        !QFileInfo(QString::fromLatin1(kWindowFontFile)).isReadable()) {
        return false;
    }
    return std::all_of(texts.begin(), texts.end(), [](const std::string& text) {
        const QList<uint> characters = QString::fromStdString(text).toUcs4();
        return std::all_of(characters.begin(), characters.end(),
                           [](uint character) { return InBothFaces(static_cast<char32_t>(character)); });
    });
}

bool ReadFacesFromFilesOnly() {
    // A configuration of fontconfig's own with the two faces and nothing
    // else: no folders to list, no rules to read. Made the current one before
    // Qt starts, it is the one Qt finds.
    FcConfig* const config = FcConfigCreate();
    if (config == nullptr) return false;
    bool added = true;
    for (const char* file : {kPlotFontFile, kWindowFontFile}) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): FcChar8 is its char.
        added = added && FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file)) == FcTrue;
    }
    added = added && FcConfigSetCurrent(config) == FcTrue;
    // The current configuration holds a reference of its own.
    FcConfigDestroy(config);
    return added;
}

}  // namespace kurvolat
