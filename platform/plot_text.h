#pragma once

#include <QFontMetrics>
#include <QPointF>
#include <QString>

#include <vector>

class QPainter;

namespace kurvolat {

// A text of the plot as it is set on every canvas: word after word, each
// space as wide as the face's space plus kPlotWordGap, and the glyphs
// kPlotGlyphShift pixels left of the text's cell. Raster and painter set a
// text alike from this, so an SVG drawn back is the raster's picture.
class PlotText {
public:
    PlotText(const QFontMetrics& metrics, const QString& string);

    // The width of the text's cell, which TextOut advances by.
    int Width() const noexcept { return width_; }
    // Paints the glyphs with the painter's font and pen, the cell's top left
    // corner at `corner`; the cell itself is left alone.
    void Draw(QPainter& painter, QPointF corner) const;

private:
    struct Word {
        int offset = 0;
        QString text;
    };

    std::vector<Word> words_;
    int width_ = 0;
    int ascent_ = 0;
};

}  // namespace kurvolat
