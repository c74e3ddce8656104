#pragma once

#include <QObject>
#include <QTimer>

#include "platform/event_handler.h"

namespace kurvolat {

// A timer that runs its handler every Interval milliseconds while it is
// enabled, on the user-interface thread. Ticks that fall due while a handler
// runs are merged, never queued.
class Timer : public QObject {
public:
    static constexpr int kDefaultInterval = 1000;

    explicit Timer(QObject* owner);

    bool Enabled() const { return timer_.isActive(); }
    // Throws Error "Not enough timers available" when the system gives none.
    void SetEnabled(bool enabled);
    int Interval() const { return timer_.interval(); }
    void SetOnTimer(EventHandler handler) { on_timer_ = std::move(handler); }

private:
    QTimer timer_;
    EventHandler on_timer_;
};

}  // namespace kurvolat
