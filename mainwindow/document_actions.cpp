/*
 * Offers the document commands as actions on the main window and carries them out on the
 * application's work. A chosen command runs through RunGuarded, and New and Open first pass
 * MayReplace, which may itself lead into a save. The ends of all these paths are New, Open and
 * SaveTo: they change or write the work and then call Adopt to record its file and saved state.
 * Path and unsaved state are kept by the work, not here, so each question about them is put to it
 * anew.
 */
#include "mainwindow/document_actions.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>

#include "access/announcer.h"
#include "document/document_file.h"
#include "files/preferences.h"
#include "help/command_action.h"
#include "mainwindow/main_form.h"
#include "platform/application.h"
#include "platform/qt_string.h"
#include "plot/picture_dialog.h"

namespace kurvolat {
namespace {

const QString kSuffix = QStringLiteral("kurvolat");

// The platform may name a documents folder that does not exist on disk, so the name counts only
// when it is a folder; otherwise the home folder serves.
QString DefaultDocumentFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Asks for a document to open or a place to save it; empty when cancelled.
QString AskDocumentPath(QWidget* parent, QFileDialog::AcceptMode mode, const QString& folder,
                        const QString& name) {
    const QString title = mode == QFileDialog::AcceptSave ? QStringLiteral("Dokument speichern")
                                                          : QStringLiteral("Dokument öffnen");
    QFileDialog dialog(parent, title);
    SetUpGermanDialog(dialog, mode);
    dialog.setNameFilters({QStringLiteral("Kurvolat-Dokument (*.kurvolat)")});
    dialog.setDefaultSuffix(kSuffix);
    dialog.setDirectory(folder);
    if (!name.isEmpty()) dialog.selectFile(name);
    // Refusing the replacement shows the same dialog again, so the user can choose another name
    // without starting over. The question comes up only when saving onto an existing path that is
    // not a folder.
    while (dialog.exec() == QDialog::Accepted) {
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty()) return {};
        const QString& path = chosen.first();
        if (mode == QFileDialog::AcceptOpen || !QFileInfo::exists(path) || QFileInfo(path).isDir() ||
            ReplaceConfirmed(&dialog, title, path)) {
            return path;
        }
    }
    return {};
}

}  // namespace

DocumentActions::DocumentActions(Application& application, TForm1& form)
    : application_(application), form_(form) {
    // With this policy Qt builds the context menu from the window's own actions in the order they
    // were added, so the order of the calls below is the order of the entries.
    form_.setContextMenuPolicy(Qt::ActionsContextMenu);
    AddEntry(Command::kNew, &DocumentActions::NewClick);
    AddEntry(Command::kOpen, &DocumentActions::OpenClick);
    const CommandEntry& recent = EntryOf(Command::kRecent);
    recent_ = std::make_unique<QMenu>(ToQString(recent.text));
    recent_->menuAction()->setObjectName(ToQString(recent.id));
    form_.addAction(recent_->menuAction());
    QObject::connect(recent_.get(), &QMenu::aboutToShow, recent_.get(), [this] { FillRecentMenu(); });
    // A menu that is empty until shown would be greyed out in the context
    // menu; filled now, it is up to date when opened.
    FillRecentMenu();
    AddEntry(Command::kSave, &DocumentActions::SaveClick);
    AddEntry(Command::kSaveAs, &DocumentActions::SaveAsClick);
}

// The inner lambda calls the method through its pointer, inside RunGuarded. Both lambdas hold this
// while the connection hangs on form_, so this object must exist as long as the window can trigger
// the action.
void DocumentActions::AddEntry(Command command, void (DocumentActions::*method)()) {
    QAction* action = NewCommandAction(command, &form_);
    QObject::connect(action, &QAction::triggered, &form_,
                     [this, method] { application_.RunGuarded([this, method] { (this->*method)(); }); });
    form_.addAction(action);
}

// Clearing first keeps repeated calls from doubling the entries. Each entry holds its own copy of
// the path as stored; only the label shown has native separators.
void DocumentActions::FillRecentMenu() {
    recent_->clear();
    const QStringList recent = Preferences::RecentDocuments();
    for (const QString& path : recent) {
        QAction* entry = recent_->addAction(QDir::toNativeSeparators(path));
        QObject::connect(entry, &QAction::triggered, &form_, [this, path] {
            application_.RunGuarded([this, path] {
                if (MayReplace()) Open(path);
            });
        });
    }
    recent_->setEnabled(!recent.isEmpty());
}

