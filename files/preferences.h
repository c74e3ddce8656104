#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace kurvolat {

// What belongs to the user rather than to one piece of work, kept in the
// XDG config folder ($XDG_CONFIG_HOME/kurvolat/kurvolat.conf): the folders
// the file dialogs opened last and the documents opened last. The setters
// write at once and give the German message to tell when the file cannot
// be written, the first time only; "" otherwise.
class Preferences {
public:
    static constexpr int kRecentDocuments = 8;

    // The folder last used for documents or pictures; `fallback` before any.
    static QString DocumentFolder(const QString& fallback);
    [[nodiscard]] static std::string SetDocumentFolder(const QString& folder);
    static QString PictureFolder(const QString& fallback);
    [[nodiscard]] static std::string SetPictureFolder(const QString& folder);

    // The last eight documents, the latest first.
    static QStringList RecentDocuments();
    // Puts `path` first, once, and drops the ninth.
    [[nodiscard]] static std::string AddRecentDocument(const QString& path);
};

}  // namespace kurvolat
