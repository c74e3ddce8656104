// Any sequence of key presses on the keypad, "Zahl:" with any text and
// either decimal separator (see keypad_script.h). After every key: the
// grid keeps its invariants; a key that is not accepted changes neither the
// grid nor the display line; the display line is "f(x)=" and the display
// texts of the keys accepted since the last "Löschen"; an entry that expects
// an operand has room for one; and the function, evaluated at a few x, gives
// a finite value or one of the program's own errors.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "function/evaluator.h"
#include "function/keypad_entry.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/keypad_script.h"
#include "numbers/number_text.h"
#include "tests/grid_invariants.h"

namespace {

using kurvolat::ExpressionGrid;
using kurvolat::KeypadEntry;
using kurvolat::fuzz::Check;
using Key = KeypadEntry::Key;
using Outcome = KeypadEntry::Outcome;

constexpr double kXs[] = {0.0, 1.0, -2.5, 1e300};

// What an accepted key adds to the display line.
std::string_view Shown(const kurvolat::fuzz::KeyPress& press) {
    switch (press.key) {
        case Key::Plus: return "+";
        case Key::Minus: return "-";
        case Key::Times: return "*";
        case Key::Divide: return "/";
        case Key::Power: return "^";
        case Key::Root: return "[Wurzel]";
        case Key::Log: return "log";
        case Key::Sin: return "sin";
        case Key::Cos: return "cos";
        case Key::Tan: return "tan";
        case Key::Open: return "(";
        case Key::Close: return ")";
        case Key::Number: return press.typed;
        case Key::X: return "x";
        case Key::Pi: return "Pi";
        case Key::Enter:
        case Key::Clear: return {};
    }
    return {};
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
            if (token == "x" || token == "Pi" || kurvolat::grid_invariants_detail::NamedLevel(token) != 0)
                continue;
            long double value = 0.0L;
            if (!kurvolat::TryTextToFloat(token, separator, value)) return false;
        }
    }
    return true;
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void CheckEvaluation(const ExpressionGrid& grid, char separator) {
    // A complete entry whose numbers read can fail only in its arithmetic.
    const bool complete = grid.OperandComplete && NumbersRead(grid, separator);
    bool first = true;
    for (const double x : kXs) {
        try {
            const double value = kurvolat::Evaluate(grid, x, separator);
            Check(std::isfinite(value));
            if (first) Check(SameBits(kurvolat::Evaluate(grid, x, separator), value));
        } catch (const kurvolat::Error& error) {
            Check(kurvolat::fuzz::IsKnownError(error));
            if (complete) {
                Check(dynamic_cast<const kurvolat::ConversionError*>(&error) == nullptr);
                Check(dynamic_cast<const kurvolat::IncompleteFunctionError*>(&error) == nullptr);
            }
        }
        first = false;
    }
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
        case Outcome::TooLong:
            return key == Key::Plus || key == Key::Minus || key == Key::Times || key == Key::Divide ||
                   key == Key::Power || key == Key::Root || key == Key::Log || key == Key::Sin ||
                   key == Key::Cos || key == Key::Tan;
        case Outcome::TooManyParentheses: return key == Key::Open;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(static_cast<const char*>(static_cast<const void*>(data)), size);
    KeypadEntry entry;
    std::string display(KeypadEntry::kDisplayStart);
    char separator = '.';
    for (const kurvolat::fuzz::KeyPress& press : kurvolat::fuzz::ReadKeyScript(script)) {
        const ExpressionGrid before = entry.Grid();
        const Outcome outcome = entry.Press(press.key, press.typed, press.decimal_separator);
        const ExpressionGrid& grid = entry.Grid();

        Check(kurvolat::GridInvariantViolation(grid).empty());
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
                display += Shown(press);
                Check(!kurvolat::SameGrid(grid, before));
            }
        } else {
            Check(kurvolat::SameGrid(grid, before));
        }
        Check(entry.DisplayLine() == display);
        // Whatever was entered can still be completed.
        Check(grid.OperandComplete || grid.CurrentSlot < ExpressionGrid::kSlots);

        if (outcome == Outcome::Accepted) {
            if (press.key == Key::Number) separator = press.decimal_separator;
            CheckEvaluation(grid, separator);
        }
    }
    return 0;
}
