#include <QApplication>
#include <QByteArray>

#include <string>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/application.h"
#include "screen/platform_choice.h"

int main(int argc, char* argv[]) {
    const kurvolat::CommandLine command_line(kurvolat::CommandLine::FromArgv(argc, argv));
    if (command_line.Result() != kurvolat::CommandLine::Outcome::Run) return command_line.Print();

    const std::string platform = kurvolat::PreferredQtPlatform(qgetenv("QT_QPA_PLATFORM").toStdString(),
                                                               qgetenv("DISPLAY").toStdString());
    if (!platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
    QApplication qt(argc, argv);
    // Lets a Wayland desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KURVOLAT_APP_ID));
    kurvolat::Application application;
    kurvolat::Program program(application);
    return program.Run();
}
