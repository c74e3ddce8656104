#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>

namespace kurvolat {

class Application;
class DocumentActions;

// Keeps the present work in $XDG_STATE_HOME/kurvolat/sitzung.kurvolat: a
// document with the document's file name and whether it had unsaved
// changes beside it, written whole (write, flush to disk, rename) within a
// second of each change of the work (and never while nothing changes), so
// that the next start finds it after any ending,
// a kill or a power cut included.
class SessionKeeper {
public:
    SessionKeeper(Application& application, DocumentActions& documents);
    ~SessionKeeper();

    SessionKeeper(const SessionKeeper&) = delete;
    SessionKeeper& operator=(const SessionKeeper&) = delete;

    // The state file of this user.
    static QString StatePath();

    // Brings the last session back. A state file that cannot be read is
    // moved aside under a name with the date and time and said so once.
    void Restore();
    // Writes the state now if it changed since it was last written.
    void Keep();

private:
    Application& application_;
    DocumentActions& documents_;
    QTimer timer_;
    QByteArray written_;
    int listener_ = 0;
};

}  // namespace kurvolat
