#pragma once

#include <string>
#include <vector>

namespace kurvolat {

// The two faces of a picture drawn without a window (window_font.h), read
// straight from their files. Qt finds faces through fontconfig, which by
// itself first reads its whole configuration and the list of every face on
// the system: once the largest part of what `kurvolat --export` cost. The
// two files alone give the same pixels.

// Whether the two files are enough for a picture that shows `texts` (UTF-8):
// both files can be read, and every character of the texts is one that both
// faces have. Any other character is drawn from a fallback face, which only
// the system's configuration finds.
bool FaceFilesSuffice(const std::vector<std::string>& texts);

// Before the QGuiApplication exists: makes fontconfig know the two faces
// and no other, so that Qt reads nothing else. Returns false when it could
// not, and fontconfig then reads the system's configuration as usual.
bool ReadFacesFromFilesOnly();

}  // namespace kurvolat
