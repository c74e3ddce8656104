/*
 * Holds the program's knowledge of the entry's keys as one constant table, a row per key, and
 * hands it out as a span. The word arrays come first because a row stores a view of its words, so
 * they must outlive the table. Describe() finds a row by using the KeypadKey value as the index,
 * which makes the row order part of the contract; a compile-time check below the table guards it.
 * KeypadEntry takes the kind, token, display text and needed room of a key from here.
 */
#include "function/key_catalogue.h"

#include <QtCore/qnamespace.h>

#include <array>
#include <cstddef>

#include "function/grid_tokens.h"

namespace kurvolat {
namespace {

using Key = KeypadKey;
using Kind = KeyKind;
using Form = TextForm;

// The word arrays stand at namespace scope since a constexpr row can refer only to objects with
// static storage. Their sizes are written by hand: one word too many does not compile, but a size
// too large leaves a last word with empty text.
constexpr std::array<TextWord, 1> kPlusWords{{{"+"}}};
// The escapes are UTF-8 bytes: the minus sign takes three bytes, so it has to be compared as a
// string and not as one char.
constexpr std::array<TextWord, 2> kMinusWords{{{"-"}, {"\xE2\x88\x92"}}};            // − the minus sign
constexpr std::array<TextWord, 3> kTimesWords{{{"*"}, {"\xC2\xB7"}, {"\xC3\x97"}}};  // · middle dot, ×
constexpr std::array<TextWord, 2> kDivideWords{{{"/"}, {"\xC3\xB7"}}};               // ÷
// "**" begins with the "*" of kTimesWords, so reading a text such as x**2 as a power depends on
// trying the longer word first. The raised digits carry forms of their own because one character
// stands for both the operator and its exponent.
constexpr std::array<TextWord, 4> kPowerWords{{
    {"**"},
    {"^"},
    {"\xC2\xB2", Form::Squared},  // ²
    {"\xC2\xB3", Form::Cubed},    // ³
}};
// The plain root key wants its degree on the left, as in 3, root, 8. Words that name no degree,
// such as "sqrt", therefore need a form that supplies it, while "[wurzel]" is the key alone.
constexpr std::array<TextWord, 6> kRootWords{{
    {"[wurzel]", Form::SquareRoot},
    {"wurzel", Form::SquareRoot},
    {"\xE2\x88\x9A", Form::SquareRoot},  // √
    {"sqrt", Form::SquareRootCall},
    {"\xE2\x88\x9B", Form::CubeRoot},  // ∛
    {"cbrt", Form::CubeRoot},
}};
// "[log]" presses the bare key, with the base as left operand: 2 [log] 8 is the logarithm of 8 to
// base 2. The other two words carry forms because the base may be absent before them and must then
// be supplied.
constexpr std::array<TextWord, 3> kLogWords{{{"[log]"}, {"log", Form::Logarithm}, {"lg", Form::Decimal}}};
constexpr std::array<TextWord, 1> kSinWords{{{"sin"}}};
constexpr std::array<TextWord, 1> kCosWords{{{"cos"}}};
constexpr std::array<TextWord, 1> kTanWords{{{"tan"}}};
constexpr std::array<TextWord, 1> kOpenWords{{{"("}}};
constexpr std::array<TextWord, 1> kCloseWords{{{")"}}};
constexpr std::array<TextWord, 1> kXWords{{{"x"}}};
constexpr std::array<TextWord, 2> kPiWords{{{"pi"}, {"\xCF\x80"}}};  // π
// Form::Plain is the default and is spelled out just to reach the third member, exact_case.
constexpr std::array<TextWord, 1> kEulerWords{{{"e", Form::Plain, true}}};
// "e^" needs no word of its own: "e" and "^" press Euler and then Power, and KeypadEntry::Press
// turns that pair into Exp.
constexpr std::array<TextWord, 1> kExpWords{{{"exp"}}};
constexpr std::array<TextWord, 1> kLnWords{{{"ln"}}};
// "abs(" includes its parenthesis because the Abs key opens the new level itself; a separate "("
// would press Open as well and open a second one.
constexpr std::array<TextWord, 2> kAbsWords{{{"abs(", Form::Absolute}, {"|", Form::Bar}}};

// No letter among the keyboard's characters can stand in a number; E, which
// can, is left to the number field. Return finishes the number typed there,
// so "Eingabe" takes Ctrl+Return. "e" is Euler's number only where no number
// is being typed. "e^" is "e" followed by "hoch".
// clang-format off
constexpr std::array<KeyDescription, kKeypadKeyCount> kCatalogue{{
    {Key::Plus, 1, "+", 8, 40, 25, 25, false, Kind::Operator, "+", "+", 2, "+", kPlusWords,
     "+", 0, false, "Taste +", "Plus", "Plus: Addition", '+'},
    {Key::Minus, 2, "-", 40, 40, 25, 25, false, Kind::Operator, "-", "-", 2, "-", kMinusWords,
     "-", 0, false, "Taste -", "Minus", "Minus: Subtraktion", '-'},
    {Key::Times, 3, "*", 8, 72, 25, 25, false, Kind::Operator, "*", "*", 2, "*", kTimesWords,
     "*", 0, false, "Taste *", "Mal", "Mal: Multiplikation", '*'},
    {Key::Divide, 4, "/", 40, 72, 25, 25, false, Kind::Operator, "/", "/", 2, "/", kDivideWords,
     "/", 0, false, "Taste /", "Geteilt durch", "Geteilt durch: Division", '/'},
    {Key::Power, 5, "hoch", 72, 40, 41, 25, false, Kind::Operator, "^", "^", 2, "hoch", kPowerWords,
     "^Hh", 0, false, "Taste ^ oder H", "Hoch", "Hoch: Potenz, Basis davor, Exponent danach", '^'},
    {Key::Root, 6, "Wurzel", 72, 72, 41, 25, false, Kind::Operator, "[Wurzel]", "rx", 2, "Wurzel", kRootWords,
     "Ww", 0, false, "Taste W", "Wurzel", "Wurzel: n-te Wurzel, Grad davor, Radikand danach", 'w'},
    {Key::Log, 7, "log", 72, 104, 41, 25, false, Kind::Operator, "log", "log", 2, "log", kLogWords,
     "Ll", 0, false, "Taste L", "Logarithmus", "Logarithmus: Basis davor, Argument danach", 'l'},
    {Key::Sin, 8, "sin", 120, 40, 41, 25, false, Kind::Function, "sin", grid_tokens::kSin, 3, "sin", kSinWords,
     "Ss", 0, false, "Taste S", "Sinus", "Sinus des folgenden Arguments", 's'},
    {Key::Cos, 9, "cos", 120, 72, 41, 25, false, Kind::Function, "cos", grid_tokens::kCos, 3, "cos", kCosWords,
     "Cc", 0, false, "Taste C", "Kosinus", "Kosinus des folgenden Arguments", 'c'},
    {Key::Tan, 10, "tan", 120, 104, 41, 25, false, Kind::Function, "tan", grid_tokens::kTan, 3, "tan", kTanWords,
     "Tt", 0, false, "Taste T", "Tangens", "Tangens des folgenden Arguments", 't'},
    {Key::Open, 12, "(", 8, 104, 25, 25, false, Kind::Open, "(", {}, 1, "(", kOpenWords,
     "(", 0, false, "Taste (", "Klammer auf", "Klammer auf: öffnet eine Klammer", '('},
    {Key::Close, 13, ")", 40, 104, 25, 25, false, Kind::Close, ")", {}, 0, ")", kCloseWords,
     ")", 0, false, "Taste )", "Klammer zu", "Klammer zu: schließt die offene Klammer", ')'},
    {Key::Enter, 14, "Eingabe", 192, 40, 49, 25, true, Kind::Enter, {}, {}, 0, {}, {},
     {}, Qt::Key_Return, true, "Taste Strg+Enter", "Eingabe", "Eingabe: übernimmt die Funktion ins Hauptfenster", '='},
    {Key::Clear, 15, "Löschen", 192, 72, 49, 25, true, Kind::Clear, {}, {}, 0, {}, {},
     {}, Qt::Key_Delete, true, "Taste Strg+Entf", "Löschen", "Löschen: löscht die ganze Funktion", 'C'},
    {Key::Number, 16, "Zahl:", 72, 136, 41, 25, false, Kind::Number, {}, {}, 1, "Zahl:", {},
     {}, Qt::Key_Return, false, "Taste Enter", "Zahl einfügen", "Zahl: fügt die Zahl aus dem Zahlenfeld ein", '#'},
    {Key::X, 17, "x", 8, 136, 25, 25, false, Kind::Operand, "x", grid_tokens::kX, 1, "x", kXWords,
     "Xx", 0, false, "Taste X", "Variable x", "Variable x", 'x'},
    {Key::Pi, 18, "Pi", 40, 136, 25, 25, false, Kind::Operand, "Pi", grid_tokens::kPi, 1, "Pi", kPiWords,
     "Pp", 0, false, "Taste P", "Pi", "Die Kreiszahl Pi", 'p'},
    {Key::Euler, 0, {}, 0, 0, 0, 0, false, Kind::Operand, "e", grid_tokens::kEuler, 1, "e", kEulerWords,
     "e", 0, false, {}, "Eulersche Zahl e", "Die Eulersche Zahl e", 'e'},
    {Key::Exp, 0, {}, 0, 0, 0, 0, false, Kind::Function, "e^", grid_tokens::kExp, 3, "e^", kExpWords,
     {}, 0, false, {}, "e hoch", "e hoch: Exponentialfunktion des folgenden Arguments", 'E'},
    {Key::Ln, 0, {}, 0, 0, 0, 0, false, Kind::Function, "ln", grid_tokens::kLn, 3, "ln", kLnWords,
     "nN", 0, false, {}, "Natürlicher Logarithmus", "Natürlicher Logarithmus des folgenden Arguments", 'n'},
    {Key::Abs, 0, {}, 0, 0, 0, 0, false, Kind::Absolute, "|", grid_tokens::kAbs, 3, "|", kAbsWords,
     "|", 0, false, {}, "Betrag", "Betrag: öffnet |…|, das „|“ oder „)“ schließt", '|'},
}};
// clang-format on

static_assert([] {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        // A forgotten row is caught too: the array's length is fixed, so a missing last row is
        // zero-filled and its key reads as Plus, value 0, at index 20. The check covers the rows
        // and not the enumerators, so a new KeypadKey also needs kKeypadKeyCount raised.
        if (static_cast<std::size_t>(kCatalogue[i].key) != i) return false;
    }
    return true;
}());

}  // namespace

// The span views constant data that lives as long as the program, so callers may keep it and the
// string views in its rows.
std::span<const KeyDescription> KeyCatalogue() noexcept { return kCatalogue; }

}  // namespace kurvolat
