#include "access/announcer.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace kurvolat {
namespace {

constexpr const char* kObjectName = "kurvolat_announcement";

QLabel* NotificationOf(const QWidget* widget) {
    if (widget == nullptr) return nullptr;
    return widget->window()->findChild<QLabel*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly);
}

// The notification, hidden with its window: a window shown again shows its
// children again, and a screen reader would say the last text once more.
class Notification : public QLabel {
public:
    explicit Notification(QWidget* window) {
        // Named before it joins the window, so that a screen reader meets it
        // as a notification from the start.
        setObjectName(QString::fromLatin1(kObjectName));
        setParent(window);
        // Not drawn: no room, no text painted.
        setGeometry(0, 0, 0, 0);
        hide();
        window->installEventFilter(this);
    }

    // Shows the text once the present event is handled, in an active
    // window, so that it comes after what that event changes besides (the
    // title after a save), which Orca would otherwise say over it; and only
    // in an active window, since Orca says nothing of another, such as the
    // main window between a closing file dialog and its own return.
    void Say(const QString& text) {
        hide();
        setAccessibleName(text);
        pending_ = true;
        if (window()->isActiveWindow()) ShowSoon();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Hide) {
            hide();
            pending_ = false;
        }
        if (watched == parent() && event->type() == QEvent::WindowActivate && pending_) ShowSoon();
        return QLabel::eventFilter(watched, event);
    }

private:
    void ShowSoon() {
        QTimer::singleShot(0, this, [this] {
            if (!pending_) return;
            pending_ = false;
            // Only a notification that comes to show is spoken.
            show();
        });
    }

    bool pending_ = false;
};

class CurrentItemReader : public QObject {
public:
    explicit CurrentItemReader(QAbstractItemView* view) : QObject(view), view_(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_ && event->type() == QEvent::FocusIn) {
            // After Qt has told of the view.
            QTimer::singleShot(0, this, [this] { ReadAgain(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void ReadAgain() const {
        QItemSelectionModel* selection = view_->selectionModel();
        const QModelIndex current = view_->currentIndex();
        if (selection == nullptr || !current.isValid() || !view_->hasFocus()) return;
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }

    QAbstractItemView* view_;
};

}  // namespace

void ReadCurrentItemOnFocus(QAbstractItemView* view) {
    view->installEventFilter(new CurrentItemReader(view));
}

void Announce(QWidget* widget, const QString& text) {
    if (widget == nullptr || text.isEmpty()) return;
    auto* notification = dynamic_cast<Notification*>(NotificationOf(widget));
    if (notification == nullptr) notification = new Notification(widget->window());
    notification->Say(text);
}

bool IsAnnouncement(const QObject* object) {
    return object != nullptr && object->objectName() == QLatin1String(kObjectName);
}

QString LastAnnouncement(const QWidget* widget) {
    const QLabel* notification = NotificationOf(widget);
    return notification != nullptr ? notification->accessibleName() : QString();
}

}  // namespace kurvolat
