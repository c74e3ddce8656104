#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QString>

#include "platform/raster.h"

namespace kurvolat {

// The plot window's client area: the raster with its text in a QFont, and a
// QImage over the raster's own pixels, without a copy, for the window to
// show. Text needs a QGuiApplication, as every use of a QFont does.
class RasterCanvas final : public Raster {
public:
    explicit RasterCanvas(const QFont& font);

    // The plot's face (window_font.h), without anti-aliasing so text stays
    // black on white like the rest of the plot.
    static QFont PlotFont();
    // Whether every character of `string` is printable and in the font of
    // `metrics`. A character from a fallback font is measured and drawn as
    // the fonts Qt has loaded so far have it, so only such a text is kept.
    static bool InFont(const QFontMetrics& metrics, const QString& string);

    // The raster's pixels as they are now; a copy that is to keep them must
    // be a deep one, since the raster paints on.
    const QImage& Image() const noexcept { return image_; }
    void SetFont(const QFont& font);

private:
    QImage image_;
};

}  // namespace kurvolat
