#pragma once

#include <functional>

namespace kurvolat {

class Application;

// A handler bound to a control's or a window's event. Only the application
// makes them, and running one never lets an exception out: an error that
// ends the handler goes to the application's error report, so nothing
// crosses Qt's event loop.
class EventHandler {
public:
    EventHandler() = default;

    // Runs the handler; false when an error ended it (the error has been
    // reported). An empty handler does nothing and counts as completed.
    bool operator()() const noexcept;
    explicit operator bool() const noexcept { return static_cast<bool>(body_); }

private:
    friend class Application;
    EventHandler(Application& application, std::function<void()> body)
        : application_(&application), body_(std::move(body)) {}

    Application* application_ = nullptr;
    std::function<void()> body_;
};

}  // namespace kurvolat
