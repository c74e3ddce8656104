#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kurvolat {

// Reals are held and shown as number text: at most 15 significant digits,
// the decimal separator of the user's locale, no thousands separator.
// The separator is always passed in; nothing here reads a global setting.
// It must be a punctuation character other than '+' and '-'.

// Writes `value` as number text. The 15 digits are decided from the exact
// binary value; a 5 in the sixteenth digit rounds away from zero. Fixed
// notation for magnitudes from 0.0001 up to below 1E15, otherwise "1.5E20",
// "1E-5". Infinities and NaN, which no reading produces, are written as
// "INF", "-INF" and "NAN".
std::string FloatToText(long double value, char decimal_separator = '.');

// Reads number text: optional blanks around, an optional sign, digits with at
// most one decimal separator (a lone separator reads as 0), an optional
// exponent. Correctly rounded to the 64-bit significand, ties to even; a value
// too small for the extended range quietly becomes a denormal or 0.
// Throws ConversionError (carrying `text`) for anything else, the empty text
// and a value beyond the extended range included.
// Blanks are spaces and tabs; "-0" reads as negative zero.
long double TextToFloat(std::string_view text, char decimal_separator = '.');

// Number text as spreadsheets and word processors also write it, made plain:
// the minus sign U+2212 becomes "-", and non-breaking (U+00A0), narrow
// non-breaking (U+202F) and thin (U+2009) spaces around it are dropped like
// blanks. The value table is read through it, as the function text reads "−".
std::string PlainNumberText(std::string_view text);

// TextToFloat of PlainNumberText(text); a ConversionError carries `text` as
// it was written.
long double TableTextToFloat(std::string_view text, char decimal_separator);

// The same as TextToFloat, but reports failure by returning false.
// Allocates no memory.
bool TryTextToFloat(std::string_view text, char decimal_separator, long double& value) noexcept;

// TextToFloat(FloatToText(value)) for a finite value, without the text:
// the value rounded to 15 significant digits and read back. Zero of either
// sign gives +0; infinities and NaN come back unchanged.
long double RoundToNumberText(long double value) noexcept;

// RoundToNumberText(value) when every value within |value| * 2^-margin_bits
// of it rounds to the same number text, otherwise nothing; also nothing for
// zero and for what is not finite. margin_bits lies between 32 and 64.
std::optional<long double> RoundToNumberTextClearOfBoundary(long double value, int margin_bits) noexcept;

namespace number_text_detail {

// The sign (-1, 0, 1) of a * 2^binary_exponent - b * 10^decimal_exponent,
// computed exactly. The writing falls back on it where 128 bits of a power of
// ten cannot tell whether a value lies below, on or above a rounding boundary;
// it is declared here so that tests can reach it. |decimal_exponent| <= 5000.
int CompareWithPowers(std::uint64_t a, int binary_exponent, std::uint64_t b, int decimal_exponent) noexcept;

}  // namespace number_text_detail

}  // namespace kurvolat
