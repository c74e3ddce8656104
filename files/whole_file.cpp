#include "files/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "files/file_reasons.h"
#include "numbers/errors.h"

namespace kurvolat {
namespace {

// The longest name one folder entry may have on Linux file systems, in bytes.
constexpr qsizetype kLongestName = NAME_MAX;
// How much one read asks for.
constexpr qint64 kChunk = qint64{64} << 10;
// Every permission bit that says someone may write.
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// An open file descriptor, closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return descriptor_; }
    bool Valid() const { return descriptor_ >= 0; }
    // Closes now and gives the error number of the close, 0 when it worked.
    int Close() {
        const int result = ::close(descriptor_);
        descriptor_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int descriptor_;
};

// Why `name` cannot be opened for reading, when stat said `error`: a link
// that points nowhere is told apart from a file that is not there.
QString MissingReason(const QByteArray& name, int error) {
    struct stat link {};
    if (error == ENOENT && ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
        return DanglingLinkReason();
    }
    return ReadReason(error);
}

// Writes all of `bytes` to the open descriptor; returns 0 or the error
// number of the call that failed.
int WriteAll(int descriptor, const QByteArray& bytes) {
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
    return 0;
}

// The folder part of a path as the system takes it: "." for a bare name.
QByteArray FolderOf(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    if (slash == 0) return QByteArrayLiteral("/");
    return name.left(slash);
}

// The file the writer replaces: `name` itself, or where its links lead.
// Returns an empty reason when it may be written.
QString ResolveTarget(const QByteArray& name, LinkRule links, QByteArray& target) {
    target = name;
    struct stat link {};
    if (::lstat(name.constData(), &link) != 0) return errno == ENOENT ? QString() : WriteReason(errno);
    if (!S_ISLNK(link.st_mode)) return {};
    if (links == LinkRule::kRefuse) {
        return QStringLiteral(
            "Die Datei ist eine symbolische Verknüpfung, die Kurvolat nicht angelegt hat; durch sie hindurch "
            "wird nicht geschrieben.");
    }
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(name.constData(), nullptr),
                                                               &std::free);
    if (!resolved) return errno == ENOENT ? DanglingLinkReason() : WriteReason(errno);
    target = QByteArray(resolved.get());
    return {};
}

// Why the file `target` cannot be written, from what the file system says
// about it and its folder before anything is touched; empty when it looks
// fine. A file or folder without any write permission is refused even for
// the superuser, who may write anywhere but would not mean to here.
QString PlaceReason(const QByteArray& target, struct stat& existing, bool& exists) {
    exists = ::stat(target.constData(), &existing) == 0;
    if (!exists && errno != ENOENT) return WriteReason(errno);
    if (exists) {
        if (QString kind = KindReason(existing.st_mode); !kind.isEmpty()) return kind;
    }
    const QByteArray folder = FolderOf(target);
    struct stat place {};
    if (::stat(folder.constData(), &place) != 0) return WriteReason(errno);
    if (!S_ISDIR(place.st_mode)) return QStringLiteral("Der Ordner ist kein Ordner, sondern eine Datei.");
    if (exists) {
        errno = 0;
        const bool allowed = (existing.st_mode & kAnyWrite) != 0 && ::access(target.constData(), W_OK) == 0;
        if (!allowed && errno == EROFS) return WriteReason(EROFS);
        if (!allowed) return QStringLiteral("Die Datei ist schreibgeschützt.");
    }
    if ((place.st_mode & kAnyWrite) == 0) return QStringLiteral("Der Ordner ist schreibgeschützt.");
    if (::access(folder.constData(), W_OK | X_OK) != 0) return WriteReason(errno);
    return {};
}

// Opens a new file of our own beside `target`, with the permissions the
// umask gives a new file; a name taken by someone else is skipped.
int CreateBeside(const QByteArray& target, QByteArray& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = FolderOf(target) + "/.kurvolat-" +
                    QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        const int descriptor =
            ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                   S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    errno = EEXIST;
    return -1;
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

QByteArray ReadWholeFile(const QString& path, qint64 largest, std::string_view heading) {
    const auto fail = [&](const QString& reason) { throw Error(FileFailureText(heading, path, reason)); };
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) fail(ReadReason(ENOENT));
    // Looked at before opening: opening a device can already do something.
    struct stat before {};
    if (::stat(name.constData(), &before) != 0) fail(MissingReason(name, errno));
    if (QString kind = KindReason(before.st_mode); !kind.isEmpty()) fail(kind);
    // Without blocking, and looked at again once open, in case something
    // else took the name in between: a named pipe then does not wait for a
    // writer.
    Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.Valid()) fail(MissingReason(name, errno));
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0) fail(ReadReason(errno));
    if (QString kind = KindReason(opened.st_mode); !kind.isEmpty()) fail(kind);
    // The size is what reading finds, not what stat claims.
    QByteArray bytes;
    for (;;) {
        const qint64 before_read = bytes.size();
        const qint64 room = std::min(kChunk, largest + 1 - before_read);
        bytes.resize(before_read + room);
        const ssize_t got = ::read(file.Get(), bytes.data() + before_read, static_cast<size_t>(room));
        if (got < 0) {
            bytes.resize(before_read);
            if (errno == EINTR) continue;
            fail(ReadReason(errno));
        }
        bytes.resize(before_read + got);
        if (bytes.size() > largest) fail(TooLargeReason(largest));
        if (got == 0) return bytes;
    }
}

