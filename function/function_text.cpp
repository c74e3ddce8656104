#include "function/function_text.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <vector>

#include "function/key_catalogue.h"

namespace kurvolat {
namespace {

using Key = KeypadEntry::Key;
using Outcome = KeypadEntry::Outcome;

using Form = TextForm;

// A word of the text and the key it presses.
struct Word {
    std::string_view text;
    Form form;
    Key key;
    bool exact_case;
};

constexpr std::string_view kMinusSign = "\xE2\x88\x92";

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Whether `text` begins with `word`, letters in either case.
bool StartsWithLetters(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(word[i]))
            return false;
    }
    return true;
}

bool StartsWithWord(std::string_view text, const TextWord& word) {
    return word.exact_case ? text.starts_with(word.text) : StartsWithLetters(text, word.text);
}

// The longest word of any key that `text` begins with, so that "**" is not
// read as "*" and "exp" not as "e".
std::optional<Word> WordAt(std::string_view text) {
    std::optional<Word> longest;
    for (const KeyDescription& key : KeyCatalogue()) {
        for (const TextWord& word : key.text_words) {
            if ((!longest || word.text.size() > longest->text.size()) && StartsWithWord(text, word)) {
                longest = Word{word.text, word.form, key.key, word.exact_case};
            }
        }
    }
    return longest;
}

// Whether a key begins an operand, so that after an operand it stands for a
// product: 2x, 2(x+1), 3sin(x).
bool BeginsOperand(const Word& word) {
    switch (word.form) {
        case Form::Plain: return KeypadEntry::BeginsOperand(word.key);
        case Form::SquareRootCall:
        case Form::CubeRoot:
        case Form::Decimal:
        case Form::Absolute: return true;
        // "3√x" is the third root, "2log8" the logarithm to base 2, and "|"
        // after an operand closes |u| where one is open.
        case Form::SquareRoot:
        case Form::Logarithm:
        case Form::Bar:
        case Form::Squared:
        case Form::Cubed: return false;
    }
    return false;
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
        if (StartsWithLetters(Rest(), "f(x)=")) Advance(5);
        SkipBlanks();
        start_ = at_;
        while (SkipBlanks(), at_ < text_.size()) ReadKey();
        EndTerm();
    }

