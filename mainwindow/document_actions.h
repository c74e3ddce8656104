#pragma once

#include <QByteArray>
#include <QMenu>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

#include "document/document.h"
#include "help/commands.h"

namespace kurvolat {

class Application;
class TForm1;

// The user's work as a document: "Neu", "Öffnen …", "Speichern",
// "Speichern unter …" and "Zuletzt geöffnet" on the main window's keys and
// in its context menu, over the application's work.
class DocumentActions {
public:
    DocumentActions(Application& application, TForm1& form);

    DocumentActions(const DocumentActions&) = delete;
    DocumentActions& operator=(const DocumentActions&) = delete;

    // The document the controls hold now, its numbers with the locale's
    // separator.
    Document Current() const;
    // Makes `document` the work, as one undo step.
    void Show(const Document& document);

    // Whether the work may give way to another document: true when it has
    // no unsaved changes, or when the user saved them or chose to discard
    // them; false when the user cancelled (or saving failed).
    bool MayReplace();
    // Asks whether to save unsaved changes: Save, Discard or Cancel. Tests
    // answer instead of the user; by default a modal box with Qt's buttons.
    std::function<QMessageBox::StandardButton()> AskToSave;

    // Each throws Error with the German message; an open that fails
    // changes nothing on the screen.
    void New();
    void Open(const QString& path);
    void SaveTo(const QString& path);

    // The file the document was opened from or saved to; empty for a new one.
    const QString& Path() const noexcept;
    // Whether the controls differ from what was last opened or saved (for a
    // new document: from the start state).
    bool Unsaved() const;
    // Takes `path` as the document's file, the controls as they stand
    // being its saved state unless `unsaved`.
    void Adopt(const QString& path, bool unsaved);

private:
    void AddEntry(Command command, void (DocumentActions::*method)());
    void NewClick();
    void OpenClick();
    void SaveClick();
    void SaveAsClick();
    void FillRecentMenu();
    QString FolderForDialog() const;

    Application& application_;
    TForm1& form_;
    // Not a child of the window: the window's children are its controls.
    std::unique_ptr<QMenu> recent_;
};

}  // namespace kurvolat
