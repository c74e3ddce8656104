#include "work/session_slot.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <optional>
#include <vector>

namespace kurvolat {

QString SessionSlot::PathOf(const QString& folder, int index) {
    const QString name = index == 0 ? QStringLiteral("sitzung.kurvolat")
                                    : QStringLiteral("sitzung-%1.kurvolat").arg(index + 1);
    return QDir(folder).filePath(name);
}

SessionSlot::SessionSlot(const QString& folder, bool fresh) {
    QDir().mkpath(folder);
    struct Free {
        int index;
        std::unique_ptr<QLockFile> lock;
        std::optional<QDateTime> written;
    };
    std::vector<Free> free;
    for (int index = 0; index < kSlots; ++index) {
        const QString path = PathOf(folder, index);
        auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
        // Only a running program holds a slot: a lock left by one that was
        // killed is taken over at once.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            // Held by another program; a folder that cannot be written to
            // still names the file, whose writing then says why it fails.
            if (lock->error() == QLockFile::LockFailedError) continue;
            lock.reset();
        }
        const QFileInfo file(path);
        free.push_back(
            {index, std::move(lock), file.exists() ? std::optional(file.lastModified()) : std::nullopt});
    }
    if (free.empty()) return;
    const auto better = [fresh](const Free& a, const Free& b) {
        if (fresh) {
            if (a.written.has_value() != b.written.has_value()) return !a.written.has_value();
            return a.written.value_or(QDateTime()) < b.written.value_or(QDateTime());
        }
        if (a.written.has_value() != b.written.has_value()) return a.written.has_value();
        return a.written.value_or(QDateTime()) > b.written.value_or(QDateTime());
    };
    Free* chosen = &free.front();
    for (Free& candidate : free) {
        if (better(candidate, *chosen)) chosen = &candidate;
    }
    lock_ = std::move(chosen->lock);
    path_ = PathOf(folder, chosen->index);
    // The other free slots' locks go with `free`.
}

}  // namespace kurvolat
