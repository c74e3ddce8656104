#pragma once

#include <QLabel>

#include <string>
#include <string_view>

namespace kurvolat {

// A one-line caption that sizes itself to its text in the window's font and
// shows the colour of what lies behind it. A text longer than its parent is
// cut off at the parent's edge.
class Label : public QLabel {
public:
    Label(QWidget* parent, int left, int top, std::string_view caption);

    std::string Caption() const;
    void SetCaption(std::string_view caption);
};

}  // namespace kurvolat
