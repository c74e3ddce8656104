/*
 * Builds a check box whose width is the larger of the requested width and its size hint.
 */
#include "platform/check_box.h"

#include <algorithm>

#include "platform/qt_string.h"

namespace kurvolat {

CheckBox::CheckBox(QWidget* parent, int left, int top, int width, int height, std::string_view caption)
    : QCheckBox(ToQString(caption), parent) {
    setGeometry(left, top, std::max(width, sizeHint().width()), height);
}

}  // namespace kurvolat
