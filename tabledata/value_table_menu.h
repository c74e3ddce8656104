#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "platform/edit.h"
#include "tabledata/csv_dialog.h"
#include "tabledata/table_text.h"

class QAction;
class QMenu;

namespace kurvolat {

class Application;

// The value table's clipboard and CSV files: Ctrl+V of a block copied from a
// spreadsheet, "Tabelle kopieren" (Ctrl+Shift+C, or Ctrl+C with nothing
// selected), import and export, all in the context menu of every box. The
// boxes keep their own editing; only a block, not a single value, is taken
// over from them.
class ValueTableMenu : public QObject {
public:
    static constexpr int kColumns = Document::kColumns;
    static constexpr int kBoxes = 2 * kColumns;

    // `boxes` are the x row's 13 boxes, then the f(x) row's.
    ValueTableMenu(Application& application, QWidget* window, const std::array<Edit*, kBoxes>& boxes);

    // Puts a block into the table from the column of box `element` on: pairs
    // into both rows, a single column into that box's row only; the columns
    // behind it are emptied. Commas that could be read two ways ask which,
    // and a value with the other decimal separator asks once whether to
    // convert them all. Throws TableTextError, changing nothing, when the
    // block does not fit.
    void PasteText(int element, std::string_view text);
    // The filled part of the table: a line for every column up to the last
    // one with an entry, x and f(x) separated by a tab.
    std::string TableText() const;
    // The whole table from a CSV file, or into one; throws Error naming the
    // file and the reason.
    void Import(const QString& path);
    void Export(const QString& path) const;

    // The box's context menu: the edit box's own entries but its paste,
    // which "Tabelle einfügen" does for a single value too, then the
    // table's, then those added here. The table's entries act on that box
    // until another one is worked in.
    std::unique_ptr<QMenu> MenuFor(int element);
    void AddEntry(QAction* action) { extra_entries_.push_back(action); }
    // "Tabelle einfügen", "Tabelle kopieren", "Tabelle importieren …" and
    // "Tabelle exportieren …", the same objects in every box's menu and in
    // the menu bar; pasting goes to the box last worked in.
    const std::vector<QAction*>& TableActions() const noexcept { return table_actions_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int ElementOf(const QObject* box) const;
    // Every column up to the last one with an entry.
    std::vector<TableLine> FilledLines() const;
    void Paste(int element);
    // The block read and its questions asked; nothing changes yet.
    TableBlock ReadBlock(std::string_view text, int room) const;
    void PutBlock(int element, const TableBlock& block);
    void Copy() const;
    // The file dialog, opening where the last one was left.
    QString AskPath(CsvDialogMode mode);
    void ImportClick();
    void ExportClick();
    // Runs a menu entry or key as a handler: an error is reported, not thrown.
    void Run(std::function<void()> body) const;
    char DecimalSeparator() const;

    Application& application_;
    QWidget* window_;
    std::array<Edit*, kBoxes> boxes_;
    // Where the file dialogs open; the last folder used in this session.
    QString folder_;
    std::vector<QAction*> extra_entries_;
    std::vector<QAction*> table_actions_;
    // The box the table's entries act on: the one last focused or whose
    // menu was opened last.
    int current_element_ = 0;
};

}  // namespace kurvolat
