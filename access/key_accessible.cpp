#include "access/key_accessible.h"

#include <QMetaObject>
#include <QPointer>

#include "platform/panel.h"
#include "platform/qt_string.h"

namespace kurvolat {

KeyAccessible::KeyAccessible(Panel* key) : QAccessibleWidget(key, QAccessible::Button) {}

QString KeyAccessible::text(QAccessible::Text kind) const {
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty()) {
        text = ToQString(static_cast<const Panel*>(widget())->Caption());
    }
    return text;
}

QStringList KeyAccessible::actionNames() const { return {pressAction()}; }

void KeyAccessible::doAction(const QString& action) {
    if (action != pressAction()) return;
    // The click runs from the event loop, as a button's animated click does:
    // the screen reader's call returns before a message box can wait for
    // the user.
    QPointer<Panel> key(static_cast<Panel*>(widget()));
    QMetaObject::invokeMethod(
        key,
        [key] {
            if (key) key->Click();
        },
        Qt::QueuedConnection);
}

}  // namespace kurvolat
