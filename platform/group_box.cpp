/*
 * Builds a captioned frame with exactly the given geometry; a long caption does not widen it.
 */
#include "platform/group_box.h"

#include "platform/qt_string.h"

namespace kurvolat {

GroupBox::GroupBox(QWidget* parent, int left, int top, int width, int height, std::string_view caption)
    : QGroupBox(ToQString(caption), parent) {
    setGeometry(left, top, width, height);
}

}  // namespace kurvolat
