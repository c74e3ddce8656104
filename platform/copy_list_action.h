#pragma once

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

namespace kurvolat {

// "Liste kopieren": Ctrl+C anywhere in `window` and in the list's context
// menu puts the text of `list_text` onto the clipboard.
inline void AddCopyListAction(QWidget* window, QWidget* list, std::function<QString()> list_text) {
    auto* copy = new QAction(QStringLiteral("Liste kopieren"), window);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(copy, &QAction::triggered, window,
                     [text = std::move(list_text)] { QGuiApplication::clipboard()->setText(text()); });
    window->addAction(copy);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    list->addAction(copy);
}

}  // namespace kurvolat
