#pragma once

#include <QString>
#include <QStringList>

namespace kurvolat {

// kurvolat --export: one pass of the document at `document_path` into each
// picture, as the plot window saves it, without a window. Needs a
// QGuiApplication (any platform, offscreen will do). Returns the exit
// status: 0 when the pass succeeded, 1 when it failed (the pictures hold
// what was drawn, the failure line goes to standard error), 2 when the
// document cannot be read or any picture cannot be written (the German
// message goes to standard error; every other picture is still written).
// A picture named "-" is a PNG on standard output.
int ExportPictures(const QString& document_path, const QStringList& picture_paths, char decimal_separator);

// Before the QGuiApplication exists: where the plot's two faces hold every
// character the pictures of the document at `document_path` can show,
// fontconfig is told of them alone and reads nothing of the system's.
void ReadOnlyThePlotFacesWhereTheySuffice(const QString& document_path, char decimal_separator);

}  // namespace kurvolat
