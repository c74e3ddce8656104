// Any bytes read as a document, under either decimal separator. A read
// either ends with a German reason (an Error, never anything else) or gives
// a document that is written and read again unchanged: its keys rebuild the
// same grid and display line, and its texts come back as they were.
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document/document_file.h"
#include "fuzz/fuzz_checks.h"
#include "tests/grid_invariants.h"

namespace {

using kurvolat::Document;
using kurvolat::DocumentFile;
using kurvolat::fuzz::Check;

bool Same(const Document& a, const Document& b) {
    return a.x == b.x && a.fx == b.fx && a.x_caption == b.x_caption && a.y_caption == b.y_caption &&
           a.x_scale == b.x_scale && a.y_scale == b.y_scale && a.layout == b.layout &&
           a.layout_text == b.layout_text && a.join_points == b.join_points &&
           a.function_source == b.function_source && a.handed_over == b.handed_over &&
           a.function.DisplayLine() == b.function.DisplayLine() &&
           a.function.Presses() == b.function.Presses() &&
           a.function.Grid().Tokens == b.function.Grid().Tokens;
}

void ReadUnder(const QByteArray& bytes, char separator) {
    Document document;
    try {
        document = DocumentFile::Read(bytes, separator);
    } catch (const kurvolat::Error& error) {
        // Every reason is a sentence of its own, unless a text it quotes
        // holds a NUL, where the C string of what() ends.
        const std::string_view reason = error.what();
        Check(!reason.empty() && (reason.back() == '.' || reason.back() == '!' || bytes.contains('\0')));
        return;
    }
    Check(document.layout >= -1 && document.layout < Document::kLayouts);
    Check(kurvolat::GridInvariantViolation(document.function.Grid()).empty());
    const Document again = DocumentFile::Read(DocumentFile::Write(document), separator);
    Check(Same(document, again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ReadUnder(bytes, ',');
    ReadUnder(bytes, '.');
    return 0;
}
