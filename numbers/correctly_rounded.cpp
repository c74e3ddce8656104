#include "numbers/correctly_rounded.h"

#include <mpfr.h>

namespace kurvolat {
namespace {

// MPFR counts exponents for a significand in [0.5, 1): the largest finite
// extended value lies below 2^16384 and the smallest subnormal is 2^-16445.
constexpr mpfr_exp_t kExtendedEmin = -16444;
constexpr mpfr_exp_t kExtendedEmax = 16384;
constexpr mpfr_prec_t kExtendedPrecision = 64;

// The exponent range is a per-thread setting of MPFR that other code on the
// thread may rely on, so it is narrowed only for one computation.
class ExtendedExponentRange {
public:
    ExtendedExponentRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(kExtendedEmin);
        mpfr_set_emax(kExtendedEmax);
    }
    ~ExtendedExponentRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    ExtendedExponentRange(const ExtendedExponentRange&) = delete;
    ExtendedExponentRange& operator=(const ExtendedExponentRange&) = delete;
    ExtendedExponentRange(ExtendedExponentRange&&) = delete;
    ExtendedExponentRange& operator=(ExtendedExponentRange&&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

}  // namespace

long double CorrectlyRounded(ElementaryFunction function, long double a) noexcept {
    const ExtendedExponentRange range;
    // 64 bits hold every extended value exactly, subnormals included.
    mpfr_t x;
    mpfr_t y;
    mpfr_init2(x, kExtendedPrecision);
    mpfr_init2(y, kExtendedPrecision);
    mpfr_set_ld(x, a, MPFR_RNDN);
    int ternary = 0;
    switch (function) {
        case ElementaryFunction::Ln: ternary = mpfr_log(y, x, MPFR_RNDN); break;
        case ElementaryFunction::Log2: ternary = mpfr_log2(y, x, MPFR_RNDN); break;
        case ElementaryFunction::Exp: ternary = mpfr_exp(y, x, MPFR_RNDN); break;
        case ElementaryFunction::Sin: ternary = mpfr_sin(y, x, MPFR_RNDN); break;
        case ElementaryFunction::Cos: ternary = mpfr_cos(y, x, MPFR_RNDN); break;
        case ElementaryFunction::Tan: ternary = mpfr_tan(y, x, MPFR_RNDN); break;
    }
    // Below 2^-16382 the format holds fewer than 64 bits; the ternary value
    // lets this second rounding come out as one correct rounding.
    mpfr_subnormalize(y, ternary, MPFR_RNDN);
    const long double result = mpfr_get_ld(y, MPFR_RNDN);
    mpfr_clear(x);
    mpfr_clear(y);
    return result;
}

}  // namespace kurvolat
