#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>

#include "files/failure_once.h"
#include "work/session_slot.h"

namespace kurvolat {

class Application;
class DocumentActions;

// Keeps the present work in $XDG_STATE_HOME/kurvolat/sitzung.kurvolat (or a
// file of its own while another program runs, see SessionSlot): a
// document with the document's file name and whether it had unsaved
// changes beside it, written whole (write, flush to disk, rename) within a
// second of each change of the work (and never while nothing changes), so
// that the next start finds it after any ending,
// a kill or a power cut included.
class SessionKeeper {
public:
    // A `fresh` start takes a state file that holds no work, where there is one.
    SessionKeeper(Application& application, DocumentActions& documents, bool fresh = false);
    // Writes what is not written yet.
    ~SessionKeeper();

    SessionKeeper(const SessionKeeper&) = delete;
    SessionKeeper& operator=(const SessionKeeper&) = delete;

    // The folder of this user's state files.
    static QString StateFolder();
    // The state file this program keeps; empty when every one is held by
    // other programs running at the same time.
    const QString& StatePath() const noexcept { return slot_.Path(); }

    // Brings the last session back. A state file that cannot be read is
    // moved aside under a name with the date and time and said so once.
    void Restore();
    // Writes the state now if it changed since it was last written. When
    // it cannot, that is said once without waiting for the user, and the
    // next call tries again; the first success after it is said too.
    void Keep();

private:
    // The state file's bytes for the work as it stands.
    QByteArray StateBytes() const;

    Application& application_;
    DocumentActions& documents_;
    SessionSlot slot_;
    QTimer timer_;
    QByteArray written_;
    int listener_ = 0;
    FailureOnce keeping_;
};

}  // namespace kurvolat
