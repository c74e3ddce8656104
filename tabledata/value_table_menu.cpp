/*
 * Moves blocks of value pairs between the value table's edit boxes and the clipboard or CSV files.
 * The shared menu actions and the event filter on the boxes lead to the same paste and copy code,
 * run through the application's handler wrapper. Incoming text is read and its questions are
 * answered before a box is written, so a block that cannot be read leaves the table as it was.
 * Outgoing text is built from the boxes up to the last filled column. Focus changes and opened
 * menus set current_element_, which the paste action reads when it is triggered.
 */
#include "tabledata/value_table_menu.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStringDecoder>

#include <utility>

#include "files/whole_file.h"
#include "help/command_action.h"
#include "numbers/errors.h"
#include "platform/application.h"
#include "platform/qt_string.h"
#include "tabledata/csv_dialog.h"

namespace kurvolat {
namespace {

// No value table holds more; a bigger file is not one of ours.
constexpr qint64 kLargestFile = 1 << 20;

constexpr std::string_view kNotRead = "Die Tabelle konnte nicht importiert werden.";
constexpr std::string_view kNotWritten = "Die Tabelle konnte nicht exportiert werden.";

Error FileError(std::string_view what, const QString& path, const QString& reason) {
    return Error(FileFailureText(what, path, reason));
}

}  // namespace

ValueTableMenu::ValueTableMenu(Application& application, QWidget* window,
                               const std::array<Edit*, kBoxes>& boxes)
    : QObject(window), application_(application), window_(window), boxes_(boxes) {
    const auto add = [this](Command command, std::function<void()> body) {
        QAction* action = NewCommandAction(command, this);
        connect(action, &QAction::triggered, this, [this, body = std::move(body)] { Run(body); });
        table_actions_.push_back(action);
    };
    // The order of these calls fixes the indexes MenuFor uses: 0 paste, 1 copy, 2 import, 3
    // export.
    add(Command::kPasteTable, [this] { Paste(current_element_); });
    add(Command::kCopyTable, [this] { Copy(); });
    add(Command::kImportTable, [this] { ImportClick(); });
    add(Command::kExportTable, [this] { ExportClick(); });
    for (Edit* box : boxes_) {
        box->installEventFilter(this);
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
            // exec() returns once the menu is closed, and the menu is then destroyed. The table's
            // actions outlive it, because addAction() takes no ownership of an existing action.
            const std::unique_ptr<QMenu> menu = MenuFor(ElementOf(box));
            menu->exec(box->mapToGlobal(at));
        });
    }
}

char ValueTableMenu::DecimalSeparator() const { return application_.DecimalSeparator(); }

int ValueTableMenu::ElementOf(const QObject* box) const {
    for (int element = 0; element < kBoxes; ++element) {
        if (boxes_[static_cast<std::size_t>(element)] == box) return element;
    }
    // Tells eventFilter that the object is not one of the boxes, so its event is passed on.
    return -1;
}

void ValueTableMenu::Run(std::function<void()> body) const { application_.Handler(std::move(body))(); }

std::unique_ptr<QMenu> ValueTableMenu::MenuFor(int element) {
    Edit* box = boxes_.at(static_cast<std::size_t>(element));
    std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    // The box's own paste writes its keys into its text, as Qt shows them.
    const QString paste_keys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    // Qt writes an entry's keys after a tab in its text, so the paste entry is found by that part
    // whatever its translated name is. actions() returns a list of its own, so removing an entry
    // does not disturb the loop.
    for (QAction* own : menu->actions()) {
        if (own->text().section(QLatin1Char('\t'), 1) == paste_keys) menu->removeAction(own);
    }
    // Opening the menu need not move the focus, so the box is noted here as well as on FocusIn.
    current_element_ = element;
    menu->addSeparator();
    menu->addAction(table_actions_[0]);
    menu->addAction(table_actions_[1]);
    menu->addSeparator();
    menu->addAction(table_actions_[2]);
    menu->addAction(table_actions_[3]);
    if (!extra_entries_.empty()) menu->addSeparator();
    for (QAction* action : extra_entries_) menu->addAction(action);
    return menu;
}

bool ValueTableMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && ElementOf(watched) >= 0) current_element_ = ElementOf(watched);
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    const int element = ElementOf(watched);
    if (element < 0) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool paste_block =
        key->matches(QKeySequence::Paste) && IsTableBlock(ToStdString(QGuiApplication::clipboard()->text()));
    // With text selected, the plain copy key stays with the box and copies just the selection.
    const bool copy_table =
        KeysOf(Command::kCopyTable).contains(QKeySequence(key->keyCombination())) ||
        (key->matches(QKeySequence::Copy) && !boxes_[static_cast<std::size_t>(element)]->hasSelectedText());
    if (!paste_block && !copy_table) return false;
    // The key is ours, not a shortcut of the window's.
    if (event->type() == QEvent::ShortcutOverride) {
        // Once this is accepted, Qt delivers the key as a KeyPress, and the work is done then.
        // Doing it here too would run it twice.
        event->accept();
        return true;
    }
    if (paste_block) {
        Run([this, element] { Paste(element); });
    } else {
        Run([this] { Copy(); });
    }
    return true;
}

void ValueTableMenu::Paste(int element) {
    const std::string text = ToStdString(QGuiApplication::clipboard()->text());
    if (IsTableBlock(text)) {
        PasteText(element, text);
    } else {
        // One value is the box's own paste, as in any edit box.
        boxes_.at(static_cast<std::size_t>(element))->paste();
    }
}

