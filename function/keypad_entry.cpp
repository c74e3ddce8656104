#include "function/keypad_entry.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "function/grid_tokens.h"
#include "numbers/number_text.h"

namespace kurvolat {
namespace {

using Key = KeypadEntry::Key;
using Outcome = KeypadEntry::Outcome;

enum class Kind {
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

struct KeyRule {
    Key key;
    Kind kind;
    std::string_view shown;  // appended to the display line
    std::string_view token;  // written into the grid
    // Free slots the key needs in the current level. An operator needs room
    // for the operand that must follow it, and a function key for the
    // placeholder, itself and its argument, so that an accepted key never
    // leaves an entry that cannot be completed. "(" needs only its letter;
    // the new level has slots of its own.
    int room;
};

// In the order of Key.
constexpr std::array<KeyRule, KeypadEntry::kKeyCount> kRules{{
    {Key::Plus, Kind::Operator, "+", "+", 2},
    {Key::Minus, Kind::Operator, "-", "-", 2},
    {Key::Times, Kind::Operator, "*", "*", 2},
    {Key::Divide, Kind::Operator, "/", "/", 2},
    {Key::Power, Kind::Operator, "^", "^", 2},
    {Key::Root, Kind::Operator, "[Wurzel]", "rx", 2},
    {Key::Log, Kind::Operator, "log", "log", 2},
    {Key::Sin, Kind::Function, "sin", "sin", 3},
    {Key::Cos, Kind::Function, "cos", "cos", 3},
    {Key::Tan, Kind::Function, "tan", "tan", 3},
    {Key::Open, Kind::Open, "(", {}, 1},
    {Key::Close, Kind::Close, ")", {}, 0},
    {Key::Enter, Kind::Enter, {}, {}, 0},
    {Key::Clear, Kind::Clear, {}, {}, 0},
    {Key::Number, Kind::Number, {}, {}, 1},  // shows and stores the typed text
    {Key::X, Kind::Operand, "x", "x", 1},
    {Key::Pi, Kind::Operand, "Pi", grid_tokens::kPi, 1},
    {Key::Euler, Kind::Operand, "e", grid_tokens::kEuler, 1},
    {Key::Exp, Kind::Function, "e^", grid_tokens::kExp, 3},
    {Key::Ln, Kind::Function, "ln", grid_tokens::kLn, 3},
    {Key::Abs, Kind::Absolute, "|", grid_tokens::kAbs, 3},
}};

static_assert([] {
    for (std::size_t i = 0; i < kRules.size(); ++i) {
        if (static_cast<std::size_t>(kRules[i].key) != i) return false;
    }
    return true;
}());

constexpr std::string_view kPlaceholder = grid_tokens::kPlaceholder;

}  // namespace

bool KeypadEntry::BeginsOperand(Key key) noexcept {
    switch (kRules.at(static_cast<std::size_t>(key)).kind) {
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
    const KeyRule& rule = kRules.at(static_cast<std::size_t>(key));
    if (rule.kind == Kind::Clear || rule.kind == Kind::Enter) return {};
    const bool after_operand = rule.kind == Kind::Operator || rule.kind == Kind::Close;
    if (grid_.OperandComplete != after_operand) {
        return after_operand ? "Erst eine Zahl, x, Pi, eine Klammer oder eine Funktion eingeben."
                             : "Erst ein Rechenzeichen eingeben.";
    }
    // With no parenthesis open there is nothing to close.
    if (rule.kind == Kind::Close && grid_.CurrentLevel == 0) return "Keine Klammer ist offen.";
    if (rule.kind == Kind::Number && typed.empty()) return "Das Zahlenfeld ist leer.";
    return {};
}

void KeypadEntry::Clear() {
    compiled_.reset();
    grid_.ClearGrid();
    display_ = kDisplayStart;
    presses_.clear();
}

bool KeypadEntry::InAbsoluteValue() const noexcept {
    if (grid_.CurrentLevel == 0) return false;
    const std::uint8_t parent = grid_.ParentLevel[grid_.CurrentLevel];
    const std::uint8_t slot = grid_.SavedSlot[parent];
    return slot >= 2 && grid_.Tokens[parent][slot - 1U] == grid_tokens::kAbs;
}

KeypadEntry::Outcome KeypadEntry::Press(Key key, std::string_view typed, char decimal_separator) {
    // "e" and "hoch" are e^, whose value is rounded once, not the rounded e
    // raised to a power; the display line reads the same either way.
    if (key == Key::Power && grid_.OperandComplete && !presses_.empty() &&
        presses_.back().key == Key::Euler) {
        if (grid_.FreeSlots() + 1 < kRules.at(static_cast<std::size_t>(Key::Exp)).room)
            return Outcome::TooLong;
        compiled_.reset();
        grid_.Tokens[grid_.CurrentLevel][grid_.CurrentSlot].clear();
        --grid_.CurrentSlot;
        grid_.AppendToken(kPlaceholder);
        grid_.AppendToken(grid_tokens::kExp);
        grid_.OperandComplete = false;
        display_ += "^";
        presses_.back() = KeyPress{Key::Exp, {}};
        return Outcome::Accepted;
    }
    const KeyRule& rule = kRules.at(static_cast<std::size_t>(key));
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
    if (rule.kind == Kind::Close && InAbsoluteValue()) shown = "|";
    if (rule.kind == Kind::Number) {
        long double value = 0.0L;
        if (!TryTextToFloat(typed, decimal_separator, value)) return Outcome::NotANumber;
        shown = typed;
        token = typed;
    }
    if (grid_.FreeSlots() < rule.room) return Outcome::TooLong;
    if ((rule.kind == Kind::Open || rule.kind == Kind::Absolute) &&
        grid_.LevelCounter >= ExpressionGrid::kMaxSubLevels) {
        return Outcome::TooManyParentheses;
    }

    compiled_.reset();
    display_ += shown;
    presses_.push_back({key, rule.kind == Kind::Number ? std::string(typed) : std::string()});
    switch (rule.kind) {
        case Kind::Operator:
            grid_.AppendToken(token);
            grid_.OperandComplete = false;
            break;
        case Kind::Function:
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
    if (!compiled_ || compiled_separator_ != decimal_separator) {
        compiled_.emplace(grid_, decimal_separator);
        compiled_separator_ = decimal_separator;
    }
    return compiled_->Evaluate(x);
}

}  // namespace kurvolat
