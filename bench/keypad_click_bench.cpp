#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

#include <string>

#include "app/program.h"
#include "function/keypad_form.h"
#include "platform/application.h"
#include "platform/message.h"

namespace kurvolat {
namespace {

class SilentPresenter final : public MessagePresenter {
public:
    void Present(const Message&) override {}
};

QApplication& WidgetApplication() {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    static int argc = 1;
    static char name[] = "keypad_click_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

// One click on the keypad, shown: the key's handler and the repaint of the
// window that follows it.
void Click(QApplication& application, void (TForm2::*click)()) {
    (Form2->*click)();
    application.processEvents();
}

// The number of 5 000 digits typed beside "Zahl:".
std::string LongNumber() {
    std::string number = "0.";
    for (int digit = 0; digit < 5000; ++digit) number += static_cast<char>('1' + digit % 9);
    return number;
}

// Clicks on an entry of 120 numbers of 5 000 digits in five nested
// parentheses, about 600 000 characters on the display line: "+" and
// "Zahl:" with another such number by turns, in a sixth level that starts
// empty whenever it is full.
void BM_ClickOnLongEntry(benchmark::State& state) {
    QApplication& application = WidgetApplication();
    SilentPresenter presenter;
    Application app(&presenter, [] { return '.'; });
    Program program(app);
    Form2->Show();
    Form2->Edit1->SetText(LongNumber());
    const auto start = [&application] {
        Click(application, &TForm2::Panel15Click);  // "Löschen"
        for (int level = 0; level < 6; ++level) {
            if (level > 0) Click(application, &TForm2::Panel12Click);  // "("
            if (level == 5) break;
            for (int number = 0; number < 24; ++number) {
                Click(application, &TForm2::Panel16Click);  // "Zahl:"
                Click(application, &TForm2::Panel1Click);   // "+"
            }
        }
    };
    start();
    int free_slots = 50;
    bool operand_next = true;
    for (auto _ : state) {
        if (free_slots < 2) {
            state.PauseTiming();
            start();
            free_slots = 50;
            operand_next = true;
            state.ResumeTiming();
        }
        Click(application, operand_next ? &TForm2::Panel16Click : &TForm2::Panel1Click);
        operand_next = !operand_next;
        --free_slots;
    }
    state.counters["display_line_chars"] = static_cast<double>(Form2->Label1->Caption().size());
}

BENCHMARK(BM_ClickOnLongEntry)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kurvolat
