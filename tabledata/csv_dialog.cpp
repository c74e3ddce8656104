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
    // Qt's own dialog: the same on every desktop, and driven by X events alone.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("Speichern") : QStringLiteral("Öffnen"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    dialog.setNameFilters({QStringLiteral("CSV-Datei (*.csv)"), QStringLiteral("Alle Dateien (*)")});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setDirectory(folder);
    if (save) dialog.selectFile(QStringLiteral("Wertetabelle.csv"));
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
