#include "files/whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "numbers/errors.h"

namespace kurvolat {
namespace {

// The longest name one folder entry may have on Linux file systems, in bytes.
constexpr qsizetype kLongestName = NAME_MAX;

// Why a file could not be written, in German, from the error number of the
// call that failed.
QString ReasonOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return QStringLiteral("Der Datenträger ist voll.");
        case EACCES:
        case EPERM: return QStringLiteral("Keine Berechtigung zum Schreiben.");
        case EROFS: return QStringLiteral("Der Datenträger ist schreibgeschützt.");
        case ENAMETOOLONG: return QStringLiteral("Der Dateiname ist zu lang.");
        case EIO: return QStringLiteral("Der Datenträger meldet einen Ein-/Ausgabefehler.");
        default:
            return QStringLiteral("Fehler beim Schreiben (%1).")
                .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// Why a file cannot be opened for writing at `path`, from what the file
// system says about the place; empty when the place looks fine.
QString PlaceReason(const QString& path) {
    const QFileInfo target(path);
    if (QFile::encodeName(target.fileName()).size() > kLongestName) {
        return QStringLiteral("Der Dateiname ist länger als %1 Byte.").arg(kLongestName);
    }
    const QFileInfo folder(target.absolutePath());
    if (target.isDir()) return QStringLiteral("An dieser Stelle ist ein Ordner.");
    if (!folder.exists()) return QStringLiteral("Den Ordner gibt es nicht.");
    if (!folder.isDir()) return QStringLiteral("Der Ordner ist kein Ordner, sondern eine Datei.");
    if (!folder.isWritable() || (target.exists() && !target.isWritable())) {
        return QStringLiteral("Keine Berechtigung zum Schreiben.");
    }
    return {};
}

// Writes all of `bytes` to the open descriptor and flushes it to the disk;
// returns 0 or the error number of the call that failed.
int WriteAndSync(int descriptor, const QByteArray& bytes) {
    const char* data = bytes.constData();
    auto left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    // Some file systems report a full disk only when the data reach it.
    if (::fsync(descriptor) != 0) return errno;
    return 0;
}

}  // namespace

std::string FileFailureText(std::string_view heading, const QString& path, const QString& reason) {
    // Lines end with a carriage return, as every message of the program does.
    std::string text(heading);
    text += "\rDatei: ";
    text += QDir::toNativeSeparators(path).toStdString();
    text += "\rGrund: ";
    text += reason.toStdString();
    return text;
}

void WriteWholeFile(const QString& path, const QByteArray& bytes, std::string_view heading) {
    const auto fail = [&](const QString& reason) { throw Error(FileFailureText(heading, path, reason)); };
    if (const QString reason = PlaceReason(path); !reason.isEmpty()) fail(reason);
    QSaveFile file(path);
    // A file that cannot be renamed over (a device, a folder without write
    // permission) is refused rather than written in place half-way.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        const int error = errno;
        fail(error != 0 ? ReasonOf(error) : file.errorString());
    }
    // The bytes go straight to the descriptor: Qt's buffered writes report a
    // full disk only at the flush inside commit, and not always why.
    if (const int error = WriteAndSync(file.handle(), bytes); error != 0) {
        file.cancelWriting();
        fail(ReasonOf(error));
    }
    errno = 0;
    if (!file.commit()) {
        const int error = errno;
        fail(error != 0 ? ReasonOf(error) : file.errorString());
    }
}

}  // namespace kurvolat
