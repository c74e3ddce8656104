#pragma once

// A fixture that starts the program's three windows as the program does,
// with every message recorded instead of shown and the decimal separator in
// the test's hand.

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "platform/application.h"
#include "platform/message.h"

namespace kurvolat {

class RecordingPresenter : public MessagePresenter {
public:
    void Present(const Message& message) override { messages.push_back(message); }
    bool Ask(const Message& question) override {
        questions.push_back(question);
        return answer;
    }
    void Notify(const Message& message) override { notices.push_back(message); }

    // The texts shown so far, oldest first.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Message& message : messages) texts.push_back(message.text);
        return texts;
    }

    std::vector<Message> messages;
    // The messages shown without waiting, oldest first.
    std::vector<Message> notices;
    // The questions asked so far, and the answer every one gets.
    std::vector<Message> questions;
    bool answer = false;
};

class ProgramTest : public ::testing::Test {
protected:
    // Starts the program as its main does, up to the event loop: the main
    // window is shown, the others hidden.
    void SetUp() override { Form1->Show(); }

    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // f(x) = x in "4 Quadranten" on the keypad, plotted once.
    static void PlotX() {
        Form1->ComboBox1->SetItemIndex(3);
        Click(Form1->RadioButton2);
        Click(Form2->Panel17);  // x
        Click(Form2->Panel14);  // Eingabe
        Click(Form1->Button1);
        Form3->Timer1Timer();
    }

    RecordingPresenter presenter;
    char decimal_separator = '.';
    Application application{&presenter, [this] { return decimal_separator; }};
    Program program{application};
};

}  // namespace kurvolat
