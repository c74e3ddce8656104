// Any sequence of key presses on the keypad, "Zahl:" with any text and
// either decimal separator (see keypad_script.h). After every key: the
// grid keeps its invariants; a key that is not accepted changes neither the
// grid nor the display line; the display line is "f(x)=" and the display
// texts of the keys accepted since the last "Löschen"; an entry that expects
// an operand has room for one. The function, evaluated at a few x before
// "Löschen" and at the end, and at one x after every key that leaves the
// entry complete, gives a finite value or one of the program's own errors,
// the same as the evaluation that reads the tokens at every call. (Each
// entry on the way is the end of a shorter input too; evaluating all of them
// at every x made an input cost the square of its length.)
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

#include "function/evaluator.h"
#include "function/grid_tokens.h"
#include "function/key_catalogue.h"
#include "function/keypad_entry.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/keypad_script.h"
#include "numbers/number_text.h"
#include "tests/grid_invariants.h"
#include "tests/reference_evaluator.h"

namespace {

using kurvolat::ExpressionGrid;
using kurvolat::KeypadEntry;
using kurvolat::fuzz::Check;
using Key = KeypadEntry::Key;
using Outcome = KeypadEntry::Outcome;

constexpr double kXs[] = {0.0, 1.0, -2.5, 1e300};

// What an accepted key adds to the display line; ")" closes |u| with "|",
// and "hoch" after "e" makes it e^.
std::string_view Shown(const kurvolat::fuzz::KeyPress& press, bool in_absolute_value) {
    if (press.key == Key::Number) return press.typed;
    if (press.key == Key::Close && in_absolute_value) return "|";
    return kurvolat::Describe(press.key).shown;
}

bool IsEmpty(const ExpressionGrid& grid) {
    for (const ExpressionGrid::Row& row : grid.Tokens) {
        for (const std::string& slot : row) {
            if (!slot.empty()) return false;
        }
    }
    return grid.CurrentSlot == 0 && grid.CurrentLevel == 0 && grid.LevelCounter == 0 && !grid.OperandComplete;
}

// Whether every number in the grid reads with `separator`.
bool NumbersRead(const ExpressionGrid& grid, char separator) {
    for (const ExpressionGrid::Row& row : grid.Tokens) {
        for (std::size_t slot = 1; slot < row.size() && !row[slot].empty(); slot += 2) {
            const std::string& token = row[slot];
            if (token == "x" || token == "Pi" || token == kurvolat::grid_tokens::kEuler ||
                kurvolat::grid_invariants_detail::NamedLevel(token) != 0)
                continue;
            long double value = 0.0L;
            if (!kurvolat::TryTextToFloat(token, separator, value)) return false;
        }
    }
    return true;
}

// What one evaluation gave: a value's bits, or an error's type and, where
// asked for, its message.
struct Result {
    std::uint64_t bits = 0;
    const std::type_info* error = nullptr;
    std::string message;

