/*
 * Turns written function text into key presses on a KeypadEntry, and gives the display line back
 * as text. A Reader walks the UTF-8 text once from left to right: each round skips blanks,
 * recognises the piece at the current byte, presses its key or keys and only then moves on.
 * Whether a sign starts a number or is an operator is decided by the entry's own grid. A piece
 * that is refused or unreadable ends the reading with an exception.
 */
#include "function/function_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>

namespace kurvolat {
namespace {

using Key = KeypadEntry::Key;
using Outcome = KeypadEntry::Outcome;

struct Word {
    std::string_view text;  // in lower case for the letters
    Key key;
};

// Longer words first where one begins another: "**" before "*".
constexpr std::array<Word, 19> kWords = {{
    {"[wurzel]", Key::Root},
    {"wurzel", Key::Root},
    {"sin", Key::Sin},
    {"cos", Key::Cos},
    {"tan", Key::Tan},
    {"log", Key::Log},
    {"pi", Key::Pi},
    {"\xCF\x80", Key::Pi},  // π
    {"x", Key::X},
    {"**", Key::Power},
    {"^", Key::Power},
    {"+", Key::Plus},
    {"-", Key::Minus},
    {"\xE2\x88\x92", Key::Minus},  // − the minus sign
    {"*", Key::Times},
    {"\xC2\xB7", Key::Times},  // · middle dot
    {"\xC3\x97", Key::Times},  // ×
    {"/", Key::Divide},
    {"\xC3\xB7", Key::Divide},  // ÷
}};

// The table above has it as an operator; ReadKey also needs it by itself, as the sign of a number.
constexpr std::string_view kMinusSign = "\xE2\x88\x92";
constexpr std::string_view kSquareRoot = "\xE2\x88\x9A";  // √
constexpr std::string_view kSquared = "\xC2\xB2";         // ²
constexpr std::string_view kCubed = "\xC2\xB3";           // ³

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Only `text` is lowered, so `word` must be in lower case already: "SIN" matches "sin", but a word
// stored as "Sin" would match nothing.
bool StartsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(word[i]))
            return false;
    }
    return true;
}

// The length of a UTF-8 sequence from its first byte; a stray byte is one.
std::size_t SequenceLength(char first) {
    const auto byte = static_cast<unsigned char>(first);
    // Tested from the longest down, since a lower bound also holds for longer sequences: 0xE2, the
    // first byte of "√", gives 3.
    if (byte >= 0xF0 && byte < 0xF8) return 4;
    if (byte >= 0xE0) return 3;
    if (byte >= 0xC0) return 2;
    return 1;
}

// How many characters of number text start `text`: an optional sign, digits
// with at most one decimal separator, and an exponent when digits follow
// its "E". The keypad's own reading decides whether that is a number.
std::size_t NumberLength(std::string_view text, char decimal_separator) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digits_start = i;
    bool separator = false;
    while (i < text.size() && (IsDigit(text[i]) || (text[i] == decimal_separator && !separator))) {
        separator = separator || text[i] == decimal_separator;
        ++i;
    }
    // A sign alone is no number: "-x" gives 0, and the "-" is left to the word table.
    if (i == digits_start) return 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        // The "E" counts only with a digit behind it: "2E-3" gives 4, but "2E" gives 1 and leaves
        // the "E" for the next round.
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

class Reader {
public:
    Reader(KeypadEntry& entry, std::string_view text, char decimal_separator)
        : entry_(entry), text_(text), separator_(decimal_separator) {}

    void Read() {
        SkipBlanks();
        // Matched as a whole: with a blank inside, as in "f(x) =", it is not taken as the prefix.
        if (StartsWithWord(Rest(), "f(x)=")) Advance(5);
        while (SkipBlanks(), at_ < text_.size()) ReadKey();
    }

private:
    std::string_view Rest() const { return text_.substr(at_); }

