/*
 * Draws rings at the stored value pairs on a child widget covering the picture. The setters store
 * state and request a repaint; paintEvent runs each pair through the mapping anew, so a changed
 * mapping shows at the next paint without new places.
 */
#include "analysis/curve_marks.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <cstdint>

namespace kurvolat {
namespace {

constexpr int kRadius = 5;

}  // namespace

CurveMarks::CurveMarks(QWidget* picture, Mapping mapping) : QWidget(picture), mapping_(std::move(mapping)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(picture->rect());
    setAccessibleName(QStringLiteral("Markierungen der Kurvendiskussion"));
}

void CurveMarks::SetPlaces(std::vector<std::pair<double, double>> places) {
    places_ = std::move(places);
    update();
}

void CurveMarks::SetColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void CurveMarks::SetViewScale(double scale) {
    scale_ = scale;
    // A child widget does not follow its parent's size, so call this after the picture is resized
    // too.
    setGeometry(parentWidget()->rect());
    update();
}

void CurveMarks::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale_, scale_);
    painter.setPen(QPen(colour_, 2));
    // The picture's own pixels, of which the layer shows scale_ per pixel.
    const auto picture_width = static_cast<std::int64_t>(std::ceil(width() / scale_));
    // At scale 2, a layer 601 high spans 301 picture pixels, rounded up.
    const auto picture_height = static_cast<std::int64_t>(std::ceil(height() / scale_));
    for (const auto& [x, y] : places_) {
        const auto pixel = mapping_(x, y);
        // The margin keeps rings whose centre lies just outside; the bounds also come before the
        // narrowing to int.
        if (!pixel || pixel->first < -kRadius || pixel->first > picture_width + kRadius ||
            pixel->second < -kRadius || pixel->second > picture_height + kRadius) {
            continue;
        }
        painter.drawEllipse(QPoint(static_cast<int>(pixel->first), static_cast<int>(pixel->second)), kRadius,
                            kRadius);
    }
}

}  // namespace kurvolat
