#include "help/command_action.h"

#include <QAction>
#include <QString>

#include <string>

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
    auto* action =
        new QAction(QString::fromUtf8(entry.text.data(), static_cast<qsizetype>(entry.text.size())), parent);
    action->setObjectName(QString::fromLatin1(entry.id.data(), static_cast<qsizetype>(entry.id.size())));
    action->setShortcuts(KeysOf(command));
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

}  // namespace kurvolat