// Works on a copy: the separator is set there for the caller, and the work itself stays as it is.
Document DocumentActions::Current() const {
    Document document = application_.TheWork().Now();
    document.decimal_separator = application_.DecimalSeparator();
    return document;
}

void DocumentActions::Show(const Document& document) { application_.TheWork().Replace(document); }

const QString& DocumentActions::Path() const noexcept { return application_.TheWork().Path(); }

bool DocumentActions::Unsaved() const { return application_.TheWork().Unsaved(); }

void DocumentActions::Adopt(const QString& path, bool unsaved) {
    application_.TheWork().Adopt(path, unsaved);
}

// Show comes before Adopt, because Adopt takes the controls as they then stand for the saved
// state; the other way round, the old content would count as saved.
void DocumentActions::New() {
    Document start;
    start.decimal_separator = application_.DecimalSeparator();
    Show(start);
    Adopt({}, false);
}

void DocumentActions::Open(const QString& path) {
    // Read whole before anything on the screen changes.
    const Document document = DocumentFile::Open(path, application_.DecimalSeparator());
    Show(document);
    // Stored as an absolute path, so a later save does not depend on the current directory. The
    // recent list below reads it back through Path().
    Adopt(QFileInfo(path).absoluteFilePath(), false);
    application_.Notify(Preferences::AddRecentDocument(Path()));
    // The title loses its mark only when there were changes; the user hears
    // every save.
    Announce(&form_, QStringLiteral("Gespeichert: %1").arg(QFileInfo(path).fileName()));
}

// When Save throws, the remaining lines are skipped, so the work keeps its former path and still
// counts as unsaved.
void DocumentActions::SaveTo(const QString& path) {
    DocumentFile::Save(path, Current());
    Adopt(QFileInfo(path).absoluteFilePath(), false);
    application_.Notify(Preferences::AddRecentDocument(Path()));
    // The title loses its mark only when there were changes; the user hears
    // every save.
    Announce(&form_, QStringLiteral("Gespeichert: %1").arg(QFileInfo(path).fileName()));
}

QString DocumentActions::FolderForDialog() const {
    return Preferences::DocumentFolder(DefaultDocumentFolder());
}

bool DocumentActions::MayReplace() {
    if (!Unsaved()) return true;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    if (AskToSave) {
        answer = AskToSave();
    } else {
        const QString name = Path().isEmpty() ? QStringLiteral("Unbenannt") : QFileInfo(Path()).fileName();
        QMessageBox box(
            QMessageBox::Warning, QString::fromStdString(application_.Title()),
            QStringLiteral("Das Dokument „%1“ hat Änderungen, die nicht gespeichert sind.").arg(name),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &form_);
        box.setInformativeText(QStringLiteral("Sollen sie gespeichert werden?"));
        box.setDefaultButton(QMessageBox::Save);
        answer = static_cast<QMessageBox::StandardButton>(box.exec());
    }
    if (answer == QMessageBox::Save) {
        SaveClick();
        // SaveClick returns nothing, and the user may have cancelled the file dialog it can open.
        // Asking the work again tells whether the save took place.
        return !Unsaved();
    }
    return answer == QMessageBox::Discard;
}

void DocumentActions::NewClick() {
    if (MayReplace()) New();
}

void DocumentActions::OpenClick() {
    // Asked before the file dialog, so cancelling here spares the user choosing a file. Cancelling
    // the dialog afterwards leaves the work in place, even after Discard.
    if (!MayReplace()) return;
    const QString path = AskDocumentPath(&form_, QFileDialog::AcceptOpen, FolderForDialog(), {});
    if (path.isEmpty()) return;
    application_.Notify(Preferences::SetDocumentFolder(QFileInfo(path).absolutePath()));
    Open(path);
}

// A document without a file has no place to be written to, so it takes the way of SaveAsClick.
void DocumentActions::SaveClick() {
    if (Path().isEmpty()) {
        SaveAsClick();
        return;
    }
    SaveTo(Path());
}

void DocumentActions::SaveAsClick() {
    const QString name =
        Path().isEmpty() ? QStringLiteral("Diagramm.kurvolat") : QFileInfo(Path()).fileName();
    const QString path = AskDocumentPath(&form_, QFileDialog::AcceptSave, FolderForDialog(), name);
    if (path.isEmpty()) return;
    application_.Notify(Preferences::SetDocumentFolder(QFileInfo(path).absolutePath()));
    SaveTo(path);
}

}  // namespace kurvolat
