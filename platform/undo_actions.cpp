#include "platform/undo_actions.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "platform/application.h"

namespace kurvolat {

void AddUndoActions(QWidget& window, Application& application) {
    Work& work = application.TheWork();
    auto* undo = new QAction(QStringLiteral("Rückgängig"), &window);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    auto* redo = new QAction(QStringLiteral("Wiederholen"), &window);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {undo, redo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }
    QObject::connect(undo, &QAction::triggered, &window,
                     [&application, &work] { application.RunGuarded([&work] { work.Undo(); }); });
    QObject::connect(redo, &QAction::triggered, &window,
                     [&application, &work] { application.RunGuarded([&work] { work.Redo(); }); });
}

}  // namespace kurvolat
