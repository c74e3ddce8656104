#include <QApplication>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/application.h"
#include "platform/qt_translations.h"

int main(int argc, char* argv[]) {
    const kurvolat::CommandLine command_line(kurvolat::CommandLine::FromArgv(argc, argv));
    if (command_line.Result() != kurvolat::CommandLine::Outcome::Run) return command_line.Print();

    QApplication qt(argc, argv);
    // Lets a Wayland desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KURVOLAT_APP_ID));
    const auto qt_translations = kurvolat::InstallQtTranslations(QLocale::system());
    kurvolat::Application application;
    kurvolat::Program program(application);
    return program.Run();
}
