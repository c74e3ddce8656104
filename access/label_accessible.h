#pragma once

#include <QAccessibleWidget>
#include <QList>
#include <QPair>
#include <QString>

namespace kurvolat {

class Label;

// How a screen reader sees a caption: static text named by its accessible
// name, or else by the whole caption, even where the window shows only the
// beginning of a long one (the keypad's display line); and the label of the
// control it is the buddy of.
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(Label* label);

    QString text(QAccessible::Text kind) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;
};

}  // namespace kurvolat
