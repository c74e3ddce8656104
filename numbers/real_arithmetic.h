#pragma once

#include <cfloat>
#include <cstdint>

namespace kurvolat {

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "Kurvolat computes in the 80-bit extended format: long double must have a "
              "64-bit significand and a 15-bit exponent on this compiler and platform");

// Checked real arithmetic in extended precision, rounding to nearest.
// Operands are finite. A zero divisor throws DivisionByZeroError, a result
// beyond the extended range OverflowError, an operation without a real
// result InvalidOperationError; underflow and inexact results pass silently.
// Every check is made on the values themselves, never on the floating-point
// environment's flags.
namespace real {

long double Add(long double a, long double b);
long double Subtract(long double a, long double b);
long double Multiply(long double a, long double b);
long double Divide(long double a, long double b);

// The logarithms, the exponential, sine, cosine and tangent are correctly
// rounded: the extended value nearest to the exact result, ties to even, on
// every machine, whatever its C library gives.

// The natural logarithm; 0 is a division by zero, a negative value invalid.
long double Ln(long double a);
// The base-2 logarithm, with the same failures as Ln.
long double Log2(long double a);
// e to the power a.
long double Exp(long double a);

// b to the power e: 1 for e = 0; 0 for b = 0 and e > 0; repeated squaring for
// a whole e up to 2147483647 in magnitude (1 / b^|e| for e < 0); otherwise
// Exp(e * Ln(b)).
long double Power(long double b, long double e);
// b to the power of a whole e other than 0, |e| <= 2147483647, by repeated
// squaring: what Power gives for such an e and b other than 0.
long double PowerWhole(long double b, std::int32_t e);

// Sine and cosine of an angle in radians; 0 from a magnitude of 2^63 on.
long double Sin(long double a);
long double Cos(long double a);
// Tangent of an angle in radians, at every magnitude.
long double Tan(long double a);

// RoundToNumberText of Power, Exp, Ln, Sin, Cos and Tan, with the same
// failures (Ln takes a positive argument only). The C
// library's value is taken where its error bound cannot change the 15
// digits, so the costly correctly rounded one is computed only near a
// rounding boundary of the number text.
long double PowerToNumberText(long double b, long double e);
long double ExpToNumberText(long double a);
long double LnToNumberText(long double a);
long double SinToNumberText(long double a);
long double CosToNumberText(long double a);
long double TanToNumberText(long double a);

// a minus a truncated towards zero.
long double Frac(long double a) noexcept;
bool IsWhole(long double a) noexcept;

// The nearest integer, ties to even; beyond the 64-bit range
// InvalidOperationError.
std::int64_t RoundToInt64(long double a);

// The nearest double; beyond the double range OverflowError, below it a
// denormal or 0 without complaint.
double ToDouble(long double a);

}  // namespace real
}  // namespace kurvolat
