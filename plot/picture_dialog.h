#pragma once

#include <QString>

class QWidget;

namespace kurvolat {

// Asks where to save the plot: Qt's own file dialog in German, with PNG,
// SVG and PDF and "Diagramm.png" in `folder`, and a German question before
// an existing file is replaced. Returns the chosen path, empty when the user
// cancels. The path's suffix says the format; a name without one of the
// three suffixes gets the suffix of the type chosen in the dialog.
QString AskPicturePath(QWidget* parent, const QString& folder);

// Asks in a German box captioned `title` whether the file at `path` may be
// replaced; "Abbrechen" is the default.
bool ReplaceConfirmed(QWidget* parent, const QString& title, const QString& path);

// The folder the dialog opens in first: the user's pictures folder, or home.
QString DefaultPictureFolder();

}  // namespace kurvolat
