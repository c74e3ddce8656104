#include <QApplication>

#include "app/program.h"
#include "platform/application.h"

int main(int argc, char* argv[]) {
    QApplication qt(argc, argv);
    kurvolat::Application application;
    kurvolat::Program program(application);
    return program.Run();
}
