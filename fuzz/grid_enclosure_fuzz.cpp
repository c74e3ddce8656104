// Any sequence of key presses on the keypad (see keypad_script.h), and the
// function it leaves: at a few x, the evaluator's f(x) lies in the curve
// analysis's enclosure of it with the evaluator's rounding carried along,
// and is undefined exactly where that arithmetic says it is nowhere defined.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/grid_series.h"
#include "function/evaluator.h"
#include "function/keypad_entry.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/keypad_script.h"
#include "numbers/errors.h"
#include "tests/grid_enclosure.h"

namespace {

constexpr double kXs[] = {0.0, 1.0, -2.5, 0.1, 3.75, 1e10};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kurvolat::fuzz::Check;
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    kurvolat::KeypadEntry entry;
    for (const kurvolat::fuzz::KeyPress& press : kurvolat::fuzz::ReadKeyScript(script)) {
        entry.Press(press.key, press.typed, press.decimal_separator);
    }
    std::optional<kurvolat::GridSeries> series;
    for (const char separator : {'.', ','}) {
        try {
            series.emplace(entry.Grid(), separator, kurvolat::GridSeries::Carry::NumberText);
        } catch (const kurvolat::Error& error) {
            // A function the analysis cannot read is one the evaluator
            // cannot compute either.
            Check(kurvolat::fuzz::IsKnownError(error));
            continue;
        }
        const kurvolat::CompiledFunction function(entry.Grid(), separator);
        for (const double x : kXs) {
            const std::string mismatch = kurvolat::CheckEnclosure(*series, function, x).mismatch;
            if (mismatch.empty()) continue;
            std::fprintf(stderr, "at x = %g: %s\n", x, mismatch.c_str());
            std::abort();
        }
    }
    return 0;
}
