#pragma once

#include <QGroupBox>

#include <string_view>

namespace kurvolat {

// A captioned frame. The controls placed in it, those created at run time
// included, are its children: their positions count from its top left
// corner and it frees them when it goes.
class GroupBox : public QGroupBox {
public:
    GroupBox(QWidget* parent, int left, int top, int width, int height, std::string_view caption);
};

}  // namespace kurvolat