    bool operator==(const Result&) const = default;
};

template <typename Evaluation>
Result ResultOf(Evaluation evaluation, bool with_message) {
    Result result;
    try {
        result.bits = std::bit_cast<std::uint64_t>(evaluation());
    } catch (const kurvolat::Error& error) {
        Check(kurvolat::fuzz::IsKnownError(error));
        result.error = &typeid(error);
        if (with_message) result.message = error.what();
    }
    return result;
}

// The entry's function, read once for the grid as it is now, at a few x.
// With `all_xs` false, at the first x only.
void CheckEvaluation(const KeypadEntry& entry, char separator, bool all_xs) {
    const ExpressionGrid& grid = entry.Grid();
    // A complete entry whose numbers read can fail only in its arithmetic.
    const bool complete = grid.OperandComplete && NumbersRead(grid, separator);
    bool first = true;
    for (const double x : kXs) {
        if (!first && !all_xs) break;
        const Result result = ResultOf([&] { return entry.Evaluate(x, separator); }, first);
        if (result.error == nullptr) {
            Check(std::isfinite(std::bit_cast<double>(result.bits)));
        } else if (complete) {
            Check(*result.error != typeid(kurvolat::ConversionError));
            Check(*result.error != typeid(kurvolat::IncompleteFunctionError));
        }
        if (first) {
            // Evaluating changes nothing, and reading the tokens at the call
            // gives the same value or the same error.
            Check(ResultOf([&] { return entry.Evaluate(x, separator); }, true) == result);
            Check(ResultOf([&] { return kurvolat::reference_evaluator::Evaluate(grid, x, separator); },
                           true) == result);
        }
        first = false;
    }
}

// Whether two grids are the same in their cursor fields and their levels 0
// to `last_level`.
bool SameUpTo(const ExpressionGrid& a, const ExpressionGrid& b, int last_level) {
    if (a.OperandComplete != b.OperandComplete || a.CurrentSlot != b.CurrentSlot ||
        a.CurrentLevel != b.CurrentLevel || a.LevelCounter != b.LevelCounter || a.SavedSlot != b.SavedSlot ||
        a.ParentLevel != b.ParentLevel) {
        return false;
    }
    for (int level = 0; level <= last_level; ++level) {
        if (a.Tokens[static_cast<std::size_t>(level)] != b.Tokens[static_cast<std::size_t>(level)])
            return false;
    }
    return true;
}

void CopyUpTo(ExpressionGrid& to, const ExpressionGrid& from, int last_level) {
    to.OperandComplete = from.OperandComplete;
    to.CurrentSlot = from.CurrentSlot;
    to.CurrentLevel = from.CurrentLevel;
    to.LevelCounter = from.LevelCounter;
    to.SavedSlot = from.SavedSlot;
    to.ParentLevel = from.ParentLevel;
    for (int level = 0; level <= last_level; ++level) {
        to.Tokens[static_cast<std::size_t>(level)] = from.Tokens[static_cast<std::size_t>(level)];
    }
}

// The whole grid against the copy kept of it: a key that wrote above the
// levels opened so far shows here, since such a write is never copied.
void CheckWholeGrid(const ExpressionGrid& grid, const ExpressionGrid& copy) {
    Check(kurvolat::GridInvariantViolation(grid).empty());
    Check(kurvolat::SameGrid(grid, copy));
}

// Which outcomes a key can have at all.
bool Possible(Key key, Outcome outcome) {
    switch (outcome) {
        case Outcome::Accepted:
        case Outcome::Ignored:
            return key != Key::Enter && (key != Key::Clear || outcome == Outcome::Accepted);
        case Outcome::HandOver:
        case Outcome::NoFunction:
        case Outcome::Incomplete: return key == Key::Enter;
        case Outcome::NotANumber: return key == Key::Number;
        // Where an operand is expected there is always room for one and for "(".
        case Outcome::TooLong: {
            const kurvolat::KeyKind kind = kurvolat::Describe(key).kind;
            return kind == kurvolat::KeyKind::Operator || kind == kurvolat::KeyKind::Function ||
                   kind == kurvolat::KeyKind::Absolute;
        }
        case Outcome::TooManyParentheses: {
            const kurvolat::KeyKind kind = kurvolat::Describe(key).kind;
            return kind == kurvolat::KeyKind::Open || kind == kurvolat::KeyKind::Absolute;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(static_cast<const char*>(static_cast<const void*>(data)), size);
    KeypadEntry entry;
    std::string display(KeypadEntry::kDisplayStart);
    char separator = '.';
    // The grid before the key. A key can change only the levels opened so
    // far and the one it opens, so after each key those are checked and
    // copied; the whole grid is checked against the copy before "Löschen"
    // empties it and at the end.
    ExpressionGrid before;
    for (const kurvolat::fuzz::KeyPress& press : kurvolat::fuzz::ReadKeyScript(script)) {
        if (press.key == Key::Clear) {
            CheckWholeGrid(entry.Grid(), before);
            CheckEvaluation(entry, separator, true);
        }
        const bool in_absolute_value = entry.InAbsoluteValue();
        const Outcome outcome = entry.Press(press.key, press.typed, press.decimal_separator);
        const ExpressionGrid& grid = entry.Grid();
        const int opened = std::max(before.LevelCounter, grid.LevelCounter);

        Check(kurvolat::GridInvariantViolation(grid, opened).empty());
        Check(Possible(press.key, outcome));
        if (press.key == Key::Enter) {
            const Outcome expected = before.CurrentSlot == 0   ? Outcome::NoFunction
                                     : !before.OperandComplete ? Outcome::Incomplete
                                                               : Outcome::HandOver;
            Check(outcome == expected);
        }
        if (outcome == Outcome::NotANumber) {
            long double value = 0.0L;
            Check(!kurvolat::TryTextToFloat(press.typed, press.decimal_separator, value));
        }
        if (outcome == Outcome::Accepted) {
            if (press.key == Key::Clear) {
                display = KeypadEntry::kDisplayStart;
                Check(IsEmpty(grid));
            } else {
                display += Shown(press, in_absolute_value);
                Check(!SameUpTo(grid, before, opened));
            }
        } else {
            Check(SameUpTo(grid, before, opened));
        }
        Check(entry.DisplayLine() == display);
        // Whatever was entered can still be completed.
        Check(grid.OperandComplete || grid.CurrentSlot < ExpressionGrid::kSlots);

        if (outcome == Outcome::Accepted) {
            CopyUpTo(before, grid, opened);
            if (press.key == Key::Number) separator = press.decimal_separator;
            if (grid.OperandComplete) CheckEvaluation(entry, separator, false);
        }
    }
    CheckWholeGrid(entry.Grid(), before);
    CheckEvaluation(entry, separator, true);
    return 0;
}
