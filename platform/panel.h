#pragma once

#include <QColor>
#include <QLabel>

#include <string>
#include <string_view>

#include "platform/event_handler.h"

class QMouseEvent;

namespace kurvolat {

// A panel used as a key: raised bevel, centred caption, its own colour; a
// mouse click (press and release inside it with the left button) runs its
// handler, and so does Click, for a key pressed from the keyboard. The hint
// is its tooltip.
class Panel : public QLabel {
public:
    Panel(QWidget* parent, int left, int top, int width, int height, std::string_view caption,
          const QColor& color);

    std::string Caption() const;
    QColor Color() const;
    void SetOnClick(EventHandler handler) { on_click_ = std::move(handler); }
    // Runs the click handler, as a mouse click does.
    void Click() const { on_click_(); }
    std::string Hint() const;
    void SetHint(std::string_view hint);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    EventHandler on_click_;
    bool pressed_ = false;
};

}  // namespace kurvolat
