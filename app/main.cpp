#include <QByteArray>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/picture_export.h"
#include "app/windows_entry.h"
#include "platform/system_locale.h"

int main(int argc, char* argv[]) {
    const kurvolat::CommandLine command_line(kurvolat::CommandLine::FromArgv(argc, argv));
    if (command_line.Result() == kurvolat::CommandLine::Outcome::Export) {
        const char decimal_separator = kurvolat::SystemDecimalSeparator();
        kurvolat::ReadOnlyThePlotFacesWhereTheySuffice(command_line.DocumentPath(), decimal_separator);
        // Pictures need fonts and a painter, but no screen: no X server either.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const QGuiApplication qt(argc, argv);
        const int status = kurvolat::ExportPictures(command_line.DocumentPath(), command_line.ExportPaths(),
                                                    decimal_separator);
        // The pictures are written whole; what Qt and the libraries would
        // tear down now, the end of the process frees at once.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    if (command_line.Result() != kurvolat::CommandLine::Outcome::Run) return command_line.Print();
    return kurvolat::RunWindows(argc, argv, command_line);
}
