#include "numbers/real_arithmetic.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "numbers/correctly_rounded.h"
#include "numbers/errors.h"
#include "numbers/number_text.h"

namespace kurvolat::real {
namespace {

// Operands are finite, so an infinite result can only be an overflow and a
// NaN only an invalid operation.
long double Checked(long double result) {
    if (std::isnan(result)) throw InvalidOperationError();
    if (std::isinf(result)) throw OverflowError();
    return result;
}

constexpr long double kTwoTo63 = 0x1p63L;
constexpr std::int64_t kLargestWholeExponent = 2147483647;

// The C library's extended expl, logl, sinl, cosl and tanl lie within a few
// ulp of the exact value: compared with MPFR over a million inputs each,
// glibc's are off by at most 1 ulp, tanl by 2. 2^-60 of the value is at least 8 ulp,
// so everything within 7 ulp of the library's result, the correctly rounded
// value included, lies within this margin.
constexpr int kLibraryErrorBits = 60;
// Below this the margin would lose bits or vanish.
constexpr long double kSmallestCheckedMagnitude = 0x1p-16300L;

// RoundToNumberText of the correctly rounded function(a), given the C
// library's value of it: when every value within the library's error rounds
// to the same number text, so does the correctly rounded one, and MPFR is
// not needed.
long double ToNumberText(ElementaryFunction function, long double a, long double library) {
    const long double magnitude = std::fabs(library);
    if (magnitude >= kSmallestCheckedMagnitude && magnitude <= LDBL_MAX) {
        if (const auto rounded = RoundToNumberTextClearOfBoundary(library, kLibraryErrorBits))
            return *rounded;
    }
    return RoundToNumberText(Checked(CorrectlyRounded(function, a)));
}

}  // namespace

long double Add(long double a, long double b) { return Checked(a + b); }
long double Subtract(long double a, long double b) { return Checked(a - b); }
long double Multiply(long double a, long double b) { return Checked(a * b); }

long double Divide(long double a, long double b) {
    if (b == 0.0L) {
        if (a == 0.0L || std::isnan(a)) throw InvalidOperationError();
        throw DivisionByZeroError();
    }
    return Checked(a / b);
}

long double Ln(long double a) {
    if (a == 0.0L) throw DivisionByZeroError();
    if (a < 0.0L || std::isnan(a)) throw InvalidOperationError();
    return Checked(CorrectlyRounded(ElementaryFunction::Ln, a));
}

long double Log2(long double a) {
    if (a == 0.0L) throw DivisionByZeroError();
    if (a < 0.0L || std::isnan(a)) throw InvalidOperationError();
    return Checked(CorrectlyRounded(ElementaryFunction::Log2, a));
}

long double Exp(long double a) { return Checked(CorrectlyRounded(ElementaryFunction::Exp, Checked(a))); }

long double Power(long double b, long double e) {
    if (e == 0.0L) return 1.0L;
    if (b == 0.0L && e > 0.0L) return 0.0L;
    if (IsWhole(e) && std::fabs(e) <= static_cast<long double>(kLargestWholeExponent)) {
        return PowerWhole(b, static_cast<std::int32_t>(e));
    }
    return Exp(Multiply(e, Ln(b)));
}

long double PowerWhole(long double b, std::int32_t e) {
    // Right to left over the bits of |e|; the base is squared only while a
    // higher bit remains, so 1E3000 ^ 1 does not overflow for nothing.
    auto bits =
        e < 0 ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(e)) : static_cast<std::uint32_t>(e);
    long double result = 1.0L;
    long double power = b;
    while (true) {
        if ((bits & 1U) != 0U) result = Multiply(result, power);
        bits >>= 1U;
        if (bits == 0U) break;
        power = Multiply(power, power);
    }
    return e < 0 ? Divide(1.0L, result) : result;
}

long double Sin(long double a) {
    if (!(std::fabs(a) < kTwoTo63)) return std::isnan(a) ? Checked(a) : 0.0L;
    return Checked(CorrectlyRounded(ElementaryFunction::Sin, a));
}

long double Cos(long double a) {
    if (!(std::fabs(a) < kTwoTo63)) return std::isnan(a) ? Checked(a) : 0.0L;
    return Checked(CorrectlyRounded(ElementaryFunction::Cos, a));
}

long double Tan(long double a) { return Checked(CorrectlyRounded(ElementaryFunction::Tan, Checked(a))); }

long double PowerToNumberText(long double b, long double e) {
    if (e == 0.0L || (b == 0.0L && e > 0.0L) ||
        (IsWhole(e) && std::fabs(e) <= static_cast<long double>(kLargestWholeExponent))) {
        return RoundToNumberText(Power(b, e));
    }
    const long double exponent = Multiply(e, Ln(b));
    return ToNumberText(ElementaryFunction::Exp, exponent, std::exp(exponent));
}

long double ExpToNumberText(long double a) {
    return ToNumberText(ElementaryFunction::Exp, Checked(a), std::exp(a));
}

long double LnToNumberText(long double a) {
    if (!(a > 0.0L)) return RoundToNumberText(Ln(a));
    return ToNumberText(ElementaryFunction::Ln, a, std::log(a));
}

long double SinToNumberText(long double a) {
    if (!(std::fabs(a) < kTwoTo63)) return RoundToNumberText(Sin(a));
    return ToNumberText(ElementaryFunction::Sin, a, std::sin(a));
}

long double CosToNumberText(long double a) {
    if (!(std::fabs(a) < kTwoTo63)) return RoundToNumberText(Cos(a));
    return ToNumberText(ElementaryFunction::Cos, a, std::cos(a));
}

long double TanToNumberText(long double a) {
    return ToNumberText(ElementaryFunction::Tan, Checked(a), std::tan(a));
}

long double Frac(long double a) noexcept { return a - std::trunc(a); }

bool IsWhole(long double a) noexcept { return std::isfinite(a) && Frac(a) == 0.0L; }

std::int64_t RoundToInt64(long double a) {
    // nearbyint rounds ties to even in the default rounding mode.
    const long double rounded = std::nearbyint(a);
    // [-2^63, 2^63) is exactly the 64-bit range; both bounds are exact here.
    if (!(rounded >= -kTwoTo63 && rounded < kTwoTo63)) throw InvalidOperationError();
    return static_cast<std::int64_t>(rounded);
}

double ToDouble(long double a) {
    // Halfway between DBL_MAX and 2^1024 already rounds to infinity (ties to
    // even), so that is where the double range ends.
    constexpr long double kDoubleLimit = 0x1.fffffffffffff8p1023L;
    if (std::isnan(a)) throw InvalidOperationError();
    if (!(std::fabs(a) < kDoubleLimit)) throw OverflowError();
    return static_cast<double>(a);
}

}  // namespace kurvolat::real
