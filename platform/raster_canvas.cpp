#include "platform/raster_canvas.h"

#include <QPainter>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/plot_text.h"
#include "platform/qt_string.h"
#include "platform/window_font.h"

namespace kurvolat {
namespace {

// A raster's pixels as a QImage, without a copy.
QImage ImageOf(RasterPixel* pixels, int width, int height) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): QImage takes its pixels as bytes.
    return {reinterpret_cast<uchar*>(pixels), width, height,
            static_cast<qsizetype>(Raster::kStride * qsizetype{sizeof(RasterPixel)}), QImage::Format_RGB32};
}

// Text in a QFont, drawn by Qt's painter.
class QtText final : public RasterText {
public:
    explicit QtText(const QFont& font) : font_(font), metrics_(font_) {}

    int Height() const override { return metrics_.height(); }

    Cell CellOf(std::string_view text, int widest) const override {
        // A text with a character the font lacks is measured and drawn every time.
        const QString string = ToQString(text);
        Cell cell;
        if (RasterCanvas::InFont(metrics_, string)) {
            cell.width = PlotText(metrics_, string).Width();
            if (*cell.width <= widest) cell.ink = InkOf(*cell.width, string);
        }
        return cell;
    }

    int Width(std::string_view text) const override { return PlotText(metrics_, ToQString(text)).Width(); }

    void Paint(RasterPixel* pixels, int left, int top, int width, std::string_view text) const override {
        QImage image = ImageOf(pixels, Raster::kWidth, Raster::kHeight);
        PaintText(image, left, top, width, ToQString(text));
    }

private:
    std::optional<std::vector<Ink>> InkOf(int width, const QString& string) const;
    void PaintText(QImage& image, int left, int top, int width, const QString& string) const;

    QFont font_;
    QFontMetrics metrics_;
};

std::optional<std::vector<RasterText::Ink>> QtText::InkOf(int width, const QString& string) const {
    // The text is drawn into two pictures with a margin around its cell, one
    // black and one white. A pixel that comes out the same in both was
    // painted opaquely, and so is the same on any ground; a pixel that
    // differs outside the cell was blended with its ground, and ink on the
    // outermost ring may reach further: then the text is drawn every time.
    const int height = metrics_.height();
    const int margin = 2 * height;
    const QSize size(width + 2 * margin, height + 2 * margin);
    QImage on_black(size, QImage::Format_RGB32);
    QImage on_white(size, QImage::Format_RGB32);
    on_black.fill(RasterPixelOf(kBlack));
    on_white.fill(RasterPixelOf(kWhite));
    PaintText(on_black, margin, margin, width, string);
    PaintText(on_white, margin, margin, width, string);

    const QRect cell(margin, margin, width, height);
    std::vector<Ink> ink;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb black = on_black.pixel(x, y);
            const QRgb white = on_white.pixel(x, y);
            if (black == white) {
                if (!cell.contains(x, y) || white != RasterPixelOf(kWhite))
                    ink.push_back({x - margin, y - margin, white});
            } else if (black != RasterPixelOf(kBlack) || white != RasterPixelOf(kWhite)) {
                return std::nullopt;  // blended
            } else {
                continue;  // untouched
            }
            const bool on_ring = x == 0 || y == 0 || x == size.width() - 1 || y == size.height() - 1;
            if (on_ring) return std::nullopt;
        }
    }
    return ink;
}

void QtText::PaintText(QImage& image, int left, int top, int width, const QString& string) const {
    QPainter painter(&image);
    painter.fillRect(QRect(left, top, width, metrics_.height()), QColor(RasterPixelOf(kWhite)));
    painter.setFont(font_);
    painter.setPen(QColor(RasterPixelOf(kBlack)));
    PlotText(metrics_, string).Draw(painter, QPointF(left, top));
}

}  // namespace

RasterCanvas::RasterCanvas(const QFont& font)
    : Raster(std::make_unique<QtText>(font)), image_(ImageOf(Pixels(), kWidth, kHeight)) {}

QFont RasterCanvas::PlotFont() {
    QFont font(QString::fromLatin1(kPlotFontFamily));
    font.setPixelSize(kPlotFontPixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    // Full hinting gives whole-pixel advances, so that digits are 5 pixels
    // wide in any label, and glyphs that keep their shapes apart.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void RasterCanvas::SetFont(const QFont& font) { SetText(std::make_unique<QtText>(font)); }

bool RasterCanvas::InFont(const QFontMetrics& metrics, const QString& string) {
    const QList<uint> characters = string.toUcs4();
    return std::all_of(characters.begin(), characters.end(), [&metrics](uint character) {
        return QChar::isPrint(static_cast<char32_t>(character)) && metrics.inFontUcs4(character);
    });
}

}  // namespace kurvolat
