/*
 * Fills the main window's menu bar from the table MainMenuBar(), reusing actions that already
 * exist in the windows. Two commands, generate and quit, get their actions here; the others are
 * looked up by their command id, which must be the action's object name. The windows therefore
 * have to be complete before the call.
 */
#include "mainwindow/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <stdexcept>
#include <string>

#include "help/command_action.h"
#include "help/commands.h"
#include "mainwindow/main_form.h"
#include "platform/qt_string.h"

namespace kurvolat {
namespace {

// Actions passed in more win over those of the windows. In a window three sources are searched,
// since an action can be added to a widget without being its child, and the reverse.
QAction* FindAction(const QString& id, const std::vector<const QWidget*>& windows,
                    const std::vector<QAction*>& more) {
    for (QAction* action : more) {
        if (action->objectName() == id) return action;
    }
    for (const QWidget* window : windows) {
        QList<QAction*> candidates = window->actions();
        candidates += window->findChildren<QAction*>();
        for (const QWidget* child : window->findChildren<QWidget*>()) candidates += child->actions();
        for (QAction* action : candidates) {
            if (action->objectName() == id) return action;
        }
    }
    return nullptr;
}

}  // namespace

void FillMainMenuBar(TForm1& form, const std::vector<const QWidget*>& windows,
                     const std::vector<QAction*>& more) {
    QMenuBar* bar = form.MenuBar();
    std::vector<QAction*> own = more;
    QAction* generate = NewCommandAction(Command::kGenerate, bar);
    // Goes through the button's click, so menu and button take the same path, and a disabled
    // button does nothing here either.
    QObject::connect(generate, &QAction::triggered, form.Button1, [&form] { form.Button1->click(); });
    QAction* quit = NewCommandAction(Command::kQuit, bar);
    QObject::connect(quit, &QAction::triggered, &form, [&form] { form.close(); });
    own.push_back(generate);
    own.push_back(quit);
    for (const MenuOfBar& listed : MainMenuBar()) {
        QMenu* menu = bar->addMenu(ToQString(listed.title));
        // A menu is a window of its own and would not take the window's font.
        menu->setFont(form.font());
        for (const std::vector<Command>& group : listed.groups) {
            // The menu is empty only before its first entries, so separators stand between groups
            // and not at the top.
            if (!menu->isEmpty()) menu->addSeparator();
            for (const Command command : group) {
                const CommandEntry& entry = EntryOf(command);
                QAction* action = FindAction(ToQString(entry.id), windows, own);
                // A listed command without an action stops the filling with an exception naming
                // its id, instead of leaving a gap in the menu.
                if (action == nullptr) throw std::logic_error("no action for " + std::string(entry.id));
                menu->addAction(action);
            }
        }
    }
}

}  // namespace kurvolat
