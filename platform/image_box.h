#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QPaintEvent;

namespace kurvolat {

// An area that shows a picture on its background colour. Without a picture,
// or where the picture does not reach, it shows only the colour.
class ImageBox : public QWidget {
public:
    ImageBox(QWidget* parent, int left, int top, int width, int height, const QColor& color);

    // Shows `image` with its top left corner at the area's top left corner,
    // at the image's device pixel ratio. The box paints straight from
    // `image` and keeps no copy, so the owner can draw on into it without
    // Qt copying the pixels; the owner keeps it alive until Clear or another
    // SetImage, and calls SetImage again after drawing to have it repainted.
    void SetImage(const QImage& image);
    // Back to the bare background.
    void Clear();
    // The image shown; a null image when there is none.
    const QImage& Image() const noexcept;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    const QImage* image_ = nullptr;
};

}  // namespace kurvolat
