#pragma once

#include <QLabel>

#include <string>
#include <string_view>

namespace kurvolat {

// A one-line caption that sizes itself to its text in the window's font and
// shows the colour of what lies behind it. A text longer than its parent is
// cut off at the parent's edge.
//
// Only the part of a long caption that can be seen is laid out and painted,
// and the width of the whole is kept as the sum of what each piece added, so
// that a caption which grows piece by piece (the keypad's display line)
// costs what a piece adds, not what the caption holds. The width is the one
// Qt gives the whole text: shaping reaches across a join only as far as the
// few characters before it, which are measured again with each piece.
class Label : public QLabel {
public:
    Label(QWidget* parent, int left, int top, std::string_view caption);

    const std::string& Caption() const noexcept { return caption_; }
    void SetCaption(std::string_view caption);
    // The same as SetCaption(Caption() + text).
    void AppendToCaption(std::string_view text);
    // The same as SetCaption(other.Caption()), without measuring the caption
    // again when both labels have the same font.
    void CopyCaption(const Label& other);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Shows the caption: the whole of it when it fits where it can be seen,
    // otherwise a beginning that reaches beyond the parent's edge; and sizes
    // the label to the whole caption.
    void ShowCaption();
    // How far from the label's left edge its text can be seen, with room to
    // spare.
    qreal VisibleWidth() const;

    std::string caption_;
    qreal advance_ = 0;   // of the whole caption in the label's font
    qreal overhang_ = 0;  // of its last glyph beyond the advance
    // QLabel's text is a beginning of the caption that reaches this far;
    // 0 when it is not.
    qreal beginning_reach_ = 0;
};

}  // namespace kurvolat
