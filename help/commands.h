#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kurvolat {

// Everything the user can ask of the program by name or key: one row each,
// read by the actions that carry them out, by the menu bar, by the handbook
// and by the test that holds the manual pages and the README to them.
enum class Command {
    kNew,
    kOpen,
    kRecent,
    kSave,
    kSaveAs,
    kQuit,
    kUndo,
    kRedo,
    kPasteTable,
    kCopyTable,
    kImportTable,
    kExportTable,
    kFunctionText,
    kGenerate,
    kScaleFit,
    kFitCurve,
    kCurveAnalysis,
    kReadValues,
    kHandbook,
    kShortcuts,
    kAbout,
    kSavePicture,
    kCopyPicture,
    kPrint,
    kPrintPreview,
    kClosePlot,
    kCloseWindow,
    kListen,
    kStopSound,
    kSaveSound,
    kZoomIn,
    kZoomOut,
    kZoomBack,
    kTraceLeft,
    kTraceRight,
    kTraceColumnLeft,
    kTraceColumnRight,
    kTraceFirst,
    kTraceLast,
    kTracePlaceLeft,
    kTracePlaceRight,
    kPasteFunction,
    kCopyFunction,
    kHandOver,
    kClearEntry,
    kCopyList,
};

struct CommandEntry {
    Command command;
    // A name without blanks or umlauts, for finding the action of a command.
    std::string_view id;
    // The entry's text in menus, as the user reads it.
    std::string_view text;
    // The keys in Qt's portable notation ("Ctrl+Shift+S"), several
    // separated by "; "; empty for a command that has none.
    std::string_view keys;
    // Where the keys work, in words for the handbook.
    std::string_view where;
};

// Every command, in the order the handbook lists them.
std::span<const CommandEntry> Commands();
const CommandEntry& EntryOf(Command command);

// The keys of a command one by one, in the portable notation.
std::vector<std::string> KeyList(std::string_view keys);
// A key in the notation of German keyboards and manuals: "Strg+Umschalt+S".
std::string GermanKeys(std::string_view key);

// The main window's menu bar: each menu's title (with its "&" letter) and
// its entries, groups of entries separated by a line.
struct MenuOfBar {
    std::string_view title;
    std::vector<std::vector<Command>> groups;
};
const std::vector<MenuOfBar>& MainMenuBar();

}  // namespace kurvolat
