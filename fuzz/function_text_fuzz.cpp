// Any text pasted into the keypad as a function, with "." as the decimal
// separator when the first byte is even and "," when it is odd. The only
// error that may end a paste is the reader's, which names a position or
// repeats a keypad message; the grid keeps its invariants; and the display
// line that the paste left, pasted again into an empty keypad, gives the same
// grid and the same display line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "function/function_text.h"
#include "function/keypad_entry.h"
#include "fuzz/fuzz_checks.h"
#include "tests/grid_invariants.h"

namespace {

using kurvolat::KeypadEntry;
using kurvolat::fuzz::Check;

bool IsReaderMessage(const std::string& message) {
    using Outcome = KeypadEntry::Outcome;
    if (message.starts_with("Zeichen ")) return true;
    for (const Outcome outcome : {Outcome::NotANumber, Outcome::TooLong, Outcome::TooManyParentheses}) {
        if (message == KeypadEntry::MessageOf(outcome)) return true;
    }
    return false;
}

// Enters `text`; true when it was read to its end.
bool Enter(KeypadEntry& entry, std::string_view text, char separator) {
    try {
        kurvolat::EnterFunctionText(entry, text, separator);
        return true;
    } catch (const kurvolat::FunctionTextError& error) {
        Check(IsReaderMessage(error.what()));
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separator = data[0] % 2 == 0 ? '.' : ',';
    const std::string_view text(static_cast<const char*>(static_cast<const void*>(data + 1)), size - 1);
    KeypadEntry entry;
    Enter(entry, text, separator);
    Check(kurvolat::GridInvariantViolation(entry.Grid()).empty());
    Check(entry.DisplayLine().starts_with(KeypadEntry::kDisplayStart));

    KeypadEntry again;
    Check(Enter(again, kurvolat::FunctionTextOf(entry), separator));
    Check(again.Grid().Tokens == entry.Grid().Tokens);
    Check(again.Grid().CurrentLevel == entry.Grid().CurrentLevel);
    Check(again.Grid().CurrentSlot == entry.Grid().CurrentSlot);
    Check(again.DisplayLine() == entry.DisplayLine());
    return 0;
}
