// The library the program file loads to open the windows: the one place,
// with the window tests, that links Qt Widgets. It starts them as the
// command line asks, once the program file has seen that it asks for them.

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QLocale>

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

#include "app/command_line.h"
#include "app/program.h"
#include "app/windows_entry.h"
#include "mainwindow/session_keeper.h"
#include "platform/application.h"
#include "platform/qt_translations.h"
#include "screen/platform_choice.h"

namespace kurvolat {
namespace {

int StartWindows(int argc, char** argv, const CommandLine& command_line) {
    const std::string platform =
        PreferredQtPlatform(qgetenv("QT_QPA_PLATFORM").toStdString(), qgetenv("DISPLAY").toStdString());
    if (!platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
    const struct {
        const char* name;
        std::string (*supported)(std::string_view);
    } scale_variables[] = {{"QT_SCALE_FACTOR", SupportedScaleFactor},
                           {"QT_SCREEN_SCALE_FACTORS", SupportedScreenScaleFactors}};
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
    const auto qt_translations = InstallQtTranslations(QLocale::system());
    Application application;
    Program program(application);
    SessionKeeper session(application, program.Documents(), command_line.FreshStart());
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

}  // namespace
}  // namespace kurvolat

extern "C" __attribute__((visibility("default"))) int kurvolat_run_windows(
    int argc, char** argv, const kurvolat::CommandLine* command_line) {
    return kurvolat::StartWindows(argc, argv, *command_line);
}
static_assert(std::is_same_v<decltype(&kurvolat_run_windows), kurvolat::ModuleEntry>);
