/*
 * Holds one constant table with a row per command and the functions that read it. EntryOf finds a
 * row by its command and Commands hands out the whole table in its order. A row packs its keys
 * into one string, so a reader first splits it with KeyList and may then pass each piece to
 * GermanKeys for the German names. MainMenuBar arranges commands by enum value alone, which leaves
 * texts and keys to the rows. Everything handed out by reference or span lives as long as the
 * program.
 */
#include "help/commands.h"

#include <array>
#include <stdexcept>

namespace kurvolat {
namespace {

// Values for the `where` column, printed in the handbook and the key lists. They are words for a
// reader and bind no key to a window.
constexpr std::string_view kMain = "Hauptfenster";
constexpr std::string_view kKeypad = "Funktioneingabeeinheit";
constexpr std::string_view kPlot = "Diagramm";
constexpr std::string_view kMainAndKeypad = "Hauptfenster und Funktioneingabeeinheit";
constexpr std::string_view kMainAndPlot = "Hauptfenster und Diagramm";
constexpr std::string_view kTable = "Wertetabelle";
constexpr std::string_view kEverywhere = "jedes Fenster";
constexpr std::string_view kLists = "Kurvendiskussion und Ausgleichskurve";
constexpr std::string_view kClosable = "Funktioneingabeeinheit, Kurvendiskussion und Ausgleichskurve";

// The size follows from the rows, and nothing at compile time ties them to the enum: a command
// added there without a row here makes EntryOf throw. The same key may stand in several rows whose
// windows differ, as Ctrl+S saves the document in the main window and the picture in the plot
// window. A row's place decides only the order in which listings show it.
constexpr std::array kCommands{
    CommandEntry{Command::kNew, "neu", "Neu", "Ctrl+N", kMain},
    CommandEntry{Command::kOpen, "oeffnen", "Öffnen …", "Ctrl+O", kMain},
    CommandEntry{Command::kRecent, "zuletzt", "Zuletzt geöffnet", "", kMain},
    CommandEntry{Command::kSave, "speichern", "Speichern", "Ctrl+S", kMain},
    CommandEntry{Command::kSaveAs, "speichern_unter", "Speichern unter …", "Ctrl+Shift+S", kMain},
    CommandEntry{Command::kQuit, "beenden", "Beenden", "Ctrl+Q", kMain},
    CommandEntry{Command::kUndo, "rueckgaengig", "Rückgängig", "Ctrl+Z", kMainAndKeypad},
    CommandEntry{Command::kRedo, "wiederholen", "Wiederholen", "Ctrl+Shift+Z; Ctrl+Y", kMainAndKeypad},
    CommandEntry{Command::kPasteTable, "tabelle_einfuegen", "Tabelle einfügen", "Ctrl+V", kTable},
    CommandEntry{Command::kCopyTable, "tabelle_kopieren", "Tabelle kopieren", "Ctrl+Shift+C", kTable},
    CommandEntry{Command::kImportTable, "tabelle_importieren", "Tabelle importieren …", "", kTable},
    CommandEntry{Command::kExportTable, "tabelle_exportieren", "Tabelle exportieren …", "", kTable},
    CommandEntry{Command::kFunctionText, "funktion_als_text", "Funktion als Text …", "Ctrl+T",
                 kMainAndKeypad},
    CommandEntry{Command::kGenerate, "diagramm_generieren", "Diagramm generieren", "", kMain},
    CommandEntry{Command::kScaleFit, "einteilung_passend", "Einteilung passend", "Ctrl+E", kMain},
    CommandEntry{Command::kFitCurve, "ausgleichskurve", "Ausgleichskurve …", "Ctrl+R", kMainAndPlot},
    CommandEntry{Command::kCurveAnalysis, "kurvendiskussion", "Kurvendiskussion …", "Ctrl+K", kMainAndPlot},
    CommandEntry{Command::kReadValues, "werte_vorlesen", "Werte vorlesen", "Ctrl+L", kMainAndPlot},
    CommandEntry{Command::kHandbook, "handbuch", "Handbuch", "F1", kEverywhere},
    CommandEntry{Command::kShortcuts, "tastenkuerzel", "Tastenkürzel", "", kMain},
    CommandEntry{Command::kAbout, "ueber", "Über Kurvolat", "", kMain},
    CommandEntry{Command::kSavePicture, "bild_speichern", "Bild speichern …", "Ctrl+S", kPlot},
    CommandEntry{Command::kCopyPicture, "bild_kopieren", "Bild kopieren", "Ctrl+C", kPlot},
    CommandEntry{Command::kPrint, "drucken", "Drucken …", "Ctrl+P", kPlot},
    CommandEntry{Command::kPrintPreview, "druckvorschau", "Druckvorschau …", "Ctrl+Shift+P", kPlot},
    CommandEntry{Command::kClosePlot, "diagramm_schliessen", "Diagramm schließen", "Esc; Ctrl+W", kPlot},
    CommandEntry{Command::kCloseWindow, "fenster_schliessen", "Fenster schließen", "Esc; Ctrl+W", kClosable},
    CommandEntry{Command::kListen, "diagramm_anhoeren", "Diagramm anhören", "H", kPlot},
    CommandEntry{Command::kStopSound, "anhoeren_beenden", "Anhören beenden", "Space", kPlot},
    CommandEntry{Command::kSaveSound, "klang_speichern", "Klang speichern …", "Ctrl+Shift+H", kPlot},
    // The zoom and the trace point are keys of the plot window without a
    // menu entry; the number pad's + and − zoom with Ctrl and alone.
    CommandEntry{Command::kZoomIn, "vergroessern", "Vergrößern", "Ctrl++; Ctrl+=; Ctrl+Num++; Num++", kPlot},
    CommandEntry{Command::kZoomOut, "verkleinern", "Verkleinern", "Ctrl+-; Ctrl+Num+-; Num+-", kPlot},
    CommandEntry{Command::kZoomBack, "einteilung_zurueck", "Einteilung wie vor dem Zoomen",
                 "Ctrl+0; Ctrl+Num+0", kPlot},
    CommandEntry{Command::kTraceLeft, "spur_links", "Spurpunkt eine Einteilung nach links", "Left", kPlot},
    CommandEntry{Command::kTraceRight, "spur_rechts", "Spurpunkt eine Einteilung nach rechts", "Right",
                 kPlot},
    CommandEntry{Command::kTraceColumnLeft, "spur_spalte_links", "Spurpunkt eine Pixelspalte nach links",
                 "Shift+Left", kPlot},
    CommandEntry{Command::kTraceColumnRight, "spur_spalte_rechts", "Spurpunkt eine Pixelspalte nach rechts",
                 "Shift+Right", kPlot},
    CommandEntry{Command::kTraceFirst, "spur_anfang", "Spurpunkt an den Anfang", "Home", kPlot},
    CommandEntry{Command::kTraceLast, "spur_ende", "Spurpunkt an das Ende", "End", kPlot},
    CommandEntry{Command::kTracePlaceLeft, "spur_stelle_links", "Spurpunkt zur vorigen gesicherten Stelle",
                 "Ctrl+Left", kPlot},
    CommandEntry{Command::kTracePlaceRight, "spur_stelle_rechts", "Spurpunkt zur nächsten gesicherten Stelle",
                 "Ctrl+Right", kPlot},
    CommandEntry{Command::kPasteFunction, "funktion_einfuegen", "Funktion einfügen", "Ctrl+V", kKeypad},
    CommandEntry{Command::kCopyFunction, "funktion_kopieren", "Funktion kopieren", "Ctrl+C", kKeypad},
    CommandEntry{Command::kHandOver, "eingabe", "Eingabe", "Ctrl+Return", kKeypad},
    CommandEntry{Command::kClearEntry, "loeschen", "Löschen", "Ctrl+Del", kKeypad},
    CommandEntry{Command::kCopyList, "liste_kopieren", "Liste kopieren", "Ctrl+C", kLists},
};

}  // namespace

std::span<const CommandEntry> Commands() { return kCommands; }

// Searches by the command field, so rows need not follow the enum's order. The reference points
// into the constant table and may be kept.
const CommandEntry& EntryOf(Command command) {
    for (const CommandEntry& entry : kCommands) {
        if (entry.command == command) return entry;
    }
    throw std::logic_error("a command without an entry");
}

// Cuts at each "; ", blank included. "Ctrl+Shift+Z; Ctrl+Y" has it at 12: the first piece is
// characters 0 to 11, the rest starts at 14 and has no further separator, so it becomes the last
// piece. An empty string gives an empty list.
std::vector<std::string> KeyList(std::string_view keys) {
    std::vector<std::string> list;
    while (!keys.empty()) {
        const std::size_t end = keys.find("; ");
        list.emplace_back(keys.substr(0, end));
        // Without a separator the rest has just been taken whole. npos + 2 would wrap round to 1
        // and feed the key back without its first character.
        keys = end == std::string_view::npos ? std::string_view() : keys.substr(end + 2);
    }
    return list;
}

// Replaces each name between the joining plus signs and keeps those the table lacks, such as S or
// F1. "Ctrl+Num++" splits at 4 and 8; the name starting at 9 is the plus key, so the result is
// "Strg+Ziffernblock+Plus".
std::string GermanKeys(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kNames{{
        {"Ctrl", "Strg"},
        {"Shift", "Umschalt"},
        {"Del", "Entf"},
        {"Return", "Eingabetaste"},
        {"Esc", "Esc"},
        {"Space", "Leertaste"},
        {"Left", "Links"},
        {"Right", "Rechts"},
        {"Home", "Pos1"},
        {"End", "Ende"},
        {"Num", "Ziffernblock"},
        {"+", "Plus"},
        {"-", "Minus"},
    }};
    std::string german;
    std::size_t start = 0;
    while (start < key.size()) {
        // A "+" where a name starts is the plus key itself ("Ctrl++").
        std::size_t end = key.find('+', start + 1);
        if (end == std::string_view::npos) end = key.size();
        const std::string_view part = key.substr(start, end - start);
        std::string_view name = part;
        for (const auto& [portable, local] : kNames) {
            if (part == portable) name = local;
        }
        if (!german.empty()) german += '+';
        german += name;
        // Steps over the joining plus. After the last name `start` is one past the size, which
        // also ends the loop.
        start = end + 1;
    }
    return german;
}

const std::vector<MenuOfBar>& MainMenuBar() {
    using enum Command;
    // Built on the first call and then shared. The letter after & opens a menu with Alt and has to
    // differ between the menus: Datei takes D, so Diagramm uses its i.
    static const std::vector<MenuOfBar> menus{
        {"&Datei", {{kNew, kOpen, kRecent}, {kSave, kSaveAs}, {kQuit}}},
        {"&Bearbeiten",
         {{kUndo, kRedo}, {kPasteTable, kCopyTable, kImportTable, kExportTable}, {kFunctionText}}},
        {"D&iagramm", {{kGenerate}, {kScaleFit, kFitCurve, kCurveAnalysis, kReadValues}}},
        {"&Hilfe", {{kHandbook, kShortcuts}, {kAbout}}},
    };
    return menus;
}

}  // namespace kurvolat
