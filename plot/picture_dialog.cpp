#include "plot/picture_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>

#include <climits>

#include <algorithm>
#include <span>

namespace kurvolat {
namespace {

constexpr SaveType kPictureTypes[] = {
    {"PNG-Bild (*.png)", "png"},
    {"SVG-Grafik (*.svg)", "svg"},
    {"PDF-Dokument (*.pdf)", "pdf"},
};

constexpr SaveType kSoundTypes[] = {
    {"WAV-Klang (*.wav)", "wav"},
};

}  // namespace

bool ReplaceConfirmed(QWidget* parent, const QString& title, const QString& path) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setIcon(QMessageBox::Question);
    // Plain text keeps Qt from reading markup characters in a path as formatting.
    box.setTextFormat(Qt::PlainText);
    box.setText(QStringLiteral("„%1“ gibt es schon.\nSoll die Datei ersetzt werden?")
                    .arg(QDir::toNativeSeparators(path)));
    QPushButton* replace = box.addButton(QStringLiteral("Ersetzen"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    // Enter and Escape both lead to keeping the file, so replacing it takes a deliberate choice.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == replace;
}

void SetUpGermanDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode) {
    // Qt's own dialog: the same on every desktop, and driven by X events alone.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    // Any name is taken, also to open: a name that is not there is then
    // said in German by the file's reader under every locale, where Qt's own
    // "File not found" stays English without its translations.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, mode == QFileDialog::AcceptSave ? QStringLiteral("Speichern")
                                                                             : QStringLiteral("Öffnen"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    // Qt's dialog only greys out its button for a name the file system cannot
    // take; the label beside the name says why.
    auto* name_edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name_edit == nullptr) return;
    QObject::connect(name_edit, &QLineEdit::textChanged, &dialog, [&dialog](const QString& text) {
        const bool too_long = QFile::encodeName(QFileInfo(text).fileName()).size() > NAME_MAX;
        dialog.setLabelText(QFileDialog::FileName,
                            too_long ? QStringLiteral("Dateiname zu lang (höchstens %1 Byte):").arg(NAME_MAX)
                                     : QStringLiteral("Dateiname:"));
    });
}

QString DefaultPictureFolder() {
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The system may name a pictures folder that does not exist, hence the check before it is
    // used.
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    return QDir::homePath();
}

QString AskSavePath(QWidget* parent, const QString& title, const QString& folder,
                    std::span<const SaveType> types, const QString& name) {
    QFileDialog dialog(parent, title);
    SetUpGermanDialog(dialog, QFileDialog::AcceptSave);
    QStringList filters;
    for (const SaveType& type : types) filters << QString::fromUtf8(type.filter);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromUtf8(types.front().suffix));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filters, types](const QString& filter) {
            const auto index = filters.indexOf(filter);
            if (index >= 0)
                dialog.setDefaultSuffix(QString::fromUtf8(types[static_cast<std::size_t>(index)].suffix));
        });
    dialog.setDirectory(folder);
    dialog.selectFile(name);
    while (dialog.exec() == QDialog::Accepted) {
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty()) return {};
        QString path = chosen.first();
        // A suffix that names none of the types gets the chosen type's.
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (std::none_of(types.begin(), types.end(),
                         [&suffix](const SaveType& type) { return suffix == QLatin1String(type.suffix); })) {
            path += QLatin1Char('.') + dialog.defaultSuffix();
        }
        if (!QFileInfo::exists(path) || QFileInfo(path).isDir() || ReplaceConfirmed(&dialog, title, path)) {
            return path;
        }
    }
    return {};
}

QString AskPicturePath(QWidget* parent, const QString& folder) {
    return AskSavePath(parent, QStringLiteral("Bild speichern"), folder, kPictureTypes,
                       QStringLiteral("Diagramm.png"));
}

QString AskSoundPath(QWidget* parent, const QString& folder) {
    return AskSavePath(parent, QStringLiteral("Klang speichern"), folder, kSoundTypes,
                       QStringLiteral("Diagramm.wav"));
}

}  // namespace kurvolat
