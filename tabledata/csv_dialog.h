#pragma once

#include <QString>

class QWidget;

namespace kurvolat {

enum class CsvDialogMode { kOpen, kSave };

// Asks for a CSV file to import or to export to: Qt's own file dialog in
// German, opening in `folder`, with a German question before an existing
// file is replaced. Returns the path, empty when the user cancels.
QString AskCsvPath(QWidget* parent, const QString& folder, CsvDialogMode mode);

}  // namespace kurvolat
