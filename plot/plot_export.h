#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/picture_size.h"
#include "plot/picture_files.h"
#include "plot/plot_inputs.h"

class QMimeData;
class QPainter;
class QPrinter;

namespace kurvolat {

// The plot as a file, on the clipboard or on paper. PNG is the window's
// picture as it is; SVG, PDF and print are one pass with the present
// settings through the painter canvas onto a white page, and a pass that
// fails keeps what it drew and gets the failure line's text below the
// drawing area, as the window shows it.
class PlotExport {
public:
    static constexpr int kWidth = kPictureWidth;
    static constexpr int kHeight = kPictureHeight;
    // The band below the drawing area that holds the failure line.
    static constexpr int kFailureBandHeight = kBandHeight;
    static constexpr int kFailureLeft = 4;
    static constexpr int kFailureTop = kHeight + 2;

    PlotExport(const PlotInputs& inputs, PlotDescription description);

    // The format a file name asks for by its suffix, none for a suffix
    // that names none of them.
    static std::optional<PictureFormat> FormatOf(const QString& path) { return PictureFormatOf(path); }

    QByteArray Png(const QImage& picture) const;
    QByteArray Svg() const;
    QByteArray Pdf() const;
    // The pass onto the printer's page, centred and scaled to fit
    // (plot_print.cpp, with the windows: Qt Print Support).
    void Print(QPrinter& printer) const;
    // The PNG of `picture` and the SVG beside it as image/svg+xml; the
    // caller owns the result (the clipboard takes it over).
    QMimeData* ClipboardData(const QImage& picture) const;

    // Writes `picture` as PNG or the pass as SVG or PDF, as the suffix of
    // `path` says. Throws Error with the German message that names the file
    // and the reason when it cannot be written or its suffix names no type
    // written here; the file is then as before.
    void Save(const QString& path, const QImage& picture) const;
    // Writes the whole of `bytes` or nothing, with the picture's message; a
    // power cut just after may leave the old picture, which is drawn again.
    static void WriteFile(const QString& path, const QByteArray& bytes) { WritePictureFile(path, bytes); }

private:
    struct Pass;
    Pass RunPass() const;
    // The pass at picture coordinates, on white, with its failure line.
    static void Paint(QPainter& painter, const Pass& pass);
    // The pass centred on the painter's viewport and scaled to fit it.
    static void PaintOnPage(QPainter& painter, const Pass& pass);
    // A new pass onto the page of `painter`, which is begun.
    void PaintPassOnPage(QPainter& painter) const;
    // The program and version that made a picture, as the picture says.
    static QString Creator();

    const PlotInputs& inputs_;
    PlotDescription description_;
};

}  // namespace kurvolat
