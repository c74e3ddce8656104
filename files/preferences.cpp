/*
 * Keeps the user's folders and recent documents in QSettings, opened afresh by every call, so
 * nothing is held in memory between calls. Stored values are checked when they are read, as the
 * disk may have changed since.
 */
#include "files/preferences.h"

#include <QFileInfo>
#include <QSettings>
#include <QVariant>

namespace kurvolat {
namespace {

// QSettings writes on its own a moment after a change; no call waits for it.
QSettings Settings() { return QSettings(QStringLiteral("kurvolat"), QStringLiteral("kurvolat")); }

QString Folder(const char* key, const QString& fallback) {
    const QString folder = Settings().value(QLatin1String(key)).toString();
    // A stored folder that is gone gives the fallback, but its entry stays and counts again once
    // the folder is back.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

}  // namespace

QString Preferences::DocumentFolder(const QString& fallback) { return Folder("folders/documents", fallback); }

void Preferences::SetDocumentFolder(const QString& folder) {
    Settings().setValue(QStringLiteral("folders/documents"), folder);
}

QString Preferences::PictureFolder(const QString& fallback) { return Folder("folders/pictures", fallback); }

void Preferences::SetPictureFolder(const QString& folder) {
    Settings().setValue(QStringLiteral("folders/pictures"), folder);
}

QStringList Preferences::RecentDocuments() {
    QStringList recent = Settings().value(QStringLiteral("recent/documents")).toStringList();
    // Only ever shortens: resizing a shorter list would pad it with empty paths.
    if (recent.size() > kRecentDocuments) recent.resize(kRecentDocuments);
    return recent;
}

void Preferences::AddRecentDocument(const QString& path) {
    QStringList recent = RecentDocuments();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing first moves a known path instead of doubling it: A, B, C becomes C, A, B when C is
    // opened again.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    if (recent.size() > kRecentDocuments) recent.resize(kRecentDocuments);
    Settings().setValue(QStringLiteral("recent/documents"), recent);
}

}  // namespace kurvolat
