#pragma once

#include <memory>

#include <functional>
#include <string_view>

#include "function/expression_grid.h"
#include "function/function_text_dialog.h"
#include "function/keypad_entry.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "work/work.h"

class QKeyEvent;
class QShowEvent;

namespace kurvolat {

// The keypad window: keys that compose a function of x into the expression
// grid, the display line Label1 that shows what was accepted, and "Eingabe",
// which hands the display line to the main window. What each key does is
// KeypadEntry's; the window shows its messages and its display line.
// Escape and Ctrl+W close it as its close box does.
//
// The controls keep their designer names: Label1 the display line, Edit1 the
// number field beside "Zahl:", and Panel1 … Panel18 the keys (Panel16 the
// number key "Zahl:", Panel14 "Eingabe", Panel15 "Löschen"; there is no
// Panel11). Which panel is which key, with its caption and place, stands in
// the key catalogue; each PanelNClick presses that key.
class TForm2 : public Form {
public:
    static constexpr std::string_view kDisplayStart = KeypadEntry::kDisplayStart;

    explicit TForm2(Application& application);

    Label* const Label1;
    Panel* const Panel1;
    Panel* const Panel2;
    Panel* const Panel5;
    Panel* const Panel8;
    Panel* const Panel14;
    Panel* const Panel3;
    Panel* const Panel4;
    Panel* const Panel6;
    Panel* const Panel9;
    Panel* const Panel15;
    Panel* const Panel12;
    Panel* const Panel13;
    Panel* const Panel7;
    Panel* const Panel10;
    Panel* const Panel17;
    Panel* const Panel18;
    Panel* const Panel16;
    Edit* const Edit1;

    void Panel1Click();   // "+"
    void Panel2Click();   // "-"
    void Panel3Click();   // "*"
    void Panel4Click();   // "/"
    void Panel5Click();   // "hoch"
    void Panel6Click();   // "Wurzel"
    void Panel7Click();   // "log"
    void Panel8Click();   // "sin"
    void Panel9Click();   // "cos"
    void Panel10Click();  // "tan"
    void Panel12Click();  // "("
    void Panel13Click();  // ")"
    void Panel14Click();  // "Eingabe"
    void Panel15Click();  // "Löschen"
    void Panel16Click();  // "Zahl:"
    void Panel17Click();  // "x"
    void Panel18Click();  // "Pi"

    // f(x) of the function in the grid as it is now, read with the locale's
    // decimal separator; throws the evaluator's errors.
    double Funktion(double x) const;

    // The panel of a key that has one.
    Panel* KeyPanel(KeypadEntry::Key key) const;

    const ExpressionGrid& Grid() const noexcept { return entry_.Grid(); }
    const KeypadEntry& Entry() const noexcept { return entry_; }
    // Takes over `entry` as if its keys had just been pressed here.
    void SetEntry(const KeypadEntry& entry);

    // Presses the keys that a function written as text spells, one after the
    // other (see EnterFunctionText); where the text stops, a message says
    // why and the keys before stay pressed.
    void EnterText(std::string_view text);
    // Ctrl+V: the clipboard's text, entered as EnterText does.
    void PasteClick();
    // Ctrl+C: the display line without "f(x)=" onto the clipboard.
    void CopyClick();
    // Ctrl+T, "Funktion als Text …": asks for the function as text in a
    // dialog of its own; OK presses "Löschen" and enters the text.
    void TextClick();
    // Whoever shows the dialog first may answer it instead of the user
    // (tests); by default it is shown modally.
    std::function<bool(FunctionTextDialog&)> RunTextDialog;

protected:
    // Starts with an empty grid.
    void FormCreate() override;

    // The keyboard presses the keys while the window is active; typing that
    // is no key goes to Edit1, which holds the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Presses `key` on the entry, "Zahl:" with the text of Edit1, and shows
    // the outcome: a message, the new display line or the hand-over.
    void Forward(KeypadEntry::Key key);
    // Hands the entry as it stands to the user's work.
    void WriteEntry();
    void Press(KeypadEntry::Key key, std::string_view typed);
    // "hoch", then "Zahl:" with `digit` when "hoch" was taken: "²" and "³".
    void PowerOf(std::string_view digit);
    // Keys beyond the keypad's: paste, copy, and "^", "²" and "³" whether
    // typed directly, with a dead key or composed; true when it took one.
    bool PressTextKeyOf(const QKeyEvent& event);
    bool PressComposed(const QString& text);
    Panel* MakeKey(int number);
    // Clicks the key that a keyboard press picks, if any; true when it did.
    bool PressKeyOf(const QKeyEvent& event);
    // Before an operand typed on the keyboard, a number typed but not yet
    // taken in and a complete operand each make a product, as school writes
    // 2x and x(x+1). False when the number was refused.
    bool BeginOperand();
    // A key that only the keyboard presses; "|" closes |u| where one is open.
    void PressTyped(KeypadEntry::Key key);

    KeypadEntry entry_;
    // Edit1 was typed into since its number was last taken in.
    bool number_typed_ = false;
    std::unique_ptr<Work::Listening> listening_;
};

// The program's keypad window, from start to end.
extern TForm2* Form2;

}  // namespace kurvolat
