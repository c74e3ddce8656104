/*
 * Caption, colour and hint live in the label's own text, palette and tooltip, while a left press
 * and its release are paired through pressed_ into one Click.
 */
#include "platform/panel.h"

#include <QMouseEvent>
#include <QPalette>

#include "platform/qt_string.h"

namespace kurvolat {

Panel::Panel(QWidget* parent, int left, int top, int width, int height, std::string_view caption,
             const QColor& color)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(ToQString(caption));
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    // A child widget fills itself with its Window colour only when this is set; otherwise the
    // parent's background shows through.
    setAutoFillBackground(true);
    setGeometry(left, top, width, height);
}

std::string Panel::Caption() const { return ToStdString(text()); }

QColor Panel::Color() const { return palette().color(QPalette::Window); }

std::string Panel::Hint() const { return ToStdString(toolTip()); }

void Panel::SetHint(std::string_view hint) { setToolTip(ToQString(hint)); }

void Panel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    event->accept();
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Dragging off and releasing outside gives no click.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // Runs last, with pressed_ already cleared, so the handler finds no press pending.
    if (click) Click();
}

}  // namespace kurvolat
