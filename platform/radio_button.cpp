/*
 * Turns Qt's toggled signal into a click handler call.
 */
#include "platform/radio_button.h"

#include <algorithm>

#include "platform/qt_string.h"

namespace kurvolat {

RadioButton::RadioButton(QWidget* parent, int left, int top, int width, int height, std::string_view caption)
    : QRadioButton(ToQString(caption), parent) {
    setGeometry(left, top, std::max(width, sizeHint().width()), height);
    // toggled also fires for the button that loses its check, which must stay silent.
    connect(this, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) on_click_();
    });
}

}  // namespace kurvolat
