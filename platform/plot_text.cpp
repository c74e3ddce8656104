/*
 * The constructor splits a text at its spaces and stores each word's offset, which Draw adds to
 * the corner.
 */
#include "platform/plot_text.h"

#include <QPainter>

#include "platform/window_font.h"

namespace kurvolat {

PlotText::PlotText(const QFontMetrics& metrics, const QString& string) : ascent_(metrics.ascent()) {
    const int space = metrics.horizontalAdvance(QLatin1Char(' ')) + kPlotWordGap;
    qsizetype at = 0;
    const qsizetype size = string.size();
    while (at < size) {
        if (string[at] == QLatin1Char(' ')) {
            // Repeated or trailing spaces widen the cell too, yet store no word.
            width_ += space;
            ++at;
            continue;
        }
        const qsizetype end = string.indexOf(QLatin1Char(' '), at);
        // With no further space, a length of -1 takes the rest.
        const QString word = string.mid(at, end < 0 ? -1 : end - at);
        words_.push_back({width_, word});
        width_ += metrics.horizontalAdvance(word);
        at += word.size();
    }
}

void PlotText::Draw(QPainter& painter, QPointF corner) const {
    // drawText takes the baseline, not the top.
    const double baseline = corner.y() + ascent_;
    for (const Word& word : words_) {
        painter.drawText(QPointF(corner.x() + word.offset - kPlotGlyphShift, baseline), word.text);
    }
}

}  // namespace kurvolat
