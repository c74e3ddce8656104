#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <QStringList>

namespace kurvolat {

class Panel;

// How a screen reader sees a keypad key: a push button named by its
// accessible name (its caption when it has none) that its press action
// clicks, as a mouse click does.
class KeyAccessible : public QAccessibleWidget {
public:
    explicit KeyAccessible(Panel* key);

    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
};

}  // namespace kurvolat
