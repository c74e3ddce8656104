#pragma once

#include <memory>

#include "function/keypad_form.h"
#include "help/handbook_window.h"
#include "mainwindow/document_actions.h"
#include "mainwindow/main_form.h"
#include "plot/plot_form.h"

namespace kurvolat {

class Application;

// The program's three windows: made at start in the order main window,
// keypad, plot window and reachable through Form1, Form2 and Form3 until
// this object goes, which frees them and clears the three references.
class Program {
public:
    explicit Program(Application& application);
    ~Program();

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The main window's document actions.
    DocumentActions& Documents() { return *documents_; }

    // "Handbuch", "Tastenkürzel" and "Über Kurvolat", and the handbook's window.
    const HelpActions& Help() const noexcept { return help_; }

    // Shows the main window and runs the event loop until it is closed.
    int Run();

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<DocumentActions> documents_;
    HelpActions help_{};
    // The handbook's window, which has no parent to free it.
    std::unique_ptr<HandbookWindow> handbook_;
};

}  // namespace kurvolat
