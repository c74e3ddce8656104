#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/picture_export.h"
#include "app/png_export.h"
#include "app/program.h"
#include "mainwindow/session_keeper.h"
#include "platform/application.h"
#include "platform/qt_translations.h"
#include "screen/platform_choice.h"

int main(int argc, char* argv[]) {
    const kurvolat::CommandLine command_line(kurvolat::CommandLine::FromArgv(argc, argv));
    if (command_line.Result() == kurvolat::CommandLine::Outcome::Export) {
        const char decimal_separator = kurvolat::Application::SystemDecimalSeparator();
        // A plot whose texts the plot's face covers is drawn without Qt Gui.
        if (const std::optional<int> status = kurvolat::ExportPngsWithoutQtGui(
                command_line.DocumentPath(), command_line.ExportPaths(), decimal_separator)) {
            std::fflush(nullptr);
            std::_Exit(*status);
        }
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

    const std::string platform = kurvolat::PreferredQtPlatform(qgetenv("QT_QPA_PLATFORM").toStdString(),
                                                               qgetenv("DISPLAY").toStdString());
    if (!platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
    const struct {
        const char* name;
        std::string (*supported)(std::string_view);
    } scale_variables[] = {{"QT_SCALE_FACTOR", kurvolat::SupportedScaleFactor},
                           {"QT_SCREEN_SCALE_FACTORS", kurvolat::SupportedScreenScaleFactors}};
    for (const auto& variable : scale_variables) {
        const QByteArray chosen = qgetenv(variable.name);
        const std::string supported = variable.supported(chosen.toStdString());
        if (supported.empty()) continue;
        std::fprintf(stderr,
                     "Kurvolat: %s=%s: Unter 1 zeichnet Qt Fenster nicht vollständig; "
                     "die Fenster erscheinen in Originalgröße.\n",
                     variable.name, chosen.constData());
        qputenv(variable.name, QByteArray::fromStdString(supported));
    }
    QApplication qt(argc, argv);
    // Lets a Wayland desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KURVOLAT_APP_ID));
    const auto qt_translations = kurvolat::InstallQtTranslations(QLocale::system());
    kurvolat::Application application;
    kurvolat::Program program(application);
    kurvolat::SessionKeeper session(application, program.Documents(), command_line.FreshStart());
    if (!command_line.FreshStart()) application.RunGuarded([&] { session.Restore(); });
    if (!command_line.DocumentPath().isEmpty()) {
        // The last session's unsaved work is not given up unasked. A document
        // that cannot be opened is said so; the work stays as it was.
        application.RunGuarded([&] {
            if (program.Documents().MayReplace()) program.Documents().Open(command_line.DocumentPath());
        });
    }
    return program.Run();
}
