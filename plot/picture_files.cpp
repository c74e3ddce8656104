#include "plot/picture_files.h"

#include <QFileInfo>

#include "access/plot_reading.h"
#include "files/whole_file.h"

namespace kurvolat {

const char* const kPlotProgram = "Kurvolat " KURVOLAT_VERSION;

PlotDescription DescribePlot(const PlotInputs& inputs, std::string_view display_line,
                             std::string_view layout_name) {
    PlotDescription description;
    const bool table = inputs.TableChosen();
    description.title = table ? "Wertetabelle" : std::string(display_line);
    auto& fields = description.fields;
    fields.emplace_back("Software", kPlotProgram);
    fields.emplace_back("Title", description.title);
    if (table) {
        fields.emplace_back("Wertetabelle", TablePairs(inputs));
    }
    fields.emplace_back("x-Achse", inputs.XCaption());
    fields.emplace_back("y-Achse", inputs.YCaption());
    fields.emplace_back("x-Skala", inputs.XScaleText());
    fields.emplace_back("y-Skala", inputs.YScaleText());
    fields.emplace_back("Quadranten", layout_name);
    fields.emplace_back("Verbunden", inputs.JoinPoints() ? "ja" : "nein");
    return description;
}

std::optional<PictureFormat> PictureFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) return PictureFormat::kPng;
    if (suffix == QLatin1String("svg")) return PictureFormat::kSvg;
    if (suffix == QLatin1String("pdf")) return PictureFormat::kPdf;
    return std::nullopt;
}

void WritePictureFile(const QString& path, const QByteArray& bytes) {
    WriteWholeFile(path, bytes, kPictureNotSaved, LinkRule::kFollow, Lasting::kNewOrOld);
}

}  // namespace kurvolat
