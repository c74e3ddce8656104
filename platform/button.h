#pragma once

#include <QPushButton>

#include <string_view>

#include "platform/event_handler.h"

class QKeyEvent;

namespace kurvolat {

// A push button whose click runs its handler. It grows to the right when
// its caption needs more room than the width it was given. Return and
// Enter press it as Space does, as in a dialog.
class Button : public QPushButton {
public:
    Button(QWidget* parent, int left, int top, int width, int height, std::string_view caption);

    void SetOnClick(EventHandler handler) { on_click_ = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    EventHandler on_click_;
};

}  // namespace kurvolat
