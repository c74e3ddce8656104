/*
 * Runs a modal file dialog for import or export, repeating it until the user cancels or a path is
 * settled. Both modes share the filters and the folder; exporting adds a suggested name and the
 * question about replacing.
 */
#include "tabledata/csv_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "plot/picture_dialog.h"

namespace kurvolat {

QString AskCsvPath(QWidget* parent, const QString& folder, CsvDialogMode mode) {
    const bool save = mode == CsvDialogMode::kSave;
    const QString title =
        save ? QStringLiteral("Tabelle exportieren") : QStringLiteral("Tabelle importieren");
    QFileDialog dialog(parent, title);
    SetUpGermanDialog(dialog, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setNameFilters({QStringLiteral("CSV-Datei (*.csv)"), QStringLiteral("Alle Dateien (*)")});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setDirectory(folder);
    if (save) dialog.selectFile(QStringLiteral("Wertetabelle.csv"));
    // A declined replacement runs the same dialog again, so the user can pick another name.
    // Imports and new names return without a question.
    while (dialog.exec() == QDialog::Accepted) {
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty()) return {};
        const QString& path = chosen.first();
        if (!save || !QFileInfo::exists(path) || QFileInfo(path).isDir() ||
            ReplaceConfirmed(&dialog, title, path)) {
            return path;
        }
    }
    return {};
}

}  // namespace kurvolat
