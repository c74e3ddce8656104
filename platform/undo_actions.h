#pragma once

class QWidget;

namespace kurvolat {

class Application;

// "Rückgängig" (Ctrl+Z) and "Wiederholen" (Ctrl+Shift+Z, Ctrl+Y) on the
// user's work, as actions of `window` that work wherever its focus is.
void AddUndoActions(QWidget& window, Application& application);

}  // namespace kurvolat
