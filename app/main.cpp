#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/command_line.h"
#include "app/png_export.h"
#include "app/windows_entry.h"
#include "platform/system_locale.h"

int main(int argc, char* argv[]) {
    const kurvolat::CommandLine command_line(kurvolat::CommandLine::FromArgv(argc, argv));
    if (command_line.Result() == kurvolat::CommandLine::Outcome::Export) {
        // A plot whose texts the plot's face covers is drawn without Qt Gui;
        // any other, with Qt's painter and fonts.
        const std::optional<int> lean = kurvolat::ExportPngsWithoutQtGui(
            command_line.DocumentPath(), command_line.ExportPaths(), kurvolat::SystemDecimalSeparator());
        const int status = lean ? *lean : kurvolat::ExportWithQt(argc, argv, command_line);
        // The pictures are written whole; what Qt and the libraries would
        // tear down now, the end of the process frees at once.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    if (command_line.Result() != kurvolat::CommandLine::Outcome::Run) return command_line.Print();
    return kurvolat::RunWindows(argc, argv, command_line);
}
