/*
 * Turns the error number of a failed call, a file's mode or a size limit into a German sentence.
 * The read and write translations ask a shared table first, then their own cases, and finally name
 * the error itself. An empty string means "no reason from here": the shared table uses it to pass
 * a number on, the kind check to accept an ordinary file.
 */
#include "files/file_reasons.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace kurvolat {
namespace {

// What both directions share; empty where reading and writing differ.
QString CommonReason(int error) {
    switch (error) {
        case ENAMETOOLONG: return QStringLiteral("Der Dateiname ist zu lang.");
        case ENOTDIR: return QStringLiteral("Ein Teil des Pfades ist kein Ordner.");
        case EISDIR: return QStringLiteral("An dieser Stelle ist ein Ordner.");
        case ELOOP: return QStringLiteral("Die symbolischen Verknüpfungen bilden einen Kreis.");
        case EIO: return QStringLiteral("Der Datenträger meldet einen Ein-/Ausgabefehler.");
        case EROFS: return QStringLiteral("Der Datenträger ist schreibgeschützt.");
        case ENOMEM: return QStringLiteral("Der Arbeitsspeicher reicht nicht.");
        default: return {};
    }
}

// The symbolic name of an error number ("EXDEV"): the system's own text
// follows the locale and would put English into a German message.
QString ErrorName(int error) {
    // Null comes back for a number the C library doesn't know, so the message then shows the
    // number in decimal.
    const char* name = ::strerrorname_np(error);
    return name != nullptr ? QString::fromLatin1(name) : QString::number(error);
}

}  // namespace

QString ReadReason(int error) {
    if (QString common = CommonReason(error); !common.isEmpty()) return common;
    switch (error) {
        case ENOENT: return QStringLiteral("Die Datei gibt es nicht.");
        case EACCES:
        case EPERM: return QStringLiteral("Keine Berechtigung zum Lesen.");
        default: return QStringLiteral("Fehler beim Lesen (%1).").arg(ErrorName(error));
    }
}

QString WriteReason(int error) {
    if (QString common = CommonReason(error); !common.isEmpty()) return common;
    switch (error) {
        case ENOSPC:
        case EDQUOT: return QStringLiteral("Der Datenträger ist voll.");
        case EFBIG: return QStringLiteral("Die Datei ist zu groß für den Datenträger.");
        // Writing may create the file, so a missing entry here means its folder; for reading, the
        // same number means the file itself.
        case ENOENT: return QStringLiteral("Den Ordner gibt es nicht.");
        case EACCES:
        case EPERM: return QStringLiteral("Keine Berechtigung zum Schreiben.");
        default: return QStringLiteral("Fehler beim Schreiben (%1).").arg(ErrorName(error));
    }
}

// Callers pass a mode from stat or fstat, which describe a link's target, so links get no case of
// their own.
QString KindReason(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return QStringLiteral("An dieser Stelle ist ein Ordner.");
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("Die Datei ist eine Gerätedatei, keine gewöhnliche Datei.");
    }
    if (S_ISFIFO(mode)) return QStringLiteral("Die Datei ist eine benannte Pipe, keine gewöhnliche Datei.");
    if (S_ISSOCK(mode)) return QStringLiteral("Die Datei ist ein Socket, keine gewöhnliche Datei.");
    return QStringLiteral("Die Datei ist keine gewöhnliche Datei.");
}

QString TooLargeReason(qint64 largest) {
    constexpr qint64 kMegabyte = qint64{1} << 20;
    if (largest >= kMegabyte) {
        // The division drops the remainder: 5000000 bytes reads as 4 MB, while 1048575 stays below
        // the threshold and is given in bytes.
        return QStringLiteral("Die Datei ist zu groß (höchstens %1 MB).").arg(largest / kMegabyte);
    }
    return QStringLiteral("Die Datei ist zu groß (höchstens %1 Byte).").arg(largest);
}

// ENOENT alone can't tell this case from a missing file; callers find the link with lstat first.
QString DanglingLinkReason() {
    return QStringLiteral("Die symbolische Verknüpfung zeigt auf eine Datei, die es nicht gibt.");
}

}  // namespace kurvolat
