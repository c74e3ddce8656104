#include "plot/plot_export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <memory>

#include "files/whole_file.h"
#include "numbers/errors.h"
#include "platform/painter_canvas.h"
#include "platform/png_image.h"
#include "platform/qt_string.h"
#include "platform/raster_canvas.h"
#include "platform/window_font.h"
#include "plot/graph.h"
#include "plot/pass_failure.h"
#include "plot/pass_recording.h"
#include "plot/svg_generator.h"
#include "regression/fit_curve.h"

namespace kurvolat {
namespace {

// The failure line as far as it can reach across the picture: a thousand
// characters of the controls' face, none narrower than a pixel, run past
// its right edge, so a line of megabytes is not set whole to be cut there.
QString FailureReach(QString line) {
    constexpr qsizetype kReach = 1000;
    if (line.size() <= kReach) return line;
    line.truncate(line.at(kReach - 1).isHighSurrogate() ? kReach - 1 : kReach);
    return line;
}

}  // namespace

// The outcome of one run: the calls made until it ended, and the failure text. The painting code
// takes an empty text as a complete pass.
struct PlotExport::Pass {
    // Measured in the same font that Paint gives its canvas, so positions derived from text widths
    // fit the text drawn later.
    PassRecording recording{RasterCanvas::PlotFont()};
    // The failure line's text, or else the fitted curve's; the band below
    // the drawing area holds it.
    std::string failure;
};

// The description is fixed here, but each pass reads the inputs anew. An export kept across a
// change of settings would join an old description to a new picture.
PlotExport::PlotExport(const PlotInputs& inputs, PlotDescription description)
    : inputs_(inputs), description_(std::move(description)) {}

PlotExport::Pass PlotExport::RunPass() const {
    Pass pass;
    try {
        RedrawPass(pass.recording, inputs_);
        // Without a failure the band names the fitted curve, as in the window.
        pass.failure = FitBandText(inputs_);
    } catch (const PassFailure& failure) {
        // The same words as the window's failure line.
        pass.failure = failure.FailureLine(inputs_.DecimalSeparator());
    } catch (const Error& error) {
        pass.failure = error.what();
    }
    return pass;
}

void PlotExport::Paint(QPainter& painter, const Pass& pass) {
    const int height = kHeight + (pass.failure.empty() ? 0 : kFailureBandHeight);
    painter.fillRect(QRect(0, 0, kWidth, height), Qt::white);
    painter.save();
    painter.setClipRect(QRect(0, 0, kWidth, kHeight), Qt::IntersectClip);
    PainterCanvas canvas(painter, RasterCanvas::PlotFont());
    pass.recording.PlayOnto(canvas);
    painter.restore();
    if (!pass.failure.empty()) {
        // The window's failure line is a control, in the controls' face.
        QFont font(QString::fromLatin1(kWindowFontFamily));
        font.setPixelSize(kWindowFontPixelSize);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(kFailureLeft, kFailureTop + QFontMetrics(font).ascent()),
                         FailureReach(ToQString(pass.failure)));
    }
}

void PlotExport::PaintOnPage(QPainter& painter, const Pass& pass) {
    const QRect page = painter.viewport();
    const double height = kHeight + (pass.failure.empty() ? 0 : kFailureBandHeight);
    // The smaller ratio makes the whole picture fit. For a viewport of 2028 by 1221 and a complete
    // pass the ratios are 2 and 1.5, so the scale is 1.5, the picture is 1521 wide and each side
    // keeps 253.5.
    const double scale = std::min(page.width() / double{kWidth}, page.height() / height);
    // The offsets are in page units, so the translation has to come before the scaling, which
    // would otherwise multiply them.
    painter.translate((page.width() - kWidth * scale) / 2, (page.height() - height * scale) / 2);
    painter.scale(scale, scale);
    Paint(painter, pass);
}

QByteArray PlotExport::Png(const QImage& picture) const { return EncodePng(picture, description_.fields); }

QByteArray PlotExport::Svg() const {
    const Pass pass = RunPass();
    const int height = kHeight + (pass.failure.empty() ? 0 : kFailureBandHeight);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const std::unique_ptr<QPaintDevice> generator = NewSvgGenerator(
        buffer, SvgPage{QRect(0, 0, kWidth, height), ToQString(description_.title), Creator()});
    QPainter painter(generator.get());
    Paint(painter, pass);
    painter.end();
    return bytes;
}

QByteArray PlotExport::Pdf() const {
    const Pass pass = RunPass();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    writer.setTitle(ToQString(description_.title));
    writer.setCreator(Creator());
    QPainter painter(&writer);
    PaintOnPage(painter, pass);
    painter.end();
    return bytes;
}

QString PlotExport::Creator() { return QString::fromUtf8(kPlotProgram); }

void PlotExport::PaintPassOnPage(QPainter& painter) const { PaintOnPage(painter, RunPass()); }

QMimeData* PlotExport::ClipboardData(const QImage& picture) const {
    auto* data = new QMimeData;
    // A deep copy: the picture the clipboard keeps is not painted over by the next tick.
    data->setImageData(picture.copy());
    data->setData(QStringLiteral("image/png"), Png(picture));
    data->setData(QStringLiteral("image/svg+xml"), Svg());
    return data;
}

void PlotExport::Save(const QString& path, const QImage& picture) const {
    const std::optional<PictureFormat> format = FormatOf(path);
    if (!format) {
        const QString suffix = QFileInfo(path).suffix();
        throw Error(FileFailureText(
            kPictureNotSaved, path,
            (suffix.isEmpty() ? QStringLiteral("Der Name hat keine Endung")
                              : QStringLiteral("Die Endung „.%1“ kennt Kurvolat nicht").arg(suffix)) +
                QStringLiteral("; es schreibt .png, .svg und .pdf.")));
    }
    switch (*format) {
        case PictureFormat::kPng: WriteFile(path, Png(picture)); break;
        case PictureFormat::kSvg: WriteFile(path, Svg()); break;
        case PictureFormat::kPdf: WriteFile(path, Pdf()); break;
    }
}

}  // namespace kurvolat
