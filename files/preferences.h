#pragma once

#include <QString>
#include <QStringList>

namespace kurvolat {

// What belongs to the user rather than to one piece of work, kept in the
// XDG config folder ($XDG_CONFIG_HOME/kurvolat/kurvolat.conf): the folders
// the file dialogs opened last and the documents opened last.
class Preferences {
public:
    static constexpr int kRecentDocuments = 8;

    // The folder last used for documents or pictures; `fallback` before any.
    static QString DocumentFolder(const QString& fallback);
    static void SetDocumentFolder(const QString& folder);
    static QString PictureFolder(const QString& fallback);
    static void SetPictureFolder(const QString& folder);

    // The last eight documents, the latest first.
    static QStringList RecentDocuments();
    // Puts `path` first, once, and drops the ninth.
    static void AddRecentDocument(const QString& path);
};

}  // namespace kurvolat
