#include "function/keypad_form.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QShowEvent>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "access/announcer.h"
#include "access/control_names.h"
#include "function/evaluator.h"
#include "function/function_text.h"
#include "function/key_catalogue.h"
#include "help/command_action.h"
#include "mainwindow/main_form.h"
#include "platform/application.h"
#include "platform/qt_string.h"
#include "platform/undo_actions.h"

namespace kurvolat {

TForm2* Form2 = nullptr;

namespace {

using Key = KeypadEntry::Key;

const QColor kSkyBlue(166, 202, 240);
const QColor kRed(255, 0, 0);
constexpr int kOpacity = 220;

// A panel's handler and member, by panel number; the rest of each key is
// the catalogue's.
struct PanelMember {
    int number;
    void (TForm2::*click)();
    Panel* const TForm2::*panel;
};
constexpr std::array<PanelMember, 17> kPanelMembers{{
    {1, &TForm2::Panel1Click, &TForm2::Panel1},
    {2, &TForm2::Panel2Click, &TForm2::Panel2},
    {3, &TForm2::Panel3Click, &TForm2::Panel3},
    {4, &TForm2::Panel4Click, &TForm2::Panel4},
    {5, &TForm2::Panel5Click, &TForm2::Panel5},
    {6, &TForm2::Panel6Click, &TForm2::Panel6},
    {7, &TForm2::Panel7Click, &TForm2::Panel7},
    {8, &TForm2::Panel8Click, &TForm2::Panel8},
    {9, &TForm2::Panel9Click, &TForm2::Panel9},
    {10, &TForm2::Panel10Click, &TForm2::Panel10},
    {12, &TForm2::Panel12Click, &TForm2::Panel12},
    {13, &TForm2::Panel13Click, &TForm2::Panel13},
    {14, &TForm2::Panel14Click, &TForm2::Panel14},
    {15, &TForm2::Panel15Click, &TForm2::Panel15},
    {16, &TForm2::Panel16Click, &TForm2::Panel16},
    {17, &TForm2::Panel17Click, &TForm2::Panel17},
    {18, &TForm2::Panel18Click, &TForm2::Panel18},
}};

const PanelMember& MemberOf(int number) {
    for (const PanelMember& member : kPanelMembers) {
        if (member.number == number) return member;
    }
    throw std::logic_error("no such key");
}

const KeyDescription& KeyOfPanel(int number) {
    for (const KeyDescription& key : KeyCatalogue()) {
        if (key.panel == number) return key;
    }
    throw std::logic_error("no such key");
}

// Whether a plain character typed is one that presses `key`.
bool PressedBy(const KeyDescription& key, char typed) {
    return typed != '\0' && key.characters.find(typed) != std::string_view::npos;
}

// The key of a panel that a keyboard press picks, or null when the press is
// typing for Edit1. "+" and "-" pick their keys only where an operator is
// expected; where an operand is expected they are the sign of the number
// being typed.
const KeyDescription* KeyOf(const QKeyEvent& event, bool operator_expected) {
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier | Qt::GroupSwitchModifier);
    const bool control = modifiers == Qt::ControlModifier;
    if (modifiers != Qt::NoModifier && !control) return nullptr;
    // The number pad's Enter is Return.
    const int key = event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key();
    const QString text = event.text();
    const bool character = !control && text.size() == 1 && text.at(0).unicode() < 0x80;
    const char typed = character ? static_cast<char>(text.at(0).unicode()) : '\0';
    if ((typed == '+' || typed == '-') && !operator_expected) return nullptr;
    for (const KeyDescription& design : KeyCatalogue()) {
        if (design.panel == 0) continue;
        if (design.qt_key != 0 && design.qt_key == key && design.control == control) return &design;
        if (PressedBy(design, typed)) return &design;
    }
    return nullptr;
}

// The key without a panel that a press picks, if any. "e" is Euler's number
// only where no number is being typed; there it is the number's exponent.
std::optional<Key> TypedKeyOf(const QKeyEvent& event, bool number_typed) {
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier | Qt::GroupSwitchModifier);
    const QString text = event.text();
    if (modifiers != Qt::NoModifier || text.size() != 1 || text.at(0).unicode() >= 0x80) return std::nullopt;
    const char typed = static_cast<char>(text.at(0).unicode());
    if (typed == 'e' && number_typed) return std::nullopt;
    for (const KeyDescription& key : KeyCatalogue()) {
        if (key.panel == 0 && PressedBy(key, typed)) return key.key;
    }
    return std::nullopt;
}

const QString kSquareRoot = QStringLiteral("\u221A");
const QString kCubeRoot = QStringLiteral("\u221B");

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
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textEdited, this, [this] { number_typed_ = true; });
    SetCaption("Funktioneingabeeinheit");
    SetPosition(966, 338);
    SetClientSize(248, 170);
    SetColor(kSkyBlue);
    SetAlphaBlend(kOpacity);
    NameControls(*this);
    AddCloseKeys(*this);
}

