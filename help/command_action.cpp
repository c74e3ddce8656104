/*
 * Turns rows of the command list into Qt actions: KeysOf splits and parses a row's keys,
 * NewCommandAction sets text, object name and keys from the row, and AddCloseKeys hangs such an
 * action on a window.
 */
#include "help/command_action.h"

#include <QAction>
#include <QString>
#include <QWidget>

#include <string>

#include "platform/qt_string.h"

namespace kurvolat {

QList<QKeySequence> KeysOf(Command command) {
    QList<QKeySequence> keys;
    for (const std::string& key : KeyList(EntryOf(command).keys)) {
        keys.append(QKeySequence(QString::fromStdString(key), QKeySequence::PortableText));
    }
    return keys;
}

QAction* NewCommandAction(Command command, QObject* parent) {
    const CommandEntry& entry = EntryOf(command);
    auto* action = new QAction(ToQString(entry.text), parent);
    action->setObjectName(ToQString(entry.id));
    action->setShortcuts(KeysOf(command));
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

void AddCloseKeys(QWidget& window, Command command) {
    QAction* action = NewCommandAction(command, &window);
    QObject::connect(action, &QAction::triggered, &window, &QWidget::close);
    // Shortcuts answer only for a widget that holds the action; being its parent is not enough.
    window.addAction(action);
}

}  // namespace kurvolat