TableBlock ValueTableMenu::ReadBlock(std::string_view text, int room) const {
    // Fetched once, so that reading, question and conversion all use the same separator.
    const char separator = DecimalSeparator();
    TableBlock block = ReadTableText(text, separator, room);
    // A block with this question has no lines, so the text is read a second time with the answer
    // as the comma's role.
    if (!block.comma_question.empty()) {
        const bool fields = application_.Ask(block.comma_question);
        block = ReadTableText(text, separator, room,
                              fields ? CommaRole::kFieldSeparator : CommaRole::kDecimalSeparator);
    }
    // Checked after any second reading, because the comma's role decides what the values are.
    // Answering no keeps them as they were written.
    if (!block.other_separator_value.empty()) {
        const std::string question = std::string("Die Werte sind mit „") + (separator == ',' ? "." : ",") +
                                     "“ als Dezimalzeichen geschrieben; hier ist es „" + separator +
                                     "“.\rAlle umwandeln (" + block.other_separator_value + " → " +
                                     block.converted_value + ")?";
        if (application_.Ask(question)) ConvertDecimalSeparators(block, separator);
    }
    return block;
}

void ValueTableMenu::PutBlock(int element, const TableBlock& block) {
    // With 13 columns, element 15 is column 2 of row 1, the f(x) row. Pairs pasted there still
    // start at column 2 and fill both rows; a single column fills only the f(x) row.
    const auto column = static_cast<std::size_t>(element % kColumns);
    const auto row = static_cast<std::size_t>(element / kColumns);
    // The block replaces the table from its first column on: what stood
    // behind it would otherwise be plotted as pairs of the new series.
    for (std::size_t at = column; at < kColumns; ++at) {
        const std::size_t i = at - column;
        // Past the end of the block an empty line is used, which clears the remaining columns.
        const TableLine line = i < block.lines.size() ? block.lines[i] : TableLine{};
        if (block.pairs) {
            boxes_[at]->SetText(line.x);
            boxes_[kColumns + at]->SetText(line.fx);
        } else {
            boxes_[row * kColumns + at]->SetText(line.x);
        }
    }
}

// The room is what is left from the box's column on: element 15 of 13 columns leaves 11 lines.
// ReadBlock throws before PutBlock is entered, so a block that is too long changes nothing.
void ValueTableMenu::PasteText(int element, std::string_view text) {
    PutBlock(element, ReadBlock(text, kColumns - element % kColumns));
}

std::vector<TableLine> ValueTableMenu::FilledLines() const {
    std::vector<TableLine> lines;
    std::size_t used = 0;
    for (std::size_t column = 0; column < kColumns; ++column) {
        lines.push_back({boxes_[column]->Text(), boxes_[kColumns + column]->Text()});
        if (!lines.back().x.empty() || !lines.back().fx.empty()) used = column + 1;
    }
    // Only empty columns at the end are cut; gaps stay as empty pairs. Entries in columns 0 and 3
    // give four lines, the middle two empty, and an empty table gives none.
    lines.resize(used);
    return lines;
}

// The tab makes even a single copied pair count as a block when it is pasted back.
std::string ValueTableMenu::TableText() const { return WriteTableText(FilledLines(), '\t'); }

void ValueTableMenu::Copy() const { QGuiApplication::clipboard()->setText(ToQString(TableText())); }

void ValueTableMenu::Import(const QString& path) {
    const QByteArray bytes = ReadWholeFile(path, kLargestFile, kNotRead);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    // The decoder replaces invalid bytes instead of stopping, so without this check damaged text
    // would go on to be read as values.
    if (decoder.hasError()) throw FileError(kNotRead, path, QStringLiteral("Die Datei ist kein UTF-8-Text."));
    TableBlock block;
    try {
        // Read whole, questions answered, before anything changes.
        block = ReadBlock(ToStdString(text), kColumns);
    } catch (const TableTextError& error) {
        // The reader knows only the text, so the path is added here.
        throw FileError(kNotRead, path, QString::fromStdString(error.what()));
    }
    // A file of one column empties the f(x) row too: it is the whole table.
    for (Edit* box : boxes_) box->SetText("");
    // Element 0 puts a file of one column into the x row and matches the full room given to
    // ReadBlock.
    PutBlock(0, block);
}

void ValueTableMenu::Export(const QString& path) const {
    // A comma between the values only where it is not the decimal separator.
    const char field_separator = DecimalSeparator() == ',' ? ';' : ',';
    // No value in this line is a number, so ReadTableText skips it as a header when the file is
    // imported again.
    std::string text = std::string("x") + field_separator + "f(x)\n";
    text += WriteTableText(FilledLines(), field_separator);
    WriteWholeFile(path, QByteArray::fromStdString(text), kNotWritten);
}

QString ValueTableMenu::AskPath(CsvDialogMode mode) {
    if (folder_.isEmpty()) folder_ = QDir::homePath();
    QString path = AskCsvPath(window_, folder_, mode);
    // Without a chosen path the remembered folder stays as it was.
    if (!path.isEmpty()) folder_ = QFileInfo(path).absolutePath();
    return path;
}

void ValueTableMenu::ImportClick() {
    const QString path = AskPath(CsvDialogMode::kOpen);
    if (!path.isEmpty()) Import(path);
}

void ValueTableMenu::ExportClick() {
    const QString path = AskPath(CsvDialogMode::kSave);
    if (!path.isEmpty()) Export(path);
}

}  // namespace kurvolat
