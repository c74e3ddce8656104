#include "app/program.h"

#include <QApplication>

#include "app/command_line.h"
#include "mainwindow/menu_bar.h"
#include "platform/application.h"

namespace kurvolat {

Program::Program(Application& application) {
    // Each reference is set as soon as its window exists; the main window's
    // creation handler does not reach the other two.
    form1_ = application.CreateForm<TForm1>();
    Form1 = form1_.get();
    form2_ = application.CreateForm<TForm2>();
    Form2 = form2_.get();
    form3_ = application.CreateForm<TForm3>();
    Form3 = form3_.get();
    documents_ = std::make_unique<DocumentActions>(application, *form1_);
    help_ =
        NewHelpActions(form1_.get(), application,
                       CommandLine(QStringList{QStringLiteral("kurvolat"), QStringLiteral("--help")}).Text());
    handbook_.reset(help_.window);
    // F1 in the keypad and the plot window too, and in the windows they open.
    form2_->addAction(help_.handbook);
    form3_->addAction(help_.handbook);
    FillMainMenuBar(*form1_, {form1_.get(), form3_.get()}, {help_.handbook, help_.shortcuts, help_.about});
}

Program::~Program() {
    handbook_.reset();
    documents_.reset();
    Form3 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
    form3_.reset();
    form2_.reset();
    form1_.reset();
}

int Program::Run() {
    form1_->Show();
    return QApplication::exec();
}

}  // namespace kurvolat
