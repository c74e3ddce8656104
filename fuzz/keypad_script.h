#pragma once

// Key presses for the keypad written as text, one character a key, so that a
// corpus file reads like the keys it presses:
//   + - * / ^   "+" "-" "*" "/" "hoch"     w l   "Wurzel" "log"
//   s c t       "sin" "cos" "tan"          ( )   "(" ")"
//   x p         "x" "Pi"                   = C   "Eingabe" "Löschen"
//   e E         "e" "e^"                   n |   "ln" "|" (|u|, closed by ")")
//   #text       "Zahl:" with `text` typed beside it, read with "." as the
//   $text       decimal separator (#) or with "," ($); the text runs to the
//               next line break or the end of the input.
// Any other character presses nothing.

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "function/keypad_entry.h"

namespace kurvolat::fuzz {

struct KeyPress {
    KeypadEntry::Key key;
    std::string_view typed;  // for "Zahl:"
    char decimal_separator;
};

inline std::vector<KeyPress> ReadKeyScript(std::string_view script) {
    using Key = KeypadEntry::Key;
    std::vector<KeyPress> presses;
    presses.reserve(script.size());
    std::size_t i = 0;
    while (i < script.size()) {
        const char c = script[i++];
        Key key = Key::X;
        switch (c) {
            case '+': key = Key::Plus; break;
            case '-': key = Key::Minus; break;
            case '*': key = Key::Times; break;
            case '/': key = Key::Divide; break;
            case '^': key = Key::Power; break;
            case 'w': key = Key::Root; break;
            case 'l': key = Key::Log; break;
            case 's': key = Key::Sin; break;
            case 'c': key = Key::Cos; break;
            case 't': key = Key::Tan; break;
            case '(': key = Key::Open; break;
            case ')': key = Key::Close; break;
            case '=': key = Key::Enter; break;
            case 'C': key = Key::Clear; break;
            case 'x': key = Key::X; break;
            case 'p': key = Key::Pi; break;
            case 'e': key = Key::Euler; break;
            case 'E': key = Key::Exp; break;
            case 'n': key = Key::Ln; break;
            case '|': key = Key::Abs; break;
            case '#':
            case '$': {
                const std::size_t end = std::min(script.find('\n', i), script.size());
                presses.push_back({Key::Number, script.substr(i, end - i), c == '#' ? '.' : ','});
                i = end + 1;
                continue;
            }
            default: continue;
        }
        presses.push_back({key, {}, '.'});
    }
    return presses;
}

}  // namespace kurvolat::fuzz
