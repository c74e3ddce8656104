#include "function/keypad_form.h"

#include <QColor>

#include <array>
#include <stdexcept>
#include <string>

#include "function/evaluator.h"
#include "mainwindow/main_form.h"
#include "platform/application.h"
#include "platform/number_text.h"

namespace kurvolat {

TForm2* Form2 = nullptr;

namespace {

const QColor kSkyBlue(166, 202, 240);
const QColor kRed(255, 0, 0);
constexpr int kOpacity = 220;

// The keys: panel number, place and size in the window, caption, and
// whether it is one of the two red command keys.
struct KeyDesign {
    int number;
    int left;
    int top;
    int width;
    int height;
    const char* caption;
    bool command;
    void (TForm2::*click)();
};

const std::array<KeyDesign, 17> kKeys{{
    {1, 8, 40, 25, 25, "+", false, &TForm2::Panel1Click},
    {2, 40, 40, 25, 25, "-", false, &TForm2::Panel2Click},
    {5, 72, 40, 41, 25, "hoch", false, &TForm2::Panel5Click},
    {8, 120, 40, 41, 25, "sin", false, &TForm2::Panel8Click},
    {14, 192, 40, 49, 25, "Eingabe", true, &TForm2::Panel14Click},
    {3, 8, 72, 25, 25, "*", false, &TForm2::Panel3Click},
    {4, 40, 72, 25, 25, "/", false, &TForm2::Panel4Click},
    {6, 72, 72, 41, 25, "Wurzel", false, &TForm2::Panel6Click},
    {9, 120, 72, 41, 25, "cos", false, &TForm2::Panel9Click},
    {15, 192, 72, 49, 25, "Löschen", true, &TForm2::Panel15Click},
    {12, 8, 104, 25, 25, "(", false, &TForm2::Panel12Click},
    {13, 40, 104, 25, 25, ")", false, &TForm2::Panel13Click},
    {7, 72, 104, 41, 25, "log", false, &TForm2::Panel7Click},
    {10, 120, 104, 41, 25, "tan", false, &TForm2::Panel10Click},
    {17, 8, 136, 25, 25, "x", false, &TForm2::Panel17Click},
    {18, 40, 136, 25, 25, "Pi", false, &TForm2::Panel18Click},
    {16, 72, 136, 41, 25, "Zahl:", false, &TForm2::Panel16Click},
}};

const char* const kTooLong = "Die Funktion ist zu lang!";
const char* const kTooManyParentheses = "Zu viele Klammern!";

}  // namespace

TForm2::TForm2(Application& application)
    : Form(application),
      Label1(new Label(this, 8, 16, kDisplayStart)),
      Panel1(MakeKey(1)),
      Panel2(MakeKey(2)),
      Panel5(MakeKey(5)),
      Panel8(MakeKey(8)),
      Panel14(MakeKey(14)),
      Panel3(MakeKey(3)),
      Panel4(MakeKey(4)),
      Panel6(MakeKey(6)),
      Panel9(MakeKey(9)),
      Panel15(MakeKey(15)),
      Panel12(MakeKey(12)),
      Panel13(MakeKey(13)),
      Panel7(MakeKey(7)),
      Panel10(MakeKey(10)),
      Panel17(MakeKey(17)),
      Panel18(MakeKey(18)),
      Panel16(MakeKey(16)),
      Edit1(new Edit(this, 120, 136, 121, "0")) {
    SetCaption("Funktioneingabeeinheit");
    SetPosition(966, 338);
    SetClientSize(248, 170);
    SetColor(kSkyBlue);
    SetAlphaBlend(kOpacity);
}

Panel* TForm2::MakeKey(int number) {
    for (const KeyDesign& key : kKeys) {
        if (key.number != number) continue;
        auto* panel = new Panel(this, key.left, key.top, key.width, key.height, key.caption,
                                key.command ? kRed : kSkyBlue);
        panel->SetOnClick(Handler(key.click));
        return panel;
    }
    throw std::logic_error("no such key");
}

void TForm2::FormCreate() { grid_.ClearGrid(); }

void TForm2::Press(Rule rule, std::string_view shown, std::string_view token) {
    // First whether the key fits the entry at all (if not: silence), then
    // whether the grid has room for it (if not: a message).
    switch (rule) {
        case Rule::Operator:
        case Rule::Close:
            if (!grid_.OperandComplete) return;
            break;
        case Rule::Function:
        case Rule::Operand:
        case Rule::Open:
            if (grid_.OperandComplete) return;
            break;
    }
    if (rule == Rule::Close && grid_.CurrentLevel == 0) return;

    const int slots_needed = rule == Rule::Function ? 2 : rule == Rule::Close ? 0 : 1;
    if (grid_.FreeSlots() < slots_needed) {
        App().ShowMessage(kTooLong);
        return;
    }
    if (rule == Rule::Open && grid_.LevelCounter >= ExpressionGrid::kMaxSubLevels) {
        App().ShowMessage(kTooManyParentheses);
        return;
    }

    Label1->SetCaption(Label1->Caption() + std::string(shown));
    switch (rule) {
        case Rule::Operator:
            grid_.AppendToken(token);
            grid_.OperandComplete = false;
            break;
        case Rule::Function:
            // The function's left operand is a placeholder, so that every
            // level reads operand, operator, operand.
            grid_.AppendToken("1");
            grid_.AppendToken(token);
            grid_.OperandComplete = false;
            break;
        case Rule::Operand:
            grid_.AppendToken(token);
            grid_.OperandComplete = true;
            break;
        case Rule::Open:
            grid_.OpenLevel();
            break;
        case Rule::Close:
            grid_.CloseLevel();
            break;
    }
}

void TForm2::Panel1Click() { Press(Rule::Operator, "+", "+"); }
void TForm2::Panel2Click() { Press(Rule::Operator, "-", "-"); }
void TForm2::Panel3Click() { Press(Rule::Operator, "*", "*"); }
void TForm2::Panel4Click() { Press(Rule::Operator, "/", "/"); }
void TForm2::Panel5Click() { Press(Rule::Operator, "^", "^"); }
void TForm2::Panel6Click() { Press(Rule::Operator, "[Wurzel]", "rx"); }
void TForm2::Panel7Click() { Press(Rule::Operator, "log", "log"); }
void TForm2::Panel8Click() { Press(Rule::Function, "sin", "sin"); }
void TForm2::Panel9Click() { Press(Rule::Function, "cos", "cos"); }
void TForm2::Panel10Click() { Press(Rule::Function, "tan", "tan"); }
void TForm2::Panel12Click() { Press(Rule::Open, "(", {}); }
void TForm2::Panel13Click() { Press(Rule::Close, ")", {}); }
void TForm2::Panel17Click() { Press(Rule::Operand, "x", "x"); }
void TForm2::Panel18Click() { Press(Rule::Operand, "Pi", "Pi"); }

void TForm2::Panel16Click() {
    if (grid_.OperandComplete) return;
    const std::string text = Edit1->Text();
    if (text.empty()) return;
    long double value = 0;
    if (!TryTextToFloat(text, App().DecimalSeparator(), value)) {
        App().ShowMessage("Bitte nur Zahlen eingeben!");
        return;
    }
    Press(Rule::Operand, text, text);
}

void TForm2::Panel15Click() {
    Label1->SetCaption(kDisplayStart);
    grid_.ClearGrid();
}

void TForm2::Panel14Click() {
    if (grid_.CurrentSlot == 0) {
        App().ShowMessage("Bitte eine Funktion eingeben!");
        return;
    }
    if (!grid_.OperandComplete) {
        App().ShowMessage("Bitte Funktion vervollständigen!");
        return;
    }
    if (Form1 != nullptr) Form1->Label11->SetCaption(Label1->Caption());
    Hide();
}

double TForm2::Funktion(double x) const { return Evaluate(grid_, x, App().DecimalSeparator()); }

}  // namespace kurvolat
