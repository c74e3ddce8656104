/*
 * Paints a borrowed image over a background colour. Setting or clearing it only swaps a pointer
 * and schedules a repaint, so the pixels are read later, in paintEvent.
 */
#include "platform/image_box.h"

#include <QPaintEvent>
#include <QPainter>

namespace kurvolat {

ImageBox::ImageBox(QWidget* parent, int left, int top, int width, int height, const QColor& color)
    : QWidget(parent), color_(color) {
    setGeometry(left, top, width, height);
    // paintEvent fills the whole exposed rectangle, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageBox::SetImage(const QImage& image) {
    image_ = &image;
    update();
}

void ImageBox::Clear() {
    image_ = nullptr;
    update();
}

const QImage& ImageBox::Image() const noexcept {
    // Static, so the returned reference outlives the call.
    static const QImage kNone;
    return image_ != nullptr ? *image_ : kNone;
}

void ImageBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), color_);
    if (image_ != nullptr && !image_->isNull()) painter.drawImage(QPoint(0, 0), *image_);
}

}  // namespace kurvolat
