/*
 * Breaks a string into words once, when the object is built, and keeps each word with its pixel
 * offset, so that drawing only walks the stored words and measures nothing again.
 */
#include "platform/plot_text.h"

#include <QPainter>

#include "platform/plot_words.h"
#include "platform/window_font.h"

namespace kurvolat {

PlotText::PlotText(const QFontMetrics& metrics, const QString& string) : ascent_(metrics.ascent()) {
    const QStringView text(string);
    const auto piece = [&text](qsizetype first, qsizetype end) { return text.mid(first, end - first); };
    width_ = LayOutPlotWords(
        text, metrics.horizontalAdvance(QLatin1Char(' ')),
        [&](qsizetype first, qsizetype end) {
            return metrics.horizontalAdvance(piece(first, end).toString());
        },
        [&](int offset, qsizetype first, qsizetype end) {
            // The piece is a view into the caller's string, so the word is copied to outlive it.
            words_.push_back({offset, piece(first, end).toString()});
        });
}

void PlotText::Draw(QPainter& painter, QPointF corner) const {
    // drawText takes the baseline, not the top edge, hence the ascent below the corner.
    const double baseline = corner.y() + ascent_;
    for (const Word& word : words_) {
        painter.drawText(QPointF(corner.x() + word.offset - kPlotGlyphShift, baseline), word.text);
    }
}

}  // namespace kurvolat
