#pragma once

#include <QKeySequence>
#include <QList>

#include "help/commands.h"

class QAction;
class QObject;

namespace kurvolat {

// The keys of `command` as Qt reads them.
QList<QKeySequence> KeysOf(Command command);

// An action for `command`: its text and keys from the list of commands, the
// keys working wherever the focus is in the window, and the command's id as
// its object name, by which the menu bar finds it.
QAction* NewCommandAction(Command command, QObject* parent);

}  // namespace kurvolat
