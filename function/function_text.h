#pragma once

#include <string>
#include <string_view>

#include "function/keypad_entry.h"
#include "numbers/errors.h"

namespace kurvolat {

// A function text that stopped before its end; what came before stays
// entered. The message names the character's position, counted from 1.
class FunctionTextError : public Error {
public:
    using Error::Error;
};

// Presses the keys that `text` spells, one after the other, as a user would
// on the keypad, so that the keypad's rules and limits hold. Read are the
// display line's own forms ("3[Wurzel]x", "sinx", "2log8", "Pi", "e^x",
// "lnx", "|x|", numbers with `decimal_separator`, an optional leading
// "f(x)=") and the usual written ones: "sin(x)", "x²", "x³", "√x", "√(…)",
// "sqrt(…)", "∛x", "cbrt(…)", "log(…)" and "lg(…)" to base 10, "log_2(…)",
// "3[log]5", "e", "exp(…)", "ln(…)", "abs(…)", "π", "·" and "×" for "*",
// "÷" for "/", "−" for "-", "**" for "^". An operand right after an
// operand is their product (2x, 2(x+1), 3sin(x)); a minus where an operand
// is expected negates the term after it (-x^2 is 0-x^2, 2^-x is 2^(0-x)),
// but a sign directly before a number belongs to the number, as on the
// keypad. Words are read without regard to case, but for "e": "E" is the
// exponent of a number. Blanks between keys are skipped.
//
// Throws FunctionTextError for a character or word that is no key and no
// part of a number, and for a key that does not fit where it stands (which
// a click would ignore silently), with what to type instead where that is
// plain; a key that the keypad refuses throws its message. "Eingabe" and
// "Löschen" are never pressed.
void EnterFunctionText(KeypadEntry& entry, std::string_view text, char decimal_separator);

// The display line without "f(x)=", as the text to copy.
std::string FunctionTextOf(const KeypadEntry& entry);

}  // namespace kurvolat
