#pragma once

#include <QString>

class QAbstractItemView;
class QObject;
class QWidget;

namespace kurvolat {

// Says `text` to a screen reader once, wherever the focus is in the window
// of `widget`: a notification that is not drawn appears there with the text,
// and Orca speaks a notification as it appears. Nothing on the screen
// changes; the last text stays readable in the window's accessible tree.
void Announce(QWidget* widget, const QString& text);

// Has a screen reader read the current item of `view` each time the view
// gets the focus. Qt tells of the item only when it changes while the view
// has the focus, and of the view itself after that, so Orca reads the view
// and skips the item: the first line of a list would go unheard.
void ReadCurrentItemOnFocus(QAbstractItemView* view);

// Whether `object` is the notification Announce puts into a window.
bool IsAnnouncement(const QObject* object);

// The notification's text in the window of `widget`; empty before the first.
QString LastAnnouncement(const QWidget* widget);

}  // namespace kurvolat
