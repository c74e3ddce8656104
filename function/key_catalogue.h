#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace kurvolat {

// The keys of the function entry: the 17 of the keypad window, then four
// that only the keyboard and the function text press.
enum class KeypadKey {
    Plus,    // "+"
    Minus,   // "-"
    Times,   // "*"
    Divide,  // "/"
    Power,   // "hoch"
    Root,    // "Wurzel"
    Log,     // "log"
    Sin,     // "sin"
    Cos,     // "cos"
    Tan,     // "tan"
    Open,    // "("
    Close,   // ")"
    Enter,   // "Eingabe"
    Clear,   // "Löschen"
    Number,  // "Zahl:"
    X,       // "x"
    Pi,      // "Pi"
    Euler,   // "e"
    Exp,     // "e^": e to the power of what follows; "hoch" right after "e" is this key
    Ln,      // "ln"
    Abs,     // "|": opens |u|, which ")" closes, shown as "|" too
};
inline constexpr int kKeypadKeyCount = 21;

// What a key does to the entry.
enum class KeyKind {
    Operator,  // after an operand; the operand that must follow comes next
    Function,  // where an operand is expected: placeholder "1" and the function token
    Operand,   // where an operand is expected
    Number,    // an operand typed beside the key
    Open,      // where an operand is expected: a new level
    Absolute,  // where an operand is expected: placeholder "1", "abs" and a new level
    Close,     // after an operand, with a parenthesis open
    Enter,
    Clear,
};

// How the function text reads a word: as the key alone, or as a school form
// that the keys spell in their own way.
enum class TextForm {
    Plain,
    SquareRoot,      // √u: the root of degree 2, or the root key after its degree
    SquareRootCall,  // sqrt(u)
    CubeRoot,        // ∛u: the root of degree 3
    Logarithm,       // log u to base 10, log_b u to base b; after an operand the log key
    Decimal,         // lg u: log u to base 10
    Absolute,        // abs(u), read as |u|
    Bar,             // "|": opens |u| or closes it
    Squared,         // ²
    Cubed,           // ³
};

struct TextWord {
    std::string_view text;  // in lower case for the letters
    TextForm form = TextForm::Plain;
    // Only a small "e" is Euler's number: "E" writes the exponent of a number.
    bool exact_case = false;
};

// Everything the program knows of one key, so that a new key is one row.
struct KeyDescription {
    KeypadKey key;

    // The keypad window: the panel's number in Panel1 … Panel18 (0 for a key
    // without a panel), its caption, place and size in client pixels, and
    // whether it is one of the two red command keys.
    int panel;
    std::string_view caption;
    int left;
    int top;
    int width;
    int height;
    bool command;

    // The entry: what the key is, what it appends to the display line, the
    // token it writes into the grid, and the free slots it needs in the
    // current level. An operator needs room for the operand that must
    // follow it, and a function key for the placeholder, itself and its
    // argument, so that an accepted key never leaves an entry that cannot
    // be completed. "(" needs only its letter; the new level has slots of
    // its own. "Zahl:" shows and stores the text typed beside it.
    KeyKind kind;
    std::string_view shown;
    std::string_view token;
    int room;

    // The key's word in a document; "Zahl:" is followed there by the text
    // typed beside it. Empty for the keys that change no grid and so never
    // stand in a document.
    std::string_view document_word;

    // The words of a function text that press the key.
    std::span<const TextWord> text_words;

    // The keyboard: the characters that press the key (either case of a
    // letter), or a Qt key code, with Ctrl or without; the tooltip names them.
    std::string_view characters;
    int qt_key;
    bool control;
    std::string_view hint;

    // What a screen reader says of the key.
    std::string_view accessible_name;
    std::string_view accessible_description;

    // Its character in a keypad fuzz script; "Zahl:" reads the text after it.
    char script;
};

// Every key, in the order of KeypadKey.
std::span<const KeyDescription> KeyCatalogue() noexcept;

inline const KeyDescription& Describe(KeypadKey key) noexcept {
    return KeyCatalogue()[static_cast<std::size_t>(key)];
}

}  // namespace kurvolat
