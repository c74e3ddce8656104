#pragma once

#include <QKeySequence>
#include <QList>

#include "help/commands.h"

class QAction;
class QObject;
class QWidget;

namespace kurvolat {

// The keys of `command` as Qt reads them.
QList<QKeySequence> KeysOf(Command command);

// An action for `command`: its text and keys from the list of commands, the
// keys working wherever the focus is in the window, and the command's id as
// its object name, by which the menu bar finds it.
QAction* NewCommandAction(Command command, QObject* parent);

// Has the keys of `command` (Escape and Ctrl+W) close `window` as its close
// box does, wherever the focus is in it: without a window manager there is no
// close box, and a screen reader's user never reaches one.
void AddCloseKeys(QWidget& window, Command command = Command::kCloseWindow);

}  // namespace kurvolat
