#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>

#include "files/failure_once.h"

namespace kurvolat {

class Application;
class DocumentActions;

// Keeps the present work in $XDG_STATE_HOME/kurvolat/sitzung.kurvolat: a
// document with the document's file name and whether it had unsaved
// changes beside it, written whole (write, flush to disk, rename) within a
// second of each change, so that the next start finds it after any ending,
// a kill or a power cut included.
class SessionKeeper {
public:
    SessionKeeper(Application& application, DocumentActions& documents);

    SessionKeeper(const SessionKeeper&) = delete;
    SessionKeeper& operator=(const SessionKeeper&) = delete;

    // The state file of this user.
    static QString StatePath();

    // Brings the last session back. A state file that cannot be read is
    // moved aside under a name with the date and time and said so once.
    void Restore();
    // Writes the state now if it changed since it was last written. When
    // it cannot, that is said once without waiting for the user, and the
    // next call tries again; the first success after it is said too.
    void Keep();

private:
    Application& application_;
    DocumentActions& documents_;
    QTimer timer_;
    QByteArray written_;
    FailureOnce keeping_;
};

}  // namespace kurvolat
