/*
 * Draws a document once and writes the result to every picture asked for. ExportPictures opens the
 * document, runs one export pass on a raster canvas and turns errors into an exit status.
 * Separately, the document's texts are collected beforehand to decide whether the plot's face
 * files are enough for them, so the document is opened once for each of the two steps.
 */
#include "app/picture_export.h"

#include <string>
#include <vector>

#include "app/png_export.h"
#include "document/document_file.h"
#include "document/document_plot_inputs.h"
#include "files/whole_file.h"
#include "numbers/errors.h"
#include "platform/plot_face_files.h"
#include "platform/raster_canvas.h"
#include "plot/plot_export.h"
#include "regression/fit_curve.h"

namespace kurvolat {
namespace {

// Every text of the document at `path` that a picture can show, as far as
// it can be read: the export says the reading's errors when it reads again.
std::vector<std::string> DocumentTexts(const QString& path, char decimal_separator) {
    try {
        const Document document = DocumentFile::Open(path, decimal_separator);
        std::vector<std::string> texts(document.x.begin(), document.x.end());
        texts.insert(texts.end(), document.fx.begin(), document.fx.end());
        for (const std::string* text : {&document.x_caption, &document.y_caption, &document.x_scale,
                                        &document.y_scale, &document.layout_text, &document.handed_over}) {
            texts.push_back(*text);
        }
        texts.push_back(document.function.DisplayLine());
        // This text is worked out from the plot inputs, not taken from a field of the document
        // like those above.
        texts.push_back(FitBandText(DocumentPlotInputs(document)));
        return texts;
    } catch (const Error&) {
        return {};
    }
}

}  // namespace

void ReadOnlyThePlotFacesWhereTheySuffice(const QString& document_path, char decimal_separator) {
    if (FaceFilesSuffice(DocumentTexts(document_path, decimal_separator))) ReadFacesFromFilesOnly();
}

int ExportPictures(const QString& document_path, const QStringList& picture_paths, char decimal_separator) {
    try {
        const Document document = DocumentFile::Open(document_path, decimal_separator);
        const DocumentPlotInputs inputs(document);
        // The window's raster, drawn once as its first tick draws it.
        RasterCanvas canvas(RasterCanvas::PlotFont());
        // A failure comes back as text and is handed on to WriteExportPictures, which also
        // supplies the status returned here; an Error caught below gives 2.
        const std::string failure = DrawExportPass(canvas, inputs, decimal_separator);
        const PlotExport plot_export(
            inputs, DescribePlot(inputs, document.function.DisplayLine(), LayoutName(document)));
        return WriteExportPictures(picture_paths, failure, [&](const QString& path) {
            // "-" always gets PNG, since it has no file ending to choose a format by.
            if (path == QLatin1String("-")) {
                WriteStandardOutput(plot_export.Png(canvas.Image()),
                                    "Das Bild konnte nicht ausgegeben werden.");
            } else {
                plot_export.Save(path, canvas.Image());
            }
        });
    } catch (const Error& error) {
        PrintExportError(error.what());
        return 2;
    }
}

}  // namespace kurvolat
