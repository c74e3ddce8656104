#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace kurvolat {

// The state file this program keeps its work in. Programs that run at the
// same time each hold a file of their own ("sitzung.kurvolat",
// "sitzung-2.kurvolat", …), locked for as long as they run, so that neither
// overwrites the other's work. A start takes the free file written last,
// which is the work of the program that ended last; the others stay where
// they are for the next start that finds them free.
class SessionSlot {
public:
    static constexpr int kSlots = 16;

    // Takes a free slot in `folder`: the one written last, or for a fresh
    // start one without a file (else the one written first), so that a
    // fresh start gives up no work. Path() is empty when all are held.
    SessionSlot(const QString& folder, bool fresh);

    SessionSlot(const SessionSlot&) = delete;
    SessionSlot& operator=(const SessionSlot&) = delete;

    // The state file of slot `index` (0 to kSlots - 1) in `folder`.
    static QString PathOf(const QString& folder, int index);

    const QString& Path() const noexcept { return path_; }

private:
    // Null where the folder allows no lock file.
    std::unique_ptr<QLockFile> lock_;
    QString path_;
};

}  // namespace kurvolat
