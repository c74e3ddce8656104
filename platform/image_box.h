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

    // Shows `image` with its top left corner at the area's top left corner.
    void SetImage(const QImage& image);
    // Back to the bare background.
    void Clear();
    const QImage& Image() const noexcept { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    QImage image_;
};

}  // namespace kurvolat
