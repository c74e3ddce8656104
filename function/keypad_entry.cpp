/*
 * Turns key presses into tokens of the expression grid and keeps the display line and the list of
 * presses in step with it. Press settles the commands and the pair "e", "hoch" first, then tests
 * whether the key fits and whether there is room, and changes the entry only after these tests.
 * WhyIgnored holds the rule of fit, so the reason shown to the user and the decision in Press
 * cannot differ. Evaluate compiles the grid on demand and reuses the result until the grid or the
 * separator changes.
 */
#include "function/keypad_entry.h"

#include <cstdint>

#include "function/grid_tokens.h"
#include "numbers/number_text.h"

namespace kurvolat {
namespace {

using Key = KeypadEntry::Key;
using Outcome = KeypadEntry::Outcome;

using Kind = KeyKind;

constexpr std::string_view kPlaceholder = grid_tokens::kPlaceholder;

}  // namespace

bool KeypadEntry::BeginsOperand(Key key) noexcept {
    switch (Describe(key).kind) {
        case Kind::Function:
        case Kind::Operand:
        case Kind::Number:
        case Kind::Open:
        case Kind::Absolute: return true;
        case Kind::Operator:
        case Kind::Close:
        case Kind::Enter:
        case Kind::Clear: return false;
    }
    // The switch has no default, so a compiler can warn when a new kind is left out; this return
    // serves a value outside the enumeration.
    return false;
}

std::string_view KeypadEntry::MessageOf(Outcome outcome) noexcept {
    switch (outcome) {
        case Outcome::Accepted:
        case Outcome::Ignored:
        case Outcome::HandOver: return {};
        case Outcome::NotANumber: return "Bitte nur Zahlen eingeben!";
        case Outcome::NoFunction: return "Bitte eine Funktion eingeben!";
        case Outcome::Incomplete: return "Bitte Funktion vervollständigen!";
        case Outcome::TooLong: return "Die Funktion ist zu lang!";
        case Outcome::TooManyParentheses: return "Zu viele Klammern!";
    }
    return {};
}

std::string_view KeypadEntry::WhyIgnored(Key key, std::string_view typed) const noexcept {
    const KeyDescription& rule = Describe(key);
    if (rule.kind == Kind::Clear || rule.kind == Kind::Enter) return {};
    const bool after_operand = rule.kind == Kind::Operator || rule.kind == Kind::Close;
    // A key fits when the state of the operand matches what it needs. After "x" the operand is
    // complete, so "+" fits, while "sin" gets the request for an operator; on an empty grid it is
    // the reverse.
    if (grid_.OperandComplete != after_operand) {
        return after_operand ? "Erst eine Zahl, x, Pi, eine Klammer oder eine Funktion eingeben."
                             : "Erst ein Rechenzeichen eingeben.";
    }
    // With no parenthesis open there is nothing to close.
    if (rule.kind == Kind::Close && grid_.CurrentLevel == 0) return "Keine Klammer ist offen.";
    // Empty text is ignored silently by Press; text that is there but is no number gets past this
    // point and is answered with NotANumber.
    if (rule.kind == Kind::Number && typed.empty()) return "Das Zahlenfeld ist leer.";
    return {};
}

void KeypadEntry::Clear() {
    // A compiled function kept beyond this point would let Evaluate answer for the erased grid.
    compiled_.reset();
    grid_.ClearGrid();
    display_ = kDisplayStart;
    presses_.clear();
}

bool KeypadEntry::InAbsoluteValue() const noexcept {
    if (grid_.CurrentLevel == 0) return false;
    const std::uint8_t parent = grid_.ParentLevel[grid_.CurrentLevel];
    const std::uint8_t slot = grid_.SavedSlot[parent];
    // For "|x" the parent level holds "1", "abs" and the new level's letter in slots 1 to 3, so
    // the token before slot 3 tells |u| from a plain "(". A parenthesis in slot 1 has no token
    // before it, hence the lower bound of 2.
    return slot >= 2 && grid_.Tokens[parent][slot - 1U] == grid_tokens::kAbs;
}

KeypadEntry::Outcome KeypadEntry::Press(Key key, std::string_view typed, char decimal_separator) {
    // "e" and "hoch" are e^, whose value is rounded once, not the rounded e
    // raised to a power; the display line reads the same either way.
    if (key == Key::Power && grid_.OperandComplete && !presses_.empty() &&
        presses_.back().key == Key::Euler) {
        // The slot of "e" is given back, so it counts as free: with 2 free slots 2 + 1 meets the 3
        // that Exp needs, with 1 the key is refused.
        if (grid_.FreeSlots() + 1 < Describe(Key::Exp).room) return Outcome::TooLong;
        compiled_.reset();
        // "Euler" is taken out and "1", "exp" go in from the same slot, so the level grows by one
        // token and waits for the exponent.
        grid_.Tokens[grid_.CurrentLevel][grid_.CurrentSlot].clear();
        --grid_.CurrentSlot;
        grid_.AppendToken(kPlaceholder);
        grid_.AppendToken(grid_tokens::kExp);
        grid_.OperandComplete = false;
        display_ += "^";
        // The last press is replaced, not followed by Power, so that replaying the list presses
        // Exp and yields the same grid and the same "e^".
        presses_.back() = KeyPress{Key::Exp, {}};
        return Outcome::Accepted;
    }
    const KeyDescription& rule = Describe(key);
    switch (rule.kind) {
        case Kind::Clear: Clear(); return Outcome::Accepted;
        case Kind::Enter:
            // A parenthesis just opened leaves the current level empty too.
            if (grid_.CurrentSlot == 0) return Outcome::NoFunction;
            if (!grid_.OperandComplete) return Outcome::Incomplete;
            return Outcome::HandOver;
        default: break;
    }

    // First whether the key fits the entry at all (if not: silence), then
    // whether the grid has room for it (if not: a message).
    if (!WhyIgnored(key, typed).empty()) return Outcome::Ignored;

    std::string_view shown = rule.shown;
    std::string_view token = rule.token;
    // Asked before CloseLevel runs, while the level being closed is still the current one.
    if (rule.kind == Kind::Close && InAbsoluteValue()) shown = "|";
    if (rule.kind == Kind::Number) {
        long double value = 0.0L;
        // The value serves as a test and is dropped; the grid stores the typed text, which
        // Evaluate reads with its own separator.
        if (!TryTextToFloat(typed, decimal_separator, value)) return Outcome::NotANumber;
        shown = typed;
        token = typed;
    }
    if (grid_.FreeSlots() < rule.room) return Outcome::TooLong;
    if ((rule.kind == Kind::Open || rule.kind == Kind::Absolute) &&
        grid_.LevelCounter >= ExpressionGrid::kMaxSubLevels) {
        return Outcome::TooManyParentheses;
    }

    // No refusal is possible from here on, so grid, display line and presses change together.
    compiled_.reset();
    display_ += shown;
    presses_.push_back({key, rule.kind == Kind::Number ? std::string(typed) : std::string()});
    switch (rule.kind) {
        case Kind::Operator:
            grid_.AppendToken(token);
            grid_.OperandComplete = false;
            break;
        case Kind::Function:
            // The placeholder keeps the order operand, operator, operand: "sin" and "x" become
            // "1", "sin", "x", the three slots that the key's room demands beforehand.
            grid_.AppendToken(kPlaceholder);
            grid_.AppendToken(token);
            grid_.OperandComplete = false;
            break;
        case Kind::Operand:
        case Kind::Number:
            grid_.AppendToken(token);
            grid_.OperandComplete = true;
            break;
        case Kind::Open: grid_.OpenLevel(); break;
        case Kind::Absolute:
            grid_.AppendToken(kPlaceholder);
            grid_.AppendToken(token);
            grid_.OpenLevel();
            break;
        case Kind::Close: grid_.CloseLevel(); break;
        case Kind::Enter:
        case Kind::Clear: break;
    }
    return Outcome::Accepted;
}

double KeypadEntry::Evaluate(double x, char decimal_separator) const {
    // The separator is part of the cache key because numbers are stored as text. Although const,
    // the method writes the cache, so concurrent calls on one entry need a lock.
    if (!compiled_ || compiled_separator_ != decimal_separator) {
        compiled_.emplace(grid_, decimal_separator);
        compiled_separator_ = decimal_separator;
    }
    return compiled_->Evaluate(x);
}

}  // namespace kurvolat
