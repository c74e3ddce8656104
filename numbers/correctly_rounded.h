#pragma once

namespace kurvolat {

// The elementary functions whose values the C library gives only to within
// an ulp or two, which would let different machines show different digits.
enum class ElementaryFunction { Ln, Log2, Exp, Sin, Cos, Tan };

// The extended value nearest to function(a), ties to even, as MPFR computes
// it with the exponent range and subnormals of the 80-bit format: beyond the
// range it is an infinity, below it a subnormal or 0; outside the domain NaN
// (ln of 0 is -inf). Every input, however large, is reduced exactly.
long double CorrectlyRounded(ElementaryFunction function, long double a) noexcept;

}  // namespace kurvolat
