#include "platform/label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/qt_string.h"

namespace kurvolat {
namespace {

// The characters before a join that are measured again with a new piece, so
// that kerning across the join is what Qt computes for the whole text.
constexpr qsizetype kJoinContext = 8;
// Beyond the parent's edge, so that a glyph cut off there is still whole.
constexpr qreal kVisibleSlack = 64;

// The last kJoinContext characters of a UTF-8 text, as a QString; a
// character cut in two at the front is dropped.
QString Tail(std::string_view text) {
    // A character takes at most four bytes.
    const std::size_t bytes = std::min<std::size_t>(text.size(), 4 * kJoinContext);
    std::string_view tail = text.substr(text.size() - bytes);
    while (!tail.empty() && (static_cast<unsigned char>(tail.front()) & 0xC0U) == 0x80U)
        tail.remove_prefix(1);
    const QString string = ToQString(tail);
    return string.right(kJoinContext);
}

// How far the last glyph of `text` reaches beyond its advance: Qt counts it
// in the width of a line. It depends on the last few characters only.
qreal EndOverhang(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::numeric_limits<int>::max());
    layout.endLayout();
    return line.naturalTextWidth() - QFontMetricsF(font).horizontalAdvance(text);
}

}  // namespace

Label::Label(QWidget* parent, int left, int top, std::string_view caption) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMargin(0);
    move(left, top);
    SetCaption(caption);
}

void Label::SetCaption(std::string_view caption) {
    caption_ = caption;
    advance_ = QFontMetricsF(font()).horizontalAdvance(ToQString(caption_));
    overhang_ = EndOverhang(Tail(caption_), font());
    beginning_reach_ = 0;
    ShowCaption();
}

void Label::AppendToCaption(std::string_view text) {
    if (text.empty()) return;
    const QFontMetricsF metrics(font());
    const QString tail = Tail(caption_);
    advance_ += metrics.horizontalAdvance(tail + ToQString(text)) - metrics.horizontalAdvance(tail);
    caption_ += text;
    overhang_ = EndOverhang(Tail(caption_), font());
    ShowCaption();
}

void Label::CopyCaption(const Label& other) {
    if (&other == this) return;
    if (font() != other.font()) {
        SetCaption(other.caption_);
        return;
    }
    caption_ = other.caption_;
    advance_ = other.advance_;
    overhang_ = other.overhang_;
    beginning_reach_ = 0;
    ShowCaption();
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) SetCaption(std::string(caption_));
}

qreal Label::VisibleWidth() const {
    if (parentWidget() == nullptr) return advance_;
    return std::max<qreal>(parentWidget()->width() - x(), 0) + kVisibleSlack;
}

void Label::ShowCaption() {
    const qreal visible = VisibleWidth();
    if (advance_ <= visible) {
        setText(ToQString(caption_));
        beginning_reach_ = 0;
        resize(sizeHint());
        return;
    }
    // A beginning already shown that reaches beyond the edge stays as it is
    // however much is appended.
    if (beginning_reach_ < visible) {
        const QFontMetricsF metrics(font());
        // Each character is at least a pixel wide; doubling finds a
        // beginning that reaches beyond the edge after a few measurements.
        std::size_t bytes = 64;
        QString beginning;
        for (;;) {
            bytes = std::min(bytes, caption_.size());
            std::string_view part = std::string_view(caption_).substr(0, bytes);
            // Not a character cut in two at the end.
            while (bytes < caption_.size() && !part.empty() &&
                   (static_cast<unsigned char>(caption_[bytes]) & 0xC0U) == 0x80U) {
                part.remove_suffix(1);
                --bytes;
            }
            beginning = ToQString(part);
            beginning_reach_ = metrics.horizontalAdvance(beginning);
            if (bytes == caption_.size() || beginning_reach_ >= visible) break;
            bytes *= 2;
        }
        setText(beginning);
    }
    // sizeHint() of the whole text: the width of its line rounded up, and the
    // height of a line, which the beginning shares.
    resize(static_cast<int>(std::ceil(advance_ + overhang_)), sizeHint().height());
}

}  // namespace kurvolat