void WriteWholeFile(const QString& path, const QByteArray& bytes, std::string_view heading, LinkRule links,
                    Lasting lasting) {
    const auto fail = [&](const QString& reason) { throw Error(FileFailureText(heading, path, reason)); };
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) fail(WriteReason(ENOENT));
    if (QFile::encodeName(QFileInfo(path).fileName()).size() > kLongestName) {
        fail(QStringLiteral("Der Dateiname ist länger als %1 Byte.").arg(kLongestName));
    }
    QByteArray target;
    if (QString reason = ResolveTarget(name, links, target); !reason.isEmpty()) fail(reason);
    struct stat existing {};
    bool exists = false;
    if (QString reason = PlaceReason(target, existing, exists); !reason.isEmpty()) fail(reason);

    QByteArray temporary;
    Descriptor file(CreateBeside(target, temporary));
    if (!file.Valid()) fail(WriteReason(errno));
    const auto give_up = [&](int error) {
        ::unlink(temporary.constData());
        fail(WriteReason(error));
    };
    // The file replaced keeps its permissions and, where we may, its owner.
    if (exists) {
        if (::fchmod(file.Get(), existing.st_mode & 07777) != 0) give_up(errno);
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
            (void)::fchown(file.Get(), existing.st_uid, existing.st_gid);
        }
    }
    // The bytes go straight to the descriptor, and some file systems report
    // a full disk only when the data reach it: both are checked.
    if (const int error = WriteAll(file.Get(), bytes); error != 0) give_up(error);
    if (::fsync(file.Get()) != 0) give_up(errno);
    if (const int error = file.Close(); error != 0) give_up(error);
    if (::rename(temporary.constData(), target.constData()) != 0) give_up(errno);
    if (lasting == Lasting::kNewOrOld) return;
    // The rename itself reaches the disk with its folder.
    Descriptor folder(::open(FolderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Valid()) (void)::fsync(folder.Get());
}

QString WriteObstacle(const QString& path) {
    QByteArray target;
    if (QString reason = ResolveTarget(QFile::encodeName(path), LinkRule::kFollow, target);
        !reason.isEmpty()) {
        return reason;
    }
    struct stat existing {};
    bool exists = false;
    return PlaceReason(target, existing, exists);
}

void WriteStandardOutput(const QByteArray& bytes, std::string_view heading) {
    if (const int error = WriteAll(STDOUT_FILENO, bytes); error != 0) {
        throw Error(FileFailureText(heading, QStringLiteral("-"), WriteReason(error)));
    }
}

}  // namespace kurvolat
