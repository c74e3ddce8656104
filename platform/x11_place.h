#pragma once

#include <QPoint>

#include <optional>

class QWidget;

namespace kurvolat {

// Where a top-level window's client area stands on the screen, asked of the
// X server itself. Qt knows a window's place only from what the window
// manager tells it, and weston's X window manager tells nothing when it
// places a window or the user drags one. None off X11, for a window without
// a native window, and while a window manager is still placing the window
// (its frame still at the screen's corner, where weston builds it).
std::optional<QPoint> X11ClientOrigin(const QWidget& window);

// Whether the program runs on an X server.
bool OnX11();

}  // namespace kurvolat