Panel* TForm2::MakeKey(int number) {
    const KeyDescription& key = KeyOfPanel(number);
    auto* panel =
        new Panel(this, key.left, key.top, key.width, key.height, key.caption, key.command ? kRed : kSkyBlue);
    panel->SetOnClick(Handler(MemberOf(number).click));
    panel->SetHint(key.hint);
    return panel;
}

bool TForm2::PressComposed(const QString& text) {
    if (text == QStringLiteral("^")) {
        Panel5->Click();
    } else if (text == kSquareRoot || text == kCubeRoot) {
        // As in the function text: √x is the second root, 3√x the third.
        const bool cube = text == kCubeRoot;
        if (cube) {
            if (!BeginOperand()) return true;
        } else if (!entry_.Grid().OperandComplete && number_typed_ && !Edit1->Text().empty()) {
            Panel16->Click();
        }
        if (!entry_.Grid().OperandComplete) Press(Key::Number, cube ? "3" : "2");
        Forward(Key::Root);
    } else if (text == QStringLiteral("\u00B2") || text == QStringLiteral("\u00B3")) {
        PowerOf(text == QStringLiteral("\u00B2") ? "2" : "3");
    } else {
        return false;
    }
    return true;
}

bool TForm2::PressTextKeyOf(const QKeyEvent& event) {
    // The keys are the list of commands' own, as the handbook gives them.
    const struct {
        Command command;
        void (TForm2::*click)();
    } text_commands[] = {
        {Command::kPasteFunction, &TForm2::PasteClick},
        {Command::kFunctionText, &TForm2::TextClick},
        {Command::kCopyFunction, &TForm2::CopyClick},
    };
    for (const auto& text_command : text_commands) {
        for (const QKeySequence& keys : KeysOf(text_command.command)) {
            if (keys.count() == 1 && keys[0] == event.keyCombination()) {
                Handler(text_command.click)();
                return true;
            }
        }
    }
    if (event.text() == kSquareRoot || event.text() == kCubeRoot) return PressComposed(event.text());
    // On a German keyboard "^" is a dead key: pressed alone it is "hoch".
    if (event.key() == Qt::Key_Dead_Circumflex || event.key() == Qt::Key_twosuperior ||
        event.key() == Qt::Key_threesuperior) {
        if (event.key() == Qt::Key_Dead_Circumflex) return PressComposed(QStringLiteral("^"));
        return PressComposed(event.key() == Qt::Key_twosuperior ? QStringLiteral("\u00B2")
                                                                : QStringLiteral("\u00B3"));
    }
    return false;
}

bool TForm2::PressKeyOf(const QKeyEvent& event) {
    if (PressTextKeyOf(event)) return true;
    if (const std::optional<Key> key = TypedKeyOf(event, number_typed_)) {
        PressTyped(*key);
        return true;
    }
    const KeyDescription* design = KeyOf(event, entry_.Grid().OperandComplete);
    if (design == nullptr) return false;
    if (design->key != Key::Number && KeypadEntry::BeginsOperand(design->key) && !BeginOperand()) {
        return true;
    }
    KeyPanel(design->key)->Click();
    // The number is in: the next one typed replaces it.
    if (design->key == Key::Number) Edit1->selectAll();
    return true;
}

// Returning true stops the event before Edit1 gets it. The type is tested before each cast, as the
// cast itself checks nothing. While a character is still being composed the commit string is
// empty, so the event passes on.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    // A dead "^" and what follows it reach Edit1 composed, not as keys.
    if (watched == Edit1 && event->type() == QEvent::InputMethod &&
        PressComposed(static_cast<QInputMethodEvent*>(event)->commitString())) {
        return true;
    }
    if (watched == Edit1 && event->type() == QEvent::KeyPress &&
        PressKeyOf(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return Form::eventFilter(watched, event);
}

// For keys that reach the form itself, for example while Edit1 is without the focus.
void TForm2::keyPressEvent(QKeyEvent* event) {
    if (PressKeyOf(*event)) return;
    Form::keyPressEvent(event);
}

void TForm2::showEvent(QShowEvent* event) {
    // Typing goes to Edit1 and starts a new number.
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
    Form::showEvent(event);
}

void TForm2::FormCreate() {
    entry_.Clear();
    Label1->SetCaption(entry_.DisplayLine());
    AddUndoActions(*this, App());
    // Undo and documents change the entry from outside.
    listening_ = std::make_unique<Work::Listening>(App().TheWork(), [this](Work::Change change) {
        if (change == Work::Change::Edit && !(App().TheWork().Now().function == entry_)) {
            SetEntry(App().TheWork().Now().function);
        }
    });
}

void TForm2::WriteEntry() {
    App().TheWork().Edit([this](Document& d) { d.function = entry_; });
}

void TForm2::Forward(KeypadEntry::Key key) {
    Press(key, key == KeypadEntry::Key::Number ? Edit1->Text() : std::string());
}

// Press returns nothing, so the growth of the line tells whether "^" was accepted: "f(x)=x" has 6
// characters and "f(x)=x^" 7. Without this test "²" on an empty entry would enter a plain 2. The
// digit goes to Press directly and leaves Edit1 alone.
void TForm2::PowerOf(std::string_view digit) {
    const std::size_t before = entry_.DisplayLine().size();
    Forward(KeypadEntry::Key::Power);
    if (entry_.DisplayLine().size() != before) Press(KeypadEntry::Key::Number, digit);
}

void TForm2::EnterText(std::string_view text) {
    try {
        EnterFunctionText(entry_, text, App().DecimalSeparator());
        Label1->SetCaption(entry_.DisplayLine());
        WriteEntry();
        Announce(this, ToQString(entry_.DisplayLine()));
    } catch (const FunctionTextError& error) {
        Label1->SetCaption(entry_.DisplayLine());
        WriteEntry();
        App().ShowMessage(error.what());
    }
}

// Appends to the current entry, unlike TextClick: with "f(x)=x+" a pasted "2" completes it, while
// after "f(x)=x" it does not fit.
void TForm2::PasteClick() { EnterText(QGuiApplication::clipboard()->text().toStdString()); }

void TForm2::CopyClick() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(FunctionTextOf(entry_)));
}

