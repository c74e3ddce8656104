#include "mainwindow/document_actions.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>

#include "document/document_file.h"
#include "files/preferences.h"
#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "platform/application.h"
#include "plot/picture_dialog.h"

namespace kurvolat {
namespace {

const QString kSuffix = QStringLiteral("kurvolat");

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
    form_.setContextMenuPolicy(Qt::ActionsContextMenu);
    AddEntry("Neu", QKeySequence(Qt::CTRL | Qt::Key_N), &DocumentActions::NewClick);
    AddEntry("Öffnen …", QKeySequence(Qt::CTRL | Qt::Key_O), &DocumentActions::OpenClick);
    recent_ = std::make_unique<QMenu>(QStringLiteral("Zuletzt geöffnet"));
    form_.addAction(recent_->menuAction());
    QObject::connect(recent_.get(), &QMenu::aboutToShow, recent_.get(), [this] { FillRecentMenu(); });
    // A menu that is empty until shown would be greyed out in the context
    // menu; filled now, it is up to date when opened.
    FillRecentMenu();
    AddEntry("Speichern", QKeySequence(Qt::CTRL | Qt::Key_S), &DocumentActions::SaveClick);
    AddEntry("Speichern unter …", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
             &DocumentActions::SaveAsClick);
}

void DocumentActions::AddEntry(const char* text, const QKeySequence& keys,
                               void (DocumentActions::*method)()) {
    auto* action = new QAction(QString::fromUtf8(text), &form_);
    action->setShortcut(keys);
    // The keys work wherever the focus is in the main window.
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &form_,
                     [this, method] { application_.RunGuarded([this, method] { (this->*method)(); }); });
    form_.addAction(action);
}

void DocumentActions::FillRecentMenu() {
    recent_->clear();
    const QStringList recent = Preferences::RecentDocuments();
    for (const QString& path : recent) {
        QAction* entry = recent_->addAction(QDir::toNativeSeparators(path));
        QObject::connect(entry, &QAction::triggered, &form_,
                         [this, path] { application_.RunGuarded([this, path] { Open(path); }); });
    }
    recent_->setEnabled(!recent.isEmpty());
}

Document DocumentActions::Current() const {
    Document document;
    for (int column = 0; column < Document::kColumns; ++column) {
        const auto index = static_cast<std::size_t>(column);
        document.x.at(index) = form_.ValueTableText(1, column);
        document.fx.at(index) = form_.ValueTableText(2, column);
    }
    document.x_caption = form_.Edit1Text();
    document.y_caption = form_.Edit2Text();
    document.x_scale = form_.Edit3Text();
    document.y_scale = form_.Edit4Text();
    document.layout = form_.ComboBox1ItemIndex();
    document.layout_text = form_.ComboBox1->Text();
    document.join_points = form_.CheckBox1Checked();
    document.function_source = form_.RadioButton2Checked();
    if (Form2 != nullptr) document.function = Form2->Entry();
    document.handed_over = form_.Label11->Caption();
    document.decimal_separator = application_.DecimalSeparator();
    return document;
}

void DocumentActions::Show(const Document& document) {
    for (int column = 0; column < Document::kColumns; ++column) {
        const auto index = static_cast<std::size_t>(column);
        form_.ValueTableBox(column)->SetText(document.x.at(index));
        form_.ValueTableBox(Document::kColumns + column)->SetText(document.fx.at(index));
    }
    form_.Edit1->SetText(document.x_caption);
    form_.Edit2->SetText(document.y_caption);
    form_.Edit3->SetText(document.x_scale);
    form_.Edit4->SetText(document.y_scale);
    form_.ComboBox1->SetItemIndex(document.layout);
    if (document.layout < 0) form_.ComboBox1->setEditText(QString::fromStdString(document.layout_text));
    form_.CheckBox1->SetChecked(document.join_points);
    form_.RadioButton1->SetChecked(!document.function_source);
    form_.RadioButton2->SetChecked(document.function_source);
    form_.Label11->SetCaption(document.handed_over);
    if (Form2 != nullptr) Form2->SetEntry(document.function);
}

bool DocumentActions::Unsaved() const { return DocumentFile::Write(Current()) != saved_; }

void DocumentActions::Adopt(const QString& path, bool unsaved) {
    path_ = path;
    saved_ = unsaved ? QByteArray() : DocumentFile::Write(Current());
}

void DocumentActions::New() {
    Show(Document());
    Adopt({}, false);
}

void DocumentActions::Open(const QString& path) {
    // Read whole before anything on the screen changes.
    const Document document = DocumentFile::Open(path, application_.DecimalSeparator());
    Show(document);
    Adopt(QFileInfo(path).absoluteFilePath(), false);
    application_.Notify(Preferences::AddRecentDocument(path_));
}

void DocumentActions::SaveTo(const QString& path) {
    DocumentFile::Save(path, Current());
    Adopt(QFileInfo(path).absoluteFilePath(), false);
    application_.Notify(Preferences::AddRecentDocument(path_));
}

QString DocumentActions::FolderForDialog() const {
    return Preferences::DocumentFolder(DefaultDocumentFolder());
}

void DocumentActions::NewClick() { New(); }

void DocumentActions::OpenClick() {
    const QString path = AskDocumentPath(&form_, QFileDialog::AcceptOpen, FolderForDialog(), {});
    if (path.isEmpty()) return;
    application_.Notify(Preferences::SetDocumentFolder(QFileInfo(path).absolutePath()));
    Open(path);
}

void DocumentActions::SaveClick() {
    if (path_.isEmpty()) {
        SaveAsClick();
        return;
    }
    SaveTo(path_);
}

void DocumentActions::SaveAsClick() {
    const QString name = path_.isEmpty() ? QStringLiteral("Diagramm.kurvolat") : QFileInfo(path_).fileName();
    const QString path = AskDocumentPath(&form_, QFileDialog::AcceptSave, FolderForDialog(), name);
    if (path.isEmpty()) return;
    application_.Notify(Preferences::SetDocumentFolder(QFileInfo(path).absolutePath()));
    SaveTo(path);
}

}  // namespace kurvolat
