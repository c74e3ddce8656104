// The plot window redrawn many times over, as an open window is once a
// second for hours, while the keypad's function and the value table change
// now and then: once warmed up, the memory the program holds stays flat.
// Passes that fail (an incomplete entry, an overflow, a bad table entry) are
// among them, so the error path is measured too.
//
// 10 000 passes; 300 under AddressSanitizer, where a pass is much slower.
// KURVOLAT_LONG_RUN_PASSES sets another count.

#include <malloc.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "plot/plot_form.h"
#include "program_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define KURVOLAT_LONG_RUN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KURVOLAT_LONG_RUN_ASAN 1
#endif
#endif

#ifdef KURVOLAT_LONG_RUN_ASAN
// From the sanitizer's allocator interface, whose header GCC does not ship.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
constexpr int kDefaultPasses = 300;
constexpr bool kAddressSanitizer = true;
#else
constexpr int kDefaultPasses = 10000;
constexpr bool kAddressSanitizer = false;
#endif

namespace kurvolat {
namespace {

constexpr std::int64_t kMiB = std::int64_t{1024} * 1024;
// What the program may still take on after warming up: room for the
// allocator's own bookkeeping, far less than a pass's worth per change.
constexpr std::int64_t kAllowedGrowth = 8 * kMiB;

int Passes() {
    const char* text = std::getenv("KURVOLAT_LONG_RUN_PASSES");
    if (text == nullptr) return kDefaultPasses;
    char* end = nullptr;
    const long passes = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && passes >= 10 && passes <= 1000000 ? static_cast<int>(passes)
                                                                            : kDefaultPasses;
}

// The bytes that live allocations take, as the allocator counts them.
std::int64_t HeapBytes() {
#ifdef KURVOLAT_LONG_RUN_ASAN
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

// The process's resident set, from /proc/self/status.
std::int64_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    }
    ADD_FAILURE() << "no VmRSS in /proc/self/status";
    return 0;
}

struct Memory {
    std::int64_t heap;
    std::int64_t resident;
};

Memory Measure() { return {HeapBytes(), ResidentBytes()}; }

class LongRunTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Form1->ComboBox1->SetItemIndex(3);
    }

    // Opens the plot window as "Diagramm generieren" does, with the timer
    // stopped: the test runs the passes itself.
    void OpenPlot() {
        Click(Form1->Button1);
        Form3->Timer1->SetEnabled(false);
        ASSERT_TRUE(Form3->Visible());
    }

    // A new function on the keypad: "Löschen", the keys, and "Eingabe" when
    // the entry is complete. "Zahl:3" types 3 into Edit1 first.
    void EnterFunction(const std::vector<std::string>& keys) {
        Form2->Show();
        Click(Form2->Panel15);
        for (const std::string& key : keys) {
            if (key.rfind("Zahl:", 0) == 0) {
                Form2->Edit1->SetText(key.substr(5));
                Click(Form2->Panel16);
            } else {
                Click(KeyPanel(key));
            }
        }
        if (Form2->Grid().OperandComplete) Click(Form2->Panel14);
    }

    static Panel* KeyPanel(const std::string& key) {
        if (key == "+") return Form2->Panel1;
        if (key == "*") return Form2->Panel3;
        if (key == "/") return Form2->Panel4;
        if (key == "hoch") return Form2->Panel5;
        if (key == "sin") return Form2->Panel8;
        if (key == "tan") return Form2->Panel10;
        if (key == "(") return Form2->Panel12;
        if (key == ")") return Form2->Panel13;
        if (key == "x") return Form2->Panel17;
        return Form2->Panel18;  // "Pi"
    }

    // The change made every tenth of the run: the next function in turn and
    // the next value table in turn.
    void Change(int number) {
        static const std::vector<std::vector<std::string>> functions{
            {"x", "hoch", "Zahl:2"},
            {"sin", "x"},
            {"Zahl:1", "/", "x"},
            {"x", "+"},  // incomplete: every pass fails
            {"(", "x", "*", "Zahl:3", ")", "hoch", "Zahl:3", "+", "Pi"},
            {"Zahl:10", "hoch", "(", "x", "*", "Zahl:400", ")"},  // overflows part way
            {"tan", "x"},
        };
        static const std::vector<std::vector<std::string>> tables{
            {"1", "1", "2", "4", "3", "9", "-4", "16"},
            {"1E15", "-1E15", "5", "2", "-7", "1E-300", "", "3"},
            {"0,5", "1", "abc", "2"},                      // fails at its first entry
            {"1E17", "-1E17", "-1E17", "1E17", "0", "0"},  // far off, inside the pixel range
        };
        EnterFunction(functions[static_cast<std::size_t>(number) % functions.size()]);
        const std::vector<std::string>& table = tables[static_cast<std::size_t>(number) % tables.size()];
        for (int column = 0; column < TForm1::kTableColumns; ++column) {
            const std::size_t pair = 2 * static_cast<std::size_t>(column);
            Form1->ValueTableBox(column)->SetText(pair < table.size() ? table[pair] : "");
            Form1->ValueTableBox(TForm1::kTableColumns + column)
                ->SetText(pair + 1 < table.size() ? table[pair + 1] : "");
        }
    }

    // Runs the passes, changing the inputs every tenth of them, and checks
    // that memory grows by less than the bound between the end of the first
    // tenth and the end.
    void RunAndMeasure() {
        const int passes = Passes();
        const int interval = passes / 10;
        Memory warm{};
        int failed = 0;
        for (int pass = 0; pass < passes; ++pass) {
            if (pass % interval == 0) Change(pass / interval);
            Form3->Timer1Timer();
            if (!Form3->FailureText().empty()) ++failed;
            if (pass + 1 == interval) warm = Measure();
        }
        const Memory end = Measure();
        const std::int64_t heap_growth = end.heap - warm.heap;
        const std::int64_t resident_growth = end.resident - warm.resident;
        std::printf(
            "[   INFO   ] %d passes (%d failed); from pass %d to the end: heap %+lld KiB, "
            "resident %+lld KiB (%lld KiB at the end)\n",
            passes, failed, interval, static_cast<long long>(heap_growth / 1024),
            static_cast<long long>(resident_growth / 1024), static_cast<long long>(end.resident / 1024));
        EXPECT_GT(failed, 0);
        EXPECT_LT(failed, passes);
        EXPECT_LT(heap_growth, kAllowedGrowth);
        // Under AddressSanitizer freed memory waits in quarantine, so the
        // resident set grows however tidy the program is.
        if (!kAddressSanitizer) {
            EXPECT_LT(resident_growth, kAllowedGrowth);
        }
        EXPECT_TRUE(presenter.messages.empty());
    }
};

TEST_F(LongRunTest, FunctionPlotKeepsItsMemory) {
    Click(Form1->RadioButton2);
    OpenPlot();
    RunAndMeasure();
}

TEST_F(LongRunTest, TablePlotKeepsItsMemory) {
    Click(Form1->RadioButton1);
    OpenPlot();
    RunAndMeasure();
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
