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

// The whole of `kurvolat --export` from the command line on: makes the
// QGuiApplication on Qt's platform without a screen, with the plot's faces
// read straight from their files where they suffice for the document's
// texts, exports as above under the system's decimal separator and ends
// the process with the exit status.
[[noreturn]] void ExportWithoutWindow(int& argc, char** argv, const QString& document_path,
                                      const QStringList& picture_paths);

}  // namespace kurvolat
