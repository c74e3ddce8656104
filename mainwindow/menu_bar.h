#pragma once

#include <vector>

class QAction;
class QWidget;

namespace kurvolat {

class TForm1;

// Fills the main window's menu bar in the order of MainMenuBar(). Each entry
// is the action a window already has for its command, found by the
// command's id among the actions of `windows` (the first that has one) and
// their children, so the menu bar, the context menus and the keys share one
// object; `more` are actions no window holds (the help). "Diagramm
// generieren" and "Beenden", which only the menu bar offers, are made here.
// Throws std::logic_error when a command of the menus has no action.
void FillMainMenuBar(TForm1& form, const std::vector<const QWidget*>& windows,
                     const std::vector<QAction*>& more);

}  // namespace kurvolat
