#include "platform/combo_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPalette>
#include <QPoint>

#include <limits>
#include <optional>

#include "platform/edit.h"
#include "platform/qt_string.h"
#include "platform/x11_place.h"

namespace kurvolat {

ComboBox::ComboBox(QWidget* parent, int left, int top, int width, const std::vector<std::string>& items)
    : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Completion is ours: Qt's completer would not deselect the item.
    setCompleter(nullptr);
    for (const std::string& item : items) addItem(ToQString(item));
    setGeometry(left, top, width, Edit::kDefaultHeight);
    // As in the edit boxes: a longer text from a document stays whole.
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { TextTyped(text); });
}

std::string ComboBox::Text() const { return ToStdString(currentText()); }

void ComboBox::SetColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, color);
    setPalette(palette);
}

void ComboBox::showPopup() {
    QComboBox::showPopup();
    // Qt places the list by where it believes the window stands. Weston's X
    // window manager never tells it where it put the window, so the list is
    // moved by how far the X server has the window elsewhere.
    const std::optional<QPoint> origin = X11ClientOrigin(*window());
    if (!origin) return;
    const QPoint offset = *origin - window()->mapToGlobal(QPoint(0, 0));
    if (offset.isNull()) return;
    QWidget* list = view()->window();
    list->move(list->pos() + offset);
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    // Deleting never completes: the text keeps what is left, with no item.
    const bool backspace = event->key() == Qt::Key_Backspace;
    deleting_ = backspace || event->key() == Qt::Key_Delete || event->matches(QKeySequence::Cut);
    QComboBox::keyPressEvent(event);
    deleting_ = false;
    // The backspace key deselects even where it deletes nothing.
    if (backspace) Deselect(lineEdit()->text());
}

void ComboBox::TextTyped(const QString& text) {
    if (!deleting_ && !text.isEmpty()) {
        for (int i = 0; i < count(); ++i) {
            const QString item = itemText(i);
            if (item.startsWith(text, Qt::CaseInsensitive)) {
                setCurrentIndex(i);
                lineEdit()->setText(item);
                lineEdit()->setSelection(static_cast<int>(text.size()),
                                         static_cast<int>(item.size() - text.size()));
                return;
            }
        }
    }
    Deselect(text);
}

void ComboBox::Deselect(const QString& text) {
    const int cursor = lineEdit()->cursorPosition();
    setCurrentIndex(-1);
    if (lineEdit()->text() != text) lineEdit()->setText(text);
    lineEdit()->setCursorPosition(cursor);
}

}  // namespace kurvolat