private:
    std::string_view Rest() const { return text_.substr(at_); }
    bool OperandExpected() const { return !entry_.Grid().OperandComplete; }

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

    // What was read so far, to show a fix in: short enough to read in a
    // message, else the last word alone.
    std::string ReadSoFar() const {
        const std::string_view read = text_.substr(start_, read_end_ - start_);
        constexpr std::size_t kLongest = 30;
        return std::string(read.size() <= kLongest ? read : last_word_);
    }

    [[noreturn]] void DoesNotFit(std::string_view shown, const std::string& hint = {}) const {
        std::string text = Where();
        text += shown;
        text += "“ passt hier nicht";
        text += hint.empty() ? "." : " – meinten Sie " + hint + "?";
        throw FunctionTextError(text);
    }

    void Press(Key key, std::string_view shown, std::string_view typed = {}) {
        const Outcome outcome = entry_.Press(key, typed, separator_);
        if (outcome == Outcome::Accepted) return;
        const std::string_view message = KeypadEntry::MessageOf(outcome);
        if (!message.empty()) throw FunctionTextError(std::string(message));
        DoesNotFit(shown);
    }

    // Where a term ends (before "*", "/", "+", "-", a closing parenthesis and
    // at the end), the parentheses opened for a minus sign close.
    void EndTerm() {
        while (!negations_.empty() && negations_.back() == entry_.Grid().CurrentLevel &&
               entry_.Grid().OperandComplete) {
            Press(Key::Close, ")");
            negations_.pop_back();
        }
    }

    // An operand after an operand is their product.
    void BeginOperand(std::string_view shown) {
        if (OperandExpected()) return;
        EndTerm();
        Press(Key::Times, shown);
    }

    // A minus where an operand is expected negates the term after it: -x^2
    // is 0-x^2 at the start of a level and 2^(0-x) after an operator, so
    // that "^" still binds tighter.
    void Negate(std::string_view shown) {
        if (entry_.Grid().CurrentSlot == 0) {
            Press(Key::Number, shown, "0");
            Press(Key::Minus, shown);
            return;
        }
        Press(Key::Open, shown);
        negations_.push_back(entry_.Grid().CurrentLevel);
        Press(Key::Number, shown, "0");
        Press(Key::Minus, shown);
    }

    void ReadNumber(std::size_t length, const std::string& typed) {
        const std::string_view shown = Rest().substr(0, length);
        if (!OperandExpected()) {
            // x2 is meant as x², 2 3 or (x+1)2 as a product.
            const bool power = last_key_ == Key::X && read_end_ == at_;
            DoesNotFit(shown, ReadSoFar() + (power ? "^" : "*") + std::string(shown));
        }
        Press(Key::Number, shown, typed);
        Remember(Key::Number, length);
    }

    void Remember(Key key, std::size_t length) {
        last_key_ = key;
        last_word_ = std::string(Rest().substr(0, length));
        Advance(length);
        read_end_ = at_;
    }

    void ReadKey() {
        const std::string_view rest = Rest();
        if (OperandExpected()) {
            if (const std::size_t length = NumberLength(rest, separator_); length > 0) {
                ReadNumber(length, std::string(rest.substr(0, length)));
                return;
            }
            const bool minus_sign = rest.starts_with(kMinusSign);
            if (minus_sign || rest.front() == '-') {
                const std::size_t sign = minus_sign ? kMinusSign.size() : 1;
                const std::string_view after = rest.substr(sign);
                // The minus sign before a number makes a negative number, as "-" does.
                const bool signed_again = !after.empty() && (after.front() == '+' || after.front() == '-');
                const std::size_t length = minus_sign && !signed_again ? NumberLength(after, separator_) : 0;
                if (length > 0) {
                    ReadNumber(sign + length, "-" + std::string(after.substr(0, length)));
                    return;
                }
                Negate(rest.substr(0, sign));
                Remember(Key::Minus, sign);
                return;
            }
        } else if (const std::size_t length = NumberLength(rest, separator_);
                   length > 0 && IsDigit(rest.front())) {
            ReadNumber(length, std::string(rest.substr(0, length)));
            return;
        }
        const std::optional<Word> word = WordAt(rest);
        if (!word) Unknown(rest);
        const std::string_view shown = rest.substr(0, word->text.size());
        if (BeginsOperand(*word)) BeginOperand(shown);
        switch (word->form) {
            case Form::Plain: ReadPlainKey(word->key, shown); break;
            case Form::SquareRoot:
                if (OperandExpected()) Press(Key::Number, shown, "2");
                Press(Key::Root, shown);
                break;
            case Form::SquareRootCall:
            case Form::CubeRoot:
                Press(Key::Number, shown, word->form == Form::CubeRoot ? "3" : "2");
                Press(Key::Root, shown);
                break;
            case Form::Logarithm:
                if (!OperandExpected()) {
                    Press(Key::Log, shown);
                } else if (ReadBase(word->text.size())) {
                    return;
                } else {
                    Press(Key::Number, shown, "10");
                    Press(Key::Log, shown);
                }
                break;
            case Form::Decimal:
                Press(Key::Number, shown, "10");
                Press(Key::Log, shown);
                break;
            case Form::Absolute: Press(Key::Abs, shown); break;
            case Form::Bar:
                if (!OperandExpected() && entry_.InAbsoluteValue()) {
                    EndTerm();
                    Press(Key::Close, shown);
                } else {
                    BeginOperand(shown);
                    Press(Key::Abs, shown);
                }
                break;
            case Form::Squared:
            case Form::Cubed:
                Press(Key::Power, shown);
                Press(Key::Number, shown, word->form == Form::Squared ? "2" : "3");
                break;
        }
        Remember(word->key, word->text.size());
    }

    void ReadPlainKey(Key key, std::string_view shown) {
        switch (key) {
            case Key::Plus:
            case Key::Minus:
            case Key::Times:
            case Key::Divide:
            case Key::Close: EndTerm(); break;
            default: break;
        }
        Press(key, shown);
    }

    // log_b(u) and log2(u), where an operand is expected: the base b as a
    // number, or after "_" also x, π or e; then the log key. False where no
    // base follows.
    bool ReadBase(std::size_t word_length) {
        std::size_t skip = word_length;
        const std::string_view rest = Rest();
        const bool underscore = skip < rest.size() && rest[skip] == '_';
        if (underscore) ++skip;
        const std::string_view base = rest.substr(skip);
        const std::size_t length =
            base.empty() || base.front() == '+' || base.front() == '-' ? 0 : NumberLength(base, separator_);
        const std::optional<Word> named = length == 0 && underscore ? WordAt(base) : std::nullopt;
        const bool operand = named && named->form == Form::Plain &&
                             (named->key == Key::X || named->key == Key::Pi || named->key == Key::Euler);
        if (length == 0 && !operand) {
            if (underscore) DoesNotFit(rest.substr(0, skip), "log_2(x)");
            return false;
        }
        const std::string_view shown = rest.substr(0, skip);
        if (length > 0) {
            Press(Key::Number, shown, base.substr(0, length));
        } else {
            Press(named->key, shown);
        }
        Press(Key::Log, shown);
        Remember(Key::Log, skip + (length > 0 ? length : named->text.size()));
        return true;
    }

    [[noreturn]] void Unknown(std::string_view rest) const {
        std::size_t length = SequenceLength(rest.front());
        if (IsLetter(rest.front())) {
            while (length < rest.size() && IsLetter(rest[length])) ++length;
        }
        const std::string_view word = rest.substr(0, std::min(length, rest.size()));
        std::string message = Where();
        message += word;
        message += "“ ist keine Taste und gehört zu keiner Zahl.";
        if (rest.front() == '.' || rest.front() == ',') {
            message += separator_ == ',' ? " Das Dezimalzeichen ist hier das Komma"
                                         : " Das Dezimalzeichen ist hier der Punkt";
            // 2.5 typed for 2,5: the same digits with the locale's separator.
            const std::size_t digits = NumberLength(rest.substr(1), separator_);
            if (last_key_ == Key::Number && read_end_ == at_ && digits > 0 && IsDigit(rest[1])) {
                message +=
                    " – meinten Sie " + last_word_ + separator_ + std::string(rest.substr(1, digits)) + "?";
            } else {
                message += ".";
            }
        } else if (StartsWithLetters(rest, "abs")) {
            message = Where() + "abs“ braucht eine Klammer – meinten Sie abs(…) oder |…|?";
        }
        throw FunctionTextError(message);
    }

    KeypadEntry& entry_;
    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;        // in bytes
    std::size_t position_ = 0;  // in characters
    std::size_t start_ = 0;     // where the function begins, after "f(x)="
    std::size_t read_end_ = 0;  // the end of the last word read, before blanks
    Key last_key_ = Key::Clear;
    std::string last_word_;
    // The levels opened for a minus sign, innermost last.
    std::vector<int> negations_;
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
