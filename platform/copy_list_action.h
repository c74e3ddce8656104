#pragma once

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

#include "help/command_action.h"

namespace kurvolat {

// "Liste kopieren": Ctrl+C anywhere in `window` and in the list's context
// menu puts the text of `list_text` onto the clipboard.
inline void AddCopyListAction(QWidget* window, QWidget* list, std::function<QString()> list_text) {
    QAction* copy = NewCommandAction(Command::kCopyList, window);
    QObject::connect(copy, &QAction::triggered, window,
                     [text = std::move(list_text)] { QGuiApplication::clipboard()->setText(text()); });
    window->addAction(copy);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    list->addAction(copy);
}

}  // namespace kurvolat
