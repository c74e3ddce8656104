/*
 * Puts undo and redo on a window as two actions whose triggers call the user's work through
 * RunGuarded.
 */
#include "platform/undo_actions.h"

#include <QAction>
#include <QWidget>

#include "help/command_action.h"
#include "platform/application.h"

namespace kurvolat {

void AddUndoActions(QWidget& window, Application& application) {
    Work& work = application.TheWork();
    QAction* undo = NewCommandAction(Command::kUndo, &window);
    QAction* redo = NewCommandAction(Command::kRedo, &window);
    window.addAction(undo);
    window.addAction(redo);
    // The window is the connection's context, so the connection ends with it; application and work
    // are captured by reference and must outlive that.
    QObject::connect(undo, &QAction::triggered, &window,
                     [&application, &work] { application.RunGuarded([&work] { work.Undo(); }); });
    QObject::connect(redo, &QAction::triggered, &window,
                     [&application, &work] { application.RunGuarded([&work] { work.Redo(); }); });
}

}  // namespace kurvolat
