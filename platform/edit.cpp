/*
 * Adapts Qt's line edit to standard strings, a fixed height and a settable background, and changes
 * how it treats undo keys and focus events.
 */
#include "platform/edit.h"

#include <QAccessible>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPalette>

#include <limits>

#include "platform/qt_string.h"

namespace kurvolat {

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    resize(width(), kDefaultHeight);
    // Qt's default of 32 767 characters would cut a longer caption opened
    // from a document, and saving it again would lose the rest.
    setMaxLength(std::numeric_limits<int>::max());
}

// The delegated constructor lifts the length limit before SetText runs, so a long initial text is
// not cut.
Edit::Edit(QWidget* parent, int left, int top, int width, std::string_view text) : Edit(parent) {
    setGeometry(left, top, width, kDefaultHeight);
    SetText(text);
}

std::string Edit::Text() const { return ToStdString(text()); }

void Edit::SetText(std::string_view text) { setText(ToQString(text)); }

void Edit::SetColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, color);
    setPalette(palette);
}

bool Edit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Y is tested separately because the platform's Redo keys need not include it.
        // Ignoring the override lets the key reach a shortcut, where QLineEdit would claim it.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
            event->ignore();
            return false;
        }
    }
    return QLineEdit::event(event);
}

void Edit::focusInEvent(QFocusEvent* event) {
    // A focus event that arrives while the box lacks the focus is not announced.
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    QLineEdit::focusInEvent(event);
}

}  // namespace kurvolat
