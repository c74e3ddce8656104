#include "mainwindow/session_keeper.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cstdio>
#include <string>
#include <string_view>

#include "document/document_file.h"
#include "files/file_reasons.h"
#include "files/whole_file.h"
#include "mainwindow/document_actions.h"
#include "numbers/errors.h"
#include "platform/application.h"

namespace kurvolat {
namespace {

// A change is written this long after it, with whatever followed it by then.
constexpr int kAfterChange = 500;
// A state that could not be written is tried again this often, silently.
constexpr int kRetry = 2000;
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
        if (!timer_.isActive() || timer_.interval() != kAfterChange) timer_.start(kAfterChange);
    });
}

QString SessionKeeper::StateFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/kurvolat");
}

void SessionKeeper::Restore() {
    constexpr std::string_view kHeading =
        "Der zuletzt hinterlassene Stand ließ sich nicht lesen; Kurvolat beginnt leer.";
    const QString path = StatePath();
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    try {
        const QByteArray bytes = ReadWholeFile(path, DocumentFile::kLargest, kHeading);
        Document document;
        try {
            document = DocumentFile::Read(bytes, application_.DecimalSeparator());
        } catch (const Error& error) {
            throw Error(FileFailureText(kHeading, path, QString::fromUtf8(error.what())));
        }
        const QJsonObject extra = QJsonDocument::fromJson(bytes).object();
        application_.TheWork().Resume(document);
        documents_.Adopt(extra.value(kPathKey).toString(), extra.value(kUnsavedKey).toBool());
        // What was just read is on disk already.
        written_ = StateBytes();
        timer_.stop();
    } catch (const Error& error) {
        const QString aside = path + QStringLiteral(".defekt-") +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        std::string text = error.what();
        if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0) {
            text += "\rDie Datei liegt nun unter: " + QDir::toNativeSeparators(aside).toStdString();
        } else {
            text += "\rSie ließ sich nicht beiseitelegen und bleibt, wo sie ist (" +
                    WriteReason(errno).toStdString() + ")";
        }
        application_.ShowMessage(text);
    }
}

QByteArray SessionKeeper::StateBytes() const {
    QJsonObject state = QJsonDocument::fromJson(DocumentFile::Write(documents_.Current())).object();
    state.insert(kPathKey, documents_.Path());
    state.insert(kUnsavedKey, documents_.Unsaved());
    return QJsonDocument(state).toJson(QJsonDocument::Indented);
}

void SessionKeeper::Keep() {
    const QByteArray bytes = StateBytes();
    if (bytes == written_ || StatePath().isEmpty()) return;
    try {
        QDir().mkpath(QFileInfo(StatePath()).absolutePath());
        WriteWholeFile(StatePath(), bytes, "Der Stand der Arbeit konnte nicht festgehalten werden.",
                       LinkRule::kRefuse);
    } catch (const Error& error) {
        // Said once; the work goes on, and every later call tries again.
        const std::string text = keeping_.Failed(
            std::string(error.what()) +
            "\rDie Arbeit geht weiter; Kurvolat versucht es im Hintergrund wieder und sagt Bescheid, sobald "
            "es gelingt.");
        if (!text.empty()) application_.Notify(text);
        // Nothing else may change for a long time: try again by itself.
        timer_.start(kRetry);
        return;
    }
    written_ = bytes;
    const std::string text = keeping_.Succeeded("Der Stand der Arbeit wird wieder festgehalten.\rDatei: " +
                                                QDir::toNativeSeparators(StatePath()).toStdString());
    if (!text.empty()) application_.Notify(text);
}

SessionKeeper::~SessionKeeper() {
    application_.TheWork().Unlisten(listener_);
    if (timer_.isActive()) application_.RunGuarded([this] { Keep(); });
    // The file written last is the one the next start brings back: this
    // program's work, as it ended last.
    QFile file(StatePath());
    if (!StatePath().isEmpty() && !QFileInfo(StatePath()).isSymLink() &&
        file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    }
}

}  // namespace kurvolat
