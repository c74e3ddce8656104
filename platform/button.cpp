/*
 * Widens a push button to fit its caption and passes clicks, including those made from Return and
 * Enter, to one stored handler.
 */
#include "platform/button.h"

#include <QKeyEvent>

#include <algorithm>

#include "platform/qt_string.h"

namespace kurvolat {

namespace {
// Room the button's frame and padding take beside its caption.
constexpr int kCaptionPadding = 8;
}  // namespace

Button::Button(QWidget* parent, int left, int top, int width, int height, std::string_view caption)
    : QPushButton(ToQString(caption), parent) {
    const int needed = fontMetrics().horizontalAdvance(text()) + kCaptionPadding;
    setGeometry(left, top, std::max(width, needed), height);
    // The handler is read at click time, so SetOnClick may set or replace it after construction.
    connect(this, &QPushButton::clicked, this, [this] { on_click_(); });
}

void Button::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter carries KeypadModifier, so that bit is masked out.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace kurvolat
