#include "platform/label.h"

#include "platform/qt_string.h"

namespace kurvolat {

Label::Label(QWidget* parent, int left, int top, std::string_view caption) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMargin(0);
    move(left, top);
    SetCaption(caption);
}

std::string Label::Caption() const { return ToStdString(text()); }

void Label::SetCaption(std::string_view caption) {
    setText(ToQString(caption));
    resize(sizeHint());
}

}  // namespace kurvolat
