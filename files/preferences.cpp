#include "files/preferences.h"

#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include "files/failure_once.h"
#include "files/whole_file.h"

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

// Preferences are a convenience: a file that cannot be written is said once
// in a run, and again only after it could be written in between.
FailureOnce& Saving() {
    static FailureOnce saving;
    return saving;
}

// Writes one preference now, so that a failure is known.
std::string Store(const char* key, const QVariant& value) {
    QSettings settings = Settings();
    settings.setValue(QLatin1String(key), value);
    settings.sync();
    if (settings.status() == QSettings::NoError) return Saving().Succeeded("");
    QString reason = WriteObstacle(settings.fileName());
    if (reason.isEmpty()) reason = QStringLiteral("Die Datei ließ sich nicht schreiben.");
    return Saving().Failed(FileFailureText(
        "Die Einstellungen (zuletzt geöffnete Dokumente und Ordner) konnten nicht gespeichert werden.",
        settings.fileName(), reason));
}

}  // namespace

QString Preferences::DocumentFolder(const QString& fallback) { return Folder("folders/documents", fallback); }

std::string Preferences::SetDocumentFolder(const QString& folder) {
    return Store("folders/documents", folder);
}

QString Preferences::PictureFolder(const QString& fallback) { return Folder("folders/pictures", fallback); }

std::string Preferences::SetPictureFolder(const QString& folder) { return Store("folders/pictures", folder); }

QStringList Preferences::RecentDocuments() {
    QStringList recent = Settings().value(QStringLiteral("recent/documents")).toStringList();
    // Only ever shortens: resizing a shorter list would pad it with empty paths.
    if (recent.size() > kRecentDocuments) recent.resize(kRecentDocuments);
    return recent;
}

std::string Preferences::AddRecentDocument(const QString& path) {
    QStringList recent = RecentDocuments();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    if (recent.size() > kRecentDocuments) recent.resize(kRecentDocuments);
    return Store("recent/documents", recent);
}

}  // namespace kurvolat