    void SkipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) Advance(1);
    }

    // Moves on by `bytes`, counting the characters passed.
    void Advance(std::size_t bytes) {
        const std::size_t end = at_ + bytes;
        while (at_ < end) {
            at_ += SequenceLength(text_[at_]);
            ++position_;
        }
        // A sequence cut short can claim more bytes than were asked for, so the steps may have run
        // past the end.
        at_ = end;
    }

    std::string Where() const { return "Zeichen " + std::to_string(position_ + 1) + ": „"; }

    // `shown` serves just the error text, `typed` is what the number key receives; for "√" they
    // are "√" and "2". Callers advance only after this returns, so Where() still names the first
    // character of the piece that failed.
    void Press(Key key, std::string_view shown, std::string_view typed = {}) {
        const Outcome outcome = entry_.Press(key, typed, separator_);
        if (outcome == Outcome::Accepted) return;
        const std::string_view message = KeypadEntry::MessageOf(outcome);
        if (!message.empty()) throw FunctionTextError(std::string(message));
        std::string text = Where();
        text += shown;
        text += "“ passt hier nicht.";
        throw FunctionTextError(text);
    }

    void ReadKey() {
        const std::string_view rest = Rest();
        // Taken before any press, as presses change the grid. In "3-2" the "-" follows an operand
        // and is Minus; in "3*-2" it starts the number "-2".
        const bool operand_expected = !entry_.Grid().OperandComplete;
        if (operand_expected) {
            if (const std::size_t length = NumberLength(rest, separator_); length > 0) {
                Press(Key::Number, rest.substr(0, length), rest.substr(0, length));
                Advance(length);
                return;
            }
            // The minus sign before a number where an operand is expected.
            if (rest.starts_with(kMinusSign)) {
                const std::string_view after = rest.substr(kMinusSign.size());
                // Otherwise "−-2" would be typed as "--2". With length 0 it falls through to the
                // word table, where Minus does not fit and is reported.
                const bool signed_again = !after.empty() && (after.front() == '+' || after.front() == '-');
                const std::size_t length = signed_again ? 0 : NumberLength(after, separator_);
                if (length > 0) {
                    const std::string number = "-" + std::string(after.substr(0, length));
                    Press(Key::Number, rest.substr(0, kMinusSign.size() + length), number);
                    Advance(kMinusSign.size() + length);
                    return;
                }
            }
        }
        if (rest.front() == '(' || rest.front() == ')') {
            Press(rest.front() == '(' ? Key::Open : Key::Close, rest.substr(0, 1));
            Advance(1);
            return;
        }
        if (rest.starts_with(kSquareRoot)) {
            // √x is the second root; 3√x stays the third.
            if (operand_expected) Press(Key::Number, kSquareRoot, "2");
            Press(Key::Root, kSquareRoot);
            Advance(kSquareRoot.size());
            return;
        }
        if (rest.starts_with(kSquared) || rest.starts_with(kCubed)) {
            // Both signs take two bytes, so one size serves for either.
            const std::string_view shown = rest.substr(0, kSquared.size());
            Press(Key::Power, shown);
            Press(Key::Number, shown, rest.starts_with(kSquared) ? "2" : "3");
            Advance(kSquared.size());
            return;
        }
        // The first match wins. Words need no gap between them: "sinx" gives "sin", then "x" in
        // the next round.
        for (const Word& word : kWords) {
            if (StartsWithWord(rest, word.text)) {
                Press(word.key, rest.substr(0, word.text.size()));
                Advance(word.text.size());
                return;
            }
        }
        Unknown(rest);
    }

    [[noreturn]] void Unknown(std::string_view rest) const {
        // Letters are reported as a run, so "foo" is named whole; other characters are reported
        // singly.
        std::size_t length = SequenceLength(rest.front());
        if (IsLetter(rest.front())) {
            while (length < rest.size() && IsLetter(rest[length])) ++length;
        }
        std::string message = Where();
        message += rest.substr(0, std::min(length, rest.size()));
        message += "“ ist keine Taste und gehört zu keiner Zahl.";
        // With the comma as separator, "2.5" enters 2 and stops at the "." as character 2.
        if (rest.front() == '.' || rest.front() == ',') {
            message += separator_ == ',' ? " Das Dezimalzeichen ist hier das Komma."
                                         : " Das Dezimalzeichen ist hier der Punkt.";
        }
        throw FunctionTextError(message);
    }

    KeypadEntry& entry_;
    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;        // in bytes
    std::size_t position_ = 0;  // in characters
};

}  // namespace

// The entry is not cleared first: the text continues what is there, so a caller that wants to
// replace the function clears it beforehand.
void EnterFunctionText(KeypadEntry& entry, std::string_view text, char decimal_separator) {
    Reader(entry, text, decimal_separator).Read();
}

// Clear sets the line to kDisplayStart and accepted keys only append, so the cut stays in range.
std::string FunctionTextOf(const KeypadEntry& entry) {
    return entry.DisplayLine().substr(KeypadEntry::kDisplayStart.size());
}

}  // namespace kurvolat
