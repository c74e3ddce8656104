#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/event_handler.h"

class QCloseEvent;
class QEvent;
class QTimer;

namespace kurvolat {

class Application;

// A window: caption, fixed dialog frame (close box, no minimise or
// maximise box, not resizable), screen position, client size, colour,
// opacity and the window font, with a creation and a close handler.
// Create windows with Application::CreateForm, which runs FormCreate.
class Form : public QWidget {
public:
    explicit Form(Application& application);
    ~Form() override;

    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Makes the window visible and brings it to the front, where it stood
    // when it was hidden. A window that would stand partly off the screen's
    // available area is moved into it; one larger than that area is first
    // given the chance to take less room.
    void Show();
    // Makes the window invisible; it keeps its controls and their contents.
    void Hide();
    bool Visible() const { return isVisible(); }
    std::string Caption() const { return windowTitle().toStdString(); }

    Application& App() const noexcept { return application_; }

protected:
    void SetCaption(std::string_view caption);
    void SetPosition(int left, int top);
    void SetClientSize(int width, int height);
    void SetColor(const QColor& color);
    // Opacity 0 (invisible) to 255 (opaque).
    void SetAlphaBlend(int value);

    // A handler that runs `method` on this window, its errors reported.
    template <typename F>
    EventHandler Handler(void (F::*method)()) {
        return MakeHandler([this, method] { (static_cast<F*>(this)->*method)(); });
    }

    // Run once by Application::CreateForm, after the window is built.
    virtual void FormCreate() {}
    // Run when the window is being closed; the main window's closing then
    // ends the program, any other window is hidden. An error in it keeps
    // the window open.
    virtual void FormClose() {}

    // Asked before the window is placed, with the room the screen's available
    // area leaves for the client area once the frame is taken off; a window
    // that can show its content smaller may shrink to fit it. By default a
    // window keeps its size.
    virtual void FitInto(QSize room);

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void setVisible(bool visible) override;

private:
    friend class Application;
    void KeepWithinScreen();
    // The room for the client area on the window's screen; none when the
    // window has no screen.
    std::optional<QSize> Room() const;
    EventHandler MakeHandler(std::function<void()> body);

    Application& application_;
    // What the frame added to the client size when the window was last fitted.
    QSize fitted_frame_;
    // A fit for a new frame is queued to run after the event that found it.
    bool refit_queued_ = false;
    // Where the window stood by Qt's account, and where the X server had its
    // client area, once the window manager had placed it after it was shown;
    // how far the client area moved since then is how far a window manager
    // moved the window without telling Qt.
    QPoint shown_at_;
    std::optional<QPoint> landed_at_;
    // Asks the X server where the window stands until two answers agree.
    QTimer* landing_probe_;
    std::optional<QPoint> last_answer_;
    int answers_left_ = 0;
    void ProbeLanding();
};

// Has Escape and Ctrl+W close `window` as its close box does, wherever the
// focus is in it: without a window manager there is no close box, and a
// screen reader's user never reaches one.
void AddCloseKeys(QWidget& window);

}  // namespace kurvolat
