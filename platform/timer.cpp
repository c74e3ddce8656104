/*
 * Runs a stored handler at each timeout of a QTimer; enabling a timer that already runs leaves it
 * alone, so the current wait isn't restarted.
 */
#include "platform/timer.h"

#include "numbers/errors.h"

namespace kurvolat {

Timer::Timer(QObject* owner) : QObject(owner) {
    timer_.setInterval(kDefaultInterval);
    connect(&timer_, &QTimer::timeout, this, [this] { on_timer_(); });
}

void Timer::SetEnabled(bool enabled) {
    if (!enabled) {
        timer_.stop();
        return;
    }
    if (timer_.isActive()) return;
    timer_.start();
    if (!timer_.isActive()) throw Error("Not enough timers available");
}

}  // namespace kurvolat
