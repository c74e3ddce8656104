// The export's path without Qt Gui in a program file that links nothing
// else: what `kurvolat --export PNG DOCUMENT` costs once the windows are a
// module of their own. For export_beside_gnuplot.sh, in place of the program:
//   export_without_gui --export PICTURE.png DOCUMENT
// Exits 3 where the program would take the way with Qt's fonts.

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/png_export.h"

int main(int argc, char* argv[]) {
    if (argc != 4 || QString::fromLocal8Bit(argv[1]) != QStringLiteral("--export")) {
        std::fputs("export_without_gui --export PICTURE.png DOCUMENT\n", stderr);
        return 3;
    }
    // The decimal comma, as the program has it under a German locale.
    const std::optional<int> status = kurvolat::ExportPngsWithoutQtGui(
        QString::fromLocal8Bit(argv[3]), QStringList{QString::fromLocal8Bit(argv[2])}, ',');
    std::fflush(nullptr);
    std::_Exit(status ? *status : 3);
}
