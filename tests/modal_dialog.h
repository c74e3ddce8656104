#pragma once

// A modal dialog in a window test: the test acts on it while the code under
// test waits for it to close.

#include <QApplication>
#include <QTimer>

#include <functional>

namespace kurvolat {

// Runs `open`, which shows a modal `Dialog` and waits for it, and hands the
// dialog to `act` once it is up; `act` has to close it.
template <typename Dialog>
void WithModalDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& act) {
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        poll.stop();
        act(*dialog);
    });
    poll.start();
    open();
}

}  // namespace kurvolat