void TForm2::TextClick() {
    FunctionTextDialog dialog(this, QString::fromStdString(FunctionTextOf(entry_)));
    // RunTextDialog, when set, takes the place of the modal exec(), and its result counts as the
    // user's answer.
    const bool accepted = RunTextDialog ? RunTextDialog(dialog) : dialog.exec() == QDialog::Accepted;
    if (!accepted) return;
    // Cleared only after OK, so that "Abbrechen" keeps the old function; without it the new text
    // would be appended to the old.
    Panel15->Click();
    EnterText(dialog.Text().toStdString());
}

Panel* TForm2::KeyPanel(KeypadEntry::Key key) const { return this->*MemberOf(Describe(key).panel).panel; }

void TForm2::Press(KeypadEntry::Key key, std::string_view typed) {
    const std::string_view why_ignored = entry_.WhyIgnored(key, typed);
    const KeypadEntry::Outcome outcome = entry_.Press(key, typed, App().DecimalSeparator());
    const std::string_view message = KeypadEntry::MessageOf(outcome);
    if (!message.empty()) {
        App().ShowMessage(message);
        return;
    }
    if (outcome == KeypadEntry::Outcome::Ignored) {
        // The window shows nothing for a key that does not fit; a blind
        // user hears which key it was and what fits instead.
        Announce(this, QStringLiteral("%1 geht hier nicht. %2")
                           .arg(ToQString(Describe(key).accessible_name), ToQString(why_ignored)));
        return;
    }
    if (key == Key::Number || key == Key::Clear) number_typed_ = false;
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
    WriteEntry();
    if (outcome != KeypadEntry::Outcome::HandOver) {
        Announce(this, ToQString(line));
        return;
    }
    if (Form1 != nullptr) Form1->Label11->CopyCaption(*Label1);
    App().TheWork().Edit([this](Document& d) { d.handed_over = Label1->Caption(); });
    // The main window comes back at the choice the function belongs to,
    // which names the function handed over.
    if (Form1 != nullptr) Form1->RadioButton2->setFocus(Qt::OtherFocusReason);
    Hide();
}

bool TForm2::BeginOperand() {
    if (!entry_.Grid().OperandComplete && number_typed_ && !Edit1->Text().empty()) {
        Panel16->Click();
        if (!entry_.Grid().OperandComplete) return false;
        Edit1->selectAll();
    }
    if (entry_.Grid().OperandComplete) Forward(Key::Times);
    return true;
}

void TForm2::PressTyped(KeypadEntry::Key key) {
    if (key == Key::Abs && entry_.Grid().OperandComplete && entry_.InAbsoluteValue()) {
        Forward(Key::Close);
        return;
    }
    if (BeginOperand()) Press(key, {});
}

void TForm2::SetEntry(const KeypadEntry& entry) {
    entry_ = entry;
    Label1->SetCaption(entry_.DisplayLine());
    // Undone or redone on the keypad, the line changes as a key changes it.
    if (isVisible()) Announce(this, ToQString(entry_.DisplayLine()));
}

// Handlers named in the `click` column of kKeys. Keyboard presses click the same panels, so both
// ways share these paths.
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
// The one handler for which Forward passes on the text of Edit1.
void TForm2::Panel16Click() { Forward(KeypadEntry::Key::Number); }
void TForm2::Panel17Click() { Forward(KeypadEntry::Key::X); }
void TForm2::Panel18Click() { Forward(KeypadEntry::Key::Pi); }

// The separator is fetched at each call; when it differs from the last one used, the entry reads
// its grid again. Errors of the evaluator pass through to the caller.
double TForm2::Funktion(double x) const { return entry_.Evaluate(x, App().DecimalSeparator()); }

}  // namespace kurvolat
