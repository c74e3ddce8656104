#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "function/evaluator.h"
#include "function/expression_grid.h"
#include "function/key_catalogue.h"

namespace kurvolat {

// The keypad's entry without its window: the expression grid and the display
// line, and what each key does to them: the 17 of the keypad window and four
// that only the keyboard and the function text press. A key either is accepted
// (its display text goes onto the display line and its tokens into the grid),
// or is ignored because it does not fit the entry, or is refused with a
// message; an ignored or refused key changes nothing.
class KeypadEntry {
public:
    static constexpr std::string_view kDisplayStart = "f(x)=";

    // Each key's texts, tokens and rule stand in the key catalogue.
    using Key = KeypadKey;
    static constexpr int kKeyCount = kKeypadKeyCount;

    enum class Outcome {
        Accepted,
        Ignored,
        // "Eingabe" found the entry complete: the display line goes to the
        // main window.
        HandOver,
        NotANumber,          // "Bitte nur Zahlen eingeben!"
        NoFunction,          // "Bitte eine Funktion eingeben!"
        Incomplete,          // "Bitte Funktion vervollständigen!"
        TooLong,             // "Die Funktion ist zu lang!"
        TooManyParentheses,  // "Zu viele Klammern!"
    };

    // Whether the key stands where an operand is expected and begins one: a
    // number, x, Pi, e, "(", |u| or a function key.
    static bool BeginsOperand(Key key) noexcept;

    // The text to show for an outcome; empty for Accepted, Ignored and HandOver.
    static std::string_view MessageOf(Outcome outcome) noexcept;

    // Why `key` would be ignored now, in a sentence for the user; empty when
    // it would not be. "Zahl:" is asked with the text typed beside it.
    std::string_view WhyIgnored(Key key, std::string_view typed = {}) const noexcept;

    // Presses `key`. "Zahl:" takes `typed`, the text beside it, read as
    // number text with `decimal_separator`; the other keys ignore both.
    Outcome Press(Key key, std::string_view typed, char decimal_separator);
    // Any key but "Zahl:", which here stands for the key with nothing typed
    // beside it and so is ignored.
    Outcome Press(Key key) { return Press(key, {}, '.'); }

    // A key that changed the entry, with the text typed beside "Zahl:".
    struct KeyPress {
        Key key;
        std::string typed;
        bool operator==(const KeyPress&) const = default;
    };
    // The keys accepted since the last clear, in order: pressed again on an
    // empty entry with the same separator they build the same grid and line.
    const std::vector<KeyPress>& Presses() const noexcept { return presses_; }

    // Back to an empty grid and the bare display line, as "Löschen" does.
    void Clear();

    const ExpressionGrid& Grid() const noexcept { return grid_; }
    // Whether the innermost open parenthesis is that of |u|.
    bool InAbsoluteValue() const noexcept;
    // "f(x)=" and the display texts of the keys accepted since the last clear.
    const std::string& DisplayLine() const noexcept { return display_; }

    // f(x) of the function in the grid as it is now, its numbers read with
    // `decimal_separator`; throws the evaluator's errors. The grid is read
    // once after each change and kept for the calls that follow, so that a
    // redraw pass does not read every token for every column.
    double Evaluate(double x, char decimal_separator) const;

    // Two entries are the same when the same keys made them; the grid and
    // the display line follow from the keys.
    bool operator==(const KeypadEntry& other) const {
        return presses_ == other.presses_ && display_ == other.display_;
    }

private:
    ExpressionGrid grid_;
    std::string display_{kDisplayStart};
    std::vector<KeyPress> presses_;
    // The grid read with compiled_separator_; emptied by every key that
    // changes the grid.
    mutable std::optional<CompiledFunction> compiled_;
    mutable char compiled_separator_ = '.';
};

}  // namespace kurvolat
