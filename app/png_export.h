#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

#include "document/document.h"
#include "plot/plot_inputs.h"

namespace kurvolat {

class Canvas;

// kurvolat --export without Qt Gui, where it draws what the window draws:
// every picture a PNG (or "-"), the document readable, and every text the
// pass sets one that the plot's face covers (platform/plot_face.h). Then
// it writes the pictures and returns the exit status as ExportPictures
// does; otherwise it writes nothing and returns none, and ExportPictures,
// with Qt's fonts, is the way.
std::optional<int> ExportPngsWithoutQtGui(const QString& document_path, const QStringList& picture_paths,
                                          char decimal_separator);

// What both ways of the export share.
// Messages end their lines with a carriage return; a terminal wants newlines.
void PrintExportError(std::string text);
// The layout list's item texts, for the pictures' description.
std::string LayoutName(const Document& document);
// The window's pass onto `canvas`, as its first tick draws it; the failure
// line's text when it fails, else nothing.
std::string DrawExportPass(Canvas& canvas, const PlotInputs& inputs, char decimal_separator);
// Writes each picture with `write`, which throws Error when it cannot; one
// that cannot be written stops no other. Says the failure and returns the
// exit status.
int WriteExportPictures(const QStringList& picture_paths, const std::string& failure,
                        const std::function<void(const QString&)>& write);

}  // namespace kurvolat
