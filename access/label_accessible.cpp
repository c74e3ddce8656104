/*
 * Presents a Label to screen readers as static text: text() falls back to the caption when no
 * accessible name is set, and relations() adds the label's buddy to what Qt already reports.
 */
#include "access/label_accessible.h"

#include "platform/label.h"
#include "platform/qt_string.h"

namespace kurvolat {

LabelAccessible::LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

QString LabelAccessible::text(QAccessible::Text kind) const {
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty()) {
        text = ToQString(static_cast<const Label*>(widget())->Caption());
    }
    return text;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> LabelAccessible::relations(
    QAccessible::Relation match) const {
    auto found = QAccessibleWidget::relations(match);
    QWidget* buddy = static_cast<const Label*>(widget())->buddy();
    // `match` is a bit mask, so the buddy is added only when labelling is asked for; a buddy
    // without an interface adds nothing.
    if ((match & QAccessible::Labelled) != 0 && buddy != nullptr) {
        if (QAccessibleInterface* control = QAccessible::queryAccessibleInterface(buddy)) {
            found.append({control, QAccessible::Labelled});
        }
    }
    return found;
}

}  // namespace kurvolat
