#include "function/keypad_form.h"

#include <QColor>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "function/evaluator.h"
#include "mainwindow/main_form.h"
#include "platform/application.h"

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

void TForm2::FormCreate() {
    entry_.Clear();
    Label1->SetCaption(entry_.DisplayLine());
}

void TForm2::Forward(KeypadEntry::Key key) {
    const std::string typed = key == KeypadEntry::Key::Number ? Edit1->Text() : std::string();
    const KeypadEntry::Outcome outcome = entry_.Press(key, typed, App().DecimalSeparator());
    const std::string_view message = KeypadEntry::MessageOf(outcome);
    if (!message.empty()) {
        App().ShowMessage(message);
        return;
    }
    if (outcome == KeypadEntry::Outcome::Ignored) return;
    // An accepted key only appends to the display line, but for "Löschen";
    // the label is given just what it appended, so that a click costs what
    // the key adds, not what the line holds.
    const std::string& line = entry_.DisplayLine();
    const std::size_t shown = Label1->Caption().size();
    if (key != KeypadEntry::Key::Clear && line.size() >= shown) {
        Label1->AppendToCaption(std::string_view(line).substr(shown));
    } else {
        Label1->SetCaption(line);
    }
    if (outcome == KeypadEntry::Outcome::HandOver) {
        if (Form1 != nullptr) Form1->Label11->CopyCaption(*Label1);
        Hide();
    }
}

void TForm2::Panel1Click() { Forward(KeypadEntry::Key::Plus); }
void TForm2::Panel2Click() { Forward(KeypadEntry::Key::Minus); }
void TForm2::Panel3Click() { Forward(KeypadEntry::Key::Times); }
void TForm2::Panel4Click() { Forward(KeypadEntry::Key::Divide); }
void TForm2::Panel5Click() { Forward(KeypadEntry::Key::Power); }
void TForm2::Panel6Click() { Forward(KeypadEntry::Key::Root); }
void TForm2::Panel7Click() { Forward(KeypadEntry::Key::Log); }
void TForm2::Panel8Click() { Forward(KeypadEntry::Key::Sin); }
void TForm2::Panel9Click() { Forward(KeypadEntry::Key::Cos); }
void TForm2::Panel10Click() { Forward(KeypadEntry::Key::Tan); }
void TForm2::Panel12Click() { Forward(KeypadEntry::Key::Open); }
void TForm2::Panel13Click() { Forward(KeypadEntry::Key::Close); }
void TForm2::Panel14Click() { Forward(KeypadEntry::Key::Enter); }
void TForm2::Panel15Click() { Forward(KeypadEntry::Key::Clear); }
void TForm2::Panel16Click() { Forward(KeypadEntry::Key::Number); }
void TForm2::Panel17Click() { Forward(KeypadEntry::Key::X); }
void TForm2::Panel18Click() { Forward(KeypadEntry::Key::Pi); }

double TForm2::Funktion(double x) const { return entry_.Evaluate(x, App().DecimalSeparator()); }

}  // namespace kurvolat
