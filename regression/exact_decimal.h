#pragma once

#include <flint/fmpq.h>

#include <string>
#include <string_view>

namespace kurvolat {

// Reads number text exactly into a rational: the decimal digits as written,
// never through a binary float. The text is what TextToFloat reads, and
// only that; anything else throws its ConversionError.
void ReadExactDecimal(fmpq_t value, std::string_view text, char decimal_separator);

// The rational correctly rounded to 15 significant digits (a tie rounds away
// from zero, as number text does) and written as number text: fixed notation
// for magnitudes from 0.0001 up to below 1E15, otherwise "1,5E20".
std::string ExactToNumberText(const fmpq_t value, char decimal_separator);

}  // namespace kurvolat
