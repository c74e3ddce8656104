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
// display line's own forms ("3[Wurzel]x", "sinx", "2log8", "Pi", numbers
// with `decimal_separator`, an optional leading "f(x)=") and the usual
// written ones: "sin(x)", "x²", "x³", "√x", "√(…)", "π", "·" and "×" for
// "*", "÷" for "/", "−" for "-", "**" for "^". Words are read without
// regard to case; blanks between keys are skipped. A sign where an operand
// is expected belongs to the number after it.
//
// Throws FunctionTextError for a character or word that is no key and no
// part of a number, and for a key that does not fit where it stands (which
// a click would ignore silently); a key that the keypad refuses throws its
// message. "Eingabe" and "Löschen" are never pressed.
void EnterFunctionText(KeypadEntry& entry, std::string_view text, char decimal_separator);

// The display line without "f(x)=", as the text to copy.
std::string FunctionTextOf(const KeypadEntry& entry);

}  // namespace kurvolat
