// Any bytes as number text, with either decimal separator: reading gives a
// value or the conversion error carrying that very text, and writing a value
// that was read, then reading it back, is stable after one round.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numbers/errors.h"
#include "numbers/number_text.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void Probe(std::string_view text, char separator) {
    long double value = 0.0L;
    const bool read = kurvolat::TryTextToFloat(text, separator, value);
    try {
        const long double thrown_value = kurvolat::TextToFloat(text, separator);
        Check(read && (thrown_value == value || (thrown_value != thrown_value && value != value)));
    } catch (const kurvolat::ConversionError& error) {
        Check(!read && error.text() == text);
    }
    if (!read) return;
    const std::string written = kurvolat::FloatToText(value, separator);
    const long double again = kurvolat::TextToFloat(written, separator);
    Check(kurvolat::FloatToText(again, separator) == written);
    Check(kurvolat::RoundToNumberText(value) == again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Probe(text, '.');
    Probe(text, ',');
    return 0;
}
