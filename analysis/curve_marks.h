#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QPaintEvent;

namespace kurvolat {

// Small rings over a picture at the places a curve analysis found. The
// rings lie on a transparent layer above the picture: the picture's own
// pixels stay as they are, and switching the marks off shows them again.
class CurveMarks : public QWidget {
public:
    // The pixel of a value pair, or nothing where it has none.
    using Mapping = std::function<std::optional<std::pair<std::int64_t, std::int64_t>>(double, double)>;

    CurveMarks(QWidget* picture, Mapping mapping);

    void SetPlaces(std::vector<std::pair<double, double>> places);
    // The rings' colour, blue unless set.
    void SetColour(const QColor& colour);
    // The factor the picture is shown at; the layer takes the picture's size
    // and draws its rings at that scale.
    void SetViewScale(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Mapping mapping_;
    std::vector<std::pair<double, double>> places_;
    double scale_ = 1;
    QColor colour_{0, 110, 200};
};

}  // namespace kurvolat
