#include "regression/exact_decimal.h"

#include <flint/fmpz.h>

#include <algorithm>
#include <string>

#include "numbers/errors.h"
#include "numbers/number_text.h"
#include "regression/flint_values.h"

namespace kurvolat {
namespace {

constexpr int kDigits = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 10^exponent for exponent >= 0.
void PowerOfTen(fmpz_t result, long exponent) { fmpz_ui_pow_ui(result, 10, static_cast<ulong>(exponent)); }

// Multiplies the rational by 10^exponent.
void ScaleByPowerOfTen(fmpq_t value, long exponent) {
    Integer power;
    PowerOfTen(power.get(), exponent < 0 ? -exponent : exponent);
    if (exponent >= 0) {
        fmpq_mul_fmpz(value, value, power.get());
    } else {
        fmpq_div_fmpz(value, value, power.get());
    }
}

// Whether |value| >= 10^exponent.
bool AtLeastPowerOfTen(const fmpq_t magnitude, long exponent) {
    Rational power;
    fmpq_one(power.get());
    ScaleByPowerOfTen(power.get(), exponent);
    return fmpq_cmp(magnitude, power.get()) >= 0;
}

// The digits d1…dn (no trailing zeros) and E of value = 0.d1…dn × 10^E.
std::string WriteDigits(const std::string& digits, long exponent, bool negative, char separator) {
    std::string text = negative ? "-" : "";
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            text += '0';
            text += separator;
            text.append(static_cast<std::size_t>(-exponent), '0');
            text += digits;
        } else {
            const auto integer_digits = static_cast<std::size_t>(exponent);
            if (digits.size() <= integer_digits) {
                text += digits;
                text.append(integer_digits - digits.size(), '0');
            } else {
                text += digits.substr(0, integer_digits);
                text += separator;
                text += digits.substr(integer_digits);
            }
        }
        return text;
    }
    text += digits[0];
    if (digits.size() > 1) {
        text += separator;
        text += digits.substr(1);
    }
    text += 'E';
    text += std::to_string(exponent - 1);
    return text;
}

}  // namespace

void ReadExactDecimal(fmpq_t value, std::string_view text, char decimal_separator) {
    // The grammar and the range are number text's: what it refuses is refused
    // here with the same error, so the exponent below stays small.
    TextToFloat(text, decimal_separator);
    std::size_t p = 0;
    const auto blank = [&](std::size_t i) { return text[i] == ' ' || text[i] == '\t'; };
    while (p < text.size() && blank(p)) ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    Integer digits;
    long exponent = 0;
    for (bool after_separator = false; p < text.size(); ++p) {
        if (IsDigit(text[p])) {
            fmpz_mul_ui(digits.get(), digits.get(), 10);
            fmpz_add_ui(digits.get(), digits.get(), static_cast<ulong>(text[p] - '0'));
            if (after_separator) --exponent;
        } else if (text[p] == decimal_separator) {
            after_separator = true;
        } else {
            break;
        }
    }
    if (p < text.size() && (text[p] == 'E' || text[p] == 'e')) {
        ++p;
        bool negative_exponent = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative_exponent = text[p++] == '-';
        long written = 0;
        // A long run of digits only matters with the mantissa's zeros, which
        // number text has already bounded; the cap keeps the sum from overflowing.
        for (; p < text.size() && IsDigit(text[p]); ++p)
            written = std::min(written * 10 + (text[p] - '0'), 100000000L);
        exponent += negative_exponent ? -written : written;
    }
    fmpz_one(fmpq_denref(value));
    fmpz_set(fmpq_numref(value), digits.get());
    if (fmpz_is_zero(digits.get())) return;
    ScaleByPowerOfTen(value, exponent);
    if (negative) fmpq_neg(value, value);
}

std::string ExactToNumberText(const fmpq_t value, char decimal_separator) {
    if (fmpq_is_zero(value)) return "0";
    Rational magnitude;
    fmpq_abs(magnitude.get(), value);
    // E with 10^(E-1) <= |value| < 10^E; the sizes in decimal digits are a
    // guess that is off by at most one either way.
    long exponent = static_cast<long>(fmpz_sizeinbase(fmpq_numref(value), 10)) -
                    static_cast<long>(fmpz_sizeinbase(fmpq_denref(value), 10));
    while (AtLeastPowerOfTen(magnitude.get(), exponent)) ++exponent;
    while (!AtLeastPowerOfTen(magnitude.get(), exponent - 1)) --exponent;
    Rational scaled;
    fmpq_set(scaled.get(), magnitude.get());
    ScaleByPowerOfTen(scaled.get(), kDigits - exponent);
    // floor(scaled + 1/2): a tie goes up, away from zero.
    Integer twice_numerator;
    Integer twice_denominator;
    Integer rounded;
    fmpz_mul_ui(twice_numerator.get(), fmpq_numref(scaled.get()), 2);
    fmpz_add(twice_numerator.get(), twice_numerator.get(), fmpq_denref(scaled.get()));
    fmpz_mul_ui(twice_denominator.get(), fmpq_denref(scaled.get()), 2);
    fmpz_fdiv_q(rounded.get(), twice_numerator.get(), twice_denominator.get());
    Integer limit;
    PowerOfTen(limit.get(), kDigits);
    if (fmpz_equal(rounded.get(), limit.get())) {
        fmpz_tdiv_q_ui(rounded.get(), rounded.get(), 10);
        ++exponent;
    }
    char* written = fmpz_get_str(nullptr, 10, rounded.get());
    std::string digits(written);
    flint_free(written);
    digits.erase(digits.find_last_not_of('0') + 1);
    return WriteDigits(digits, exponent, fmpq_sgn(value) < 0, decimal_separator);
}

}  // namespace kurvolat
