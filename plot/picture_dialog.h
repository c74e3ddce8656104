#pragma once

#include <QFileDialog>
#include <QString>

#include <span>

class QWidget;

namespace kurvolat {

// Asks where to save the plot: Qt's own file dialog in German, with PNG,
// SVG and PDF and "Diagramm.png" in `folder`, and a German question before
// an existing file is replaced. Returns the chosen path, empty when the user
// cancels. The path's suffix says the format; a name without one of the
// three suffixes gets the suffix of the type chosen in the dialog.
QString AskPicturePath(QWidget* parent, const QString& folder);

// Asks where to save the sound: the same dialog with WAV alone and
// "Diagramm.wav" in `folder`.
QString AskSoundPath(QWidget* parent, const QString& folder);

// A type of file the save dialog offers: its filter and its suffix.
struct SaveType {
    const char* filter;
    const char* suffix;
};

// Qt's own save dialog in German for `types`, the first chosen, with `name`
// in `folder`, asking before an existing file is replaced; a name without
// one of their suffixes gets the chosen type's. Empty when the user cancels.
QString AskSavePath(QWidget* parent, const QString& title, const QString& folder,
                    std::span<const SaveType> types, const QString& name);

// Qt's own file dialog with German labels, to save or to open one file.
void SetUpGermanDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode);

// Asks, in German, whether the existing file at `path` is to be replaced.
bool ReplaceConfirmed(QWidget* parent, const QString& title, const QString& path);

// The folder the dialog opens in first: the user's pictures folder, or home.
QString DefaultPictureFolder();

}  // namespace kurvolat
