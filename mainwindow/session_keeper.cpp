#include "mainwindow/session_keeper.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include "document/document_file.h"
#include "files/whole_file.h"
#include "mainwindow/document_actions.h"
#include "numbers/errors.h"
#include "platform/application.h"

namespace kurvolat {
namespace {

// A change is written this long after it, with whatever followed it by then.
constexpr int kAfterChange = 500;
// Beside the document's own keys, which its reader passes over.
const QString kPathKey = QStringLiteral("session_path");
const QString kUnsavedKey = QStringLiteral("session_unsaved");

}  // namespace

SessionKeeper::SessionKeeper(Application& application, DocumentActions& documents, bool fresh)
    : application_(application), documents_(documents), slot_(StateFolder(), fresh) {
    timer_.setSingleShot(true);
    timer_.setInterval(kAfterChange);
    QObject::connect(&timer_, &QTimer::timeout, &timer_,
                     [this] { application_.RunGuarded([this] { Keep(); }); });
    // Written after a change, and never while nothing changes.
    listener_ = application_.TheWork().Listen([this](Work::Change) {
        if (!timer_.isActive()) timer_.start();
    });
}

QString SessionKeeper::StateFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/kurvolat");
}

void SessionKeeper::Restore() {
    const QString path = StatePath();
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    try {
        const Document document = DocumentFile::Open(path, application_.DecimalSeparator());
        QFile file(path);
        const QJsonObject extra =
            file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
        application_.TheWork().Resume(document);
        documents_.Adopt(extra.value(kPathKey).toString(), extra.value(kUnsavedKey).toBool());
    } catch (const Error&) {
        const QString aside = path + QStringLiteral(".defekt-") +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QFile::rename(path, aside);
        application_.ShowMessage(
            "Der zuletzt hinterlassene Stand ließ sich nicht lesen; Kurvolat beginnt leer.\rDie Datei liegt "
            "nun "
            "unter: " +
            QDir::toNativeSeparators(aside).toStdString());
    }
}

void SessionKeeper::Keep() {
    QJsonObject state = QJsonDocument::fromJson(DocumentFile::Write(documents_.Current())).object();
    state.insert(kPathKey, documents_.Path());
    state.insert(kUnsavedKey, documents_.Unsaved());
    const QByteArray bytes = QJsonDocument(state).toJson(QJsonDocument::Indented);
    if (bytes == written_ || StatePath().isEmpty()) return;
    QDir().mkpath(QFileInfo(StatePath()).absolutePath());
    WriteWholeFile(StatePath(), bytes, "Der Stand der Arbeit konnte nicht festgehalten werden.");
    written_ = bytes;
}

SessionKeeper::~SessionKeeper() {
    application_.TheWork().Unlisten(listener_);
    application_.RunGuarded([this] { Keep(); });
    // The file written last is the one the next start brings back: this
    // program's work, as it ended last.
    QFile file(StatePath());
    if (!StatePath().isEmpty() && file.open(QIODevice::ReadWrite)) {
        file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    }
}

}  // namespace kurvolat
