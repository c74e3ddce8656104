#pragma once

// Key presses for the keypad written as text, one character a key, so that a
// corpus file reads like the keys it presses: each key's character is the
// `script` of its row in the key catalogue ("^" "hoch", "w" "Wurzel",
// "=" "Eingabe", "C" "Löschen", "E" "e^", "|" |u| closed by ")"), and
//   #text       "Zahl:" with `text` typed beside it, read with "." as the
//   $text       decimal separator (#) or with "," ($); the text runs to the
//               next line break or the end of the input.
// Any other character presses nothing.

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "function/key_catalogue.h"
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
        if (c == Describe(Key::Number).script || c == '$') {
            const std::size_t end = std::min(script.find('\n', i), script.size());
            presses.push_back({Key::Number, script.substr(i, end - i), c == '$' ? ',' : '.'});
            i = end + 1;
            continue;
        }
        const auto catalogue = KeyCatalogue();
        const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                        [c](const KeyDescription& key) { return key.script == c; });
        if (found != catalogue.end()) presses.push_back({found->key, {}, '.'});
    }
    return presses;
}

}  // namespace kurvolat::fuzz
