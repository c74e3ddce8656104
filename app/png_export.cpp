/*
 * Draws a document once into a raster and writes the resulting PNG to each path, or gives up
 * before anything is written. The conditions are tested from cheap to costly: the paths, the face,
 * the document, and last the texts, whose coverage is known only after the pass. The helpers for
 * messages, layout name, pass and exit status depend on no particular canvas or file format, so
 * another way of drawing can use them.
 */
#include "app/png_export.h"

#include <QLatin1String>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>

#include "document/document_file.h"
#include "document/document_plot_inputs.h"
#include "files/whole_file.h"
#include "numbers/errors.h"
#include "platform/face_text.h"
#include "platform/plot_face.h"
#include "platform/png_encoder.h"
#include "platform/raster.h"
#include "platform/window_font.h"
#include "plot/graph.h"
#include "plot/pass_failure.h"
#include "plot/picture_files.h"

namespace kurvolat {
namespace {

// The resolution Qt gives an image on its offscreen platform, 96 dots per
// inch, which the export's PNG has always said.
constexpr int kDotsPerMetre = 3780;

}  // namespace

// Changes its own copy of the text: "a\rb" comes out as two lines, the second ended by the newline
// added here.
void PrintExportError(std::string text) {
    for (char& c : text) {
        if (c == '\r') c = '\n';
    }
    std::fputs((text + "\n").c_str(), stderr);
}

std::string LayoutName(const Document& document) {
    // The index is checked first because at() throws outside the table; an index out of range
    // falls back to the document's own text.
    return document.layout >= 0 && document.layout < Document::kLayouts
               ? std::string(Document::kLayoutNames.at(static_cast<std::size_t>(document.layout)))
               : document.layout_text;
}

std::string DrawExportPass(Canvas& canvas, const PlotInputs& inputs, char decimal_separator) {
    // A failure ends the pass but not the export: it becomes text, and the caller still goes on to
    // write the canvas.
    try {
        RedrawPass(canvas, inputs);
    } catch (const PassFailure& pass_failure) {
        return pass_failure.FailureLine(decimal_separator);
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

int WriteExportPictures(const QStringList& picture_paths, const std::string& failure,
                        const std::function<void(const QString&)>& write) {
    bool all_written = true;
    for (const QString& path : picture_paths) {
        try {
            write(path);
        } catch (const Error& error) {
            PrintExportError(error.what());
            all_written = false;
        }
    }
    if (!failure.empty()) PrintExportError(failure);
    // An unwritten picture outranks a failed pass: with both, both messages are printed and the
    // status is 2, not 1.
    if (!all_written) return 2;
    return failure.empty() ? 0 : 1;
}

std::optional<int> ExportPngsWithoutQtGui(const QString& document_path, const QStringList& picture_paths,
                                          char decimal_separator) {
    const auto png = [](const QString& path) {
        return path == QLatin1String("-") || PictureFormatOf(path) == PictureFormat::kPng;
    };
    if (!std::all_of(picture_paths.begin(), picture_paths.end(), png)) return std::nullopt;
    const std::unique_ptr<PlotFace> face = PlotFace::Open(kPlotFontFile);
    if (!face) return std::nullopt;
    // A document that cannot be read is said by the other way, in one place.
    std::optional<Document> document;
    try {
        document = DocumentFile::Open(document_path, decimal_separator);
    } catch (const Error&) {
        return std::nullopt;
    }
    const DocumentPlotInputs inputs(*document);
    auto text = std::make_unique<FaceText>(*face);
    // Taken before the move, which leaves `text` null; MetUncovered is asked through it after the
    // pass.
    const FaceText& set = *text;
    Raster raster(std::move(text));
    const std::string failure = DrawExportPass(raster, inputs, decimal_separator);
    // Must stay ahead of all output. A failure of this pass is dropped unsaid here, so the caller
    // can start over without a doubled message.
    if (set.MetUncovered()) return std::nullopt;

    const PlotDescription description =
        DescribePlot(inputs, document->function.DisplayLine(), LayoutName(*document));
    PngPixels pixels;
    pixels.pixels = raster.Pixels();
    pixels.width = Raster::kWidth;
    pixels.height = Raster::kHeight;
    pixels.stride = Raster::kStride;
    pixels.dots_per_metre_x = kDotsPerMetre;
    pixels.dots_per_metre_y = kDotsPerMetre;
    // Encoded once, so every path receives the same bytes.
    const QByteArray bytes = EncodePng(pixels, description.fields);
    return WriteExportPictures(picture_paths, failure, [&bytes](const QString& path) {
        if (path == QLatin1String("-")) {
            WriteStandardOutput(bytes, "Das Bild konnte nicht ausgegeben werden.");
        } else {
            WritePictureFile(path, bytes);
        }
    });
}

}  // namespace kurvolat
