#pragma once

#include <QRadioButton>

#include <string_view>

#include "platform/event_handler.h"

namespace kurvolat {

// A radio button; the buttons of one parent exclude one another. Its click
// is raised only when it becomes checked, by mouse, keyboard or program,
// never for a click on the button that is already checked. Like a check
// box, it grows to fit its caption.
class RadioButton : public QRadioButton {
public:
    RadioButton(QWidget* parent, int left, int top, int width, int height, std::string_view caption);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
    void SetOnClick(EventHandler handler) { on_click_ = std::move(handler); }

private:
    EventHandler on_click_;
};

}  // namespace kurvolat
