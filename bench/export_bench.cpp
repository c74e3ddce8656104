#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include <QStringList>
#include <QTemporaryDir>

#include "app/picture_export.h"
#include "bench/curve_inputs.h"
#include "document/document.h"
#include "document/document_file.h"
#include "plot/plot_export.h"
#include "tests/offscreen_gui.h"

namespace kurvolat {
namespace {

// f(x) = 3 sin x: the curve of the README's screenshot.
void BM_PassToSvg(benchmark::State& state) {
    // Text in the pictures needs the fonts of a QGuiApplication, so this comes first.
    EnsureGuiApplication();
    const ExpressionGrid grid = GridOf({"3", "*", "sin", "x"});
    // true chooses the function rather than the table of points.
    const CurveInputs inputs(grid, true);
    const PlotExport plot_export(inputs, DescribePlot(inputs, "f(x)=3*sin(x)", "4 Quadranten"));
    for (auto _ : state) benchmark::DoNotOptimize(plot_export.Svg());
}
BENCHMARK(BM_PassToSvg)->Unit(benchmark::kMillisecond);

void BM_PassToPdf(benchmark::State& state) {
    EnsureGuiApplication();
    const ExpressionGrid grid = GridOf({"3", "*", "sin", "x"});
    const CurveInputs inputs(grid, true);
    const PlotExport plot_export(inputs, DescribePlot(inputs, "f(x)=3*sin(x)", "4 Quadranten"));
    // Each iteration produces the whole document again from the same PlotExport.
    for (auto _ : state) benchmark::DoNotOptimize(plot_export.Pdf());
}
BENCHMARK(BM_PassToPdf)->Unit(benchmark::kMillisecond);

// kurvolat --export of a document whose captions hold 4 MB of text each,
// read, drawn and written as PNG, SVG and PDF: the whole run of the command
// but its start.
void BM_ExportFourMegabyteCaptions(benchmark::State& state) {
    EnsureGuiApplication();
    QTemporaryDir folder;
    Document document;
    document.layout = 3;
    for (std::string* caption : {&document.x_caption, &document.y_caption}) {
        while (caption->size() < (std::size_t{4} << 20)) *caption += "Zeit ab dem Start in Sekunden ";
    }
    const QString path = folder.filePath(QStringLiteral("lang.kurvolat"));
    DocumentFile::Save(path, document);
    const QStringList pictures = {folder.filePath(QStringLiteral("lang.png")),
                                  folder.filePath(QStringLiteral("lang.svg")),
                                  folder.filePath(QStringLiteral("lang.pdf"))};
    for (auto _ : state) {
        if (ExportPictures(path, pictures, ',') != 0) state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_ExportFourMegabyteCaptions)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kurvolat
