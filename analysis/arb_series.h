#pragma once

#include <arb.h>
#include <arb_poly.h>

#include <optional>

namespace kurvolat {

// An Arb polynomial (a truncated Taylor series) that frees itself.
class ArbSeries {
public:
    ArbSeries() { arb_poly_init(poly_); }
    ~ArbSeries() { arb_poly_clear(poly_); }
    ArbSeries(const ArbSeries&) = delete;
    ArbSeries& operator=(const ArbSeries&) = delete;
    ArbSeries(ArbSeries&&) = delete;
    ArbSeries& operator=(ArbSeries&&) = delete;

    arb_poly_struct* get() { return poly_; }
    // The Taylor coefficient k, f^(k) / k!, which has the sign of f^(k);
    // 0 beyond the series' length.
    const arb_struct* Coefficient(slong k) {
        arb_poly_fit_length(poly_, k + 1);
        for (slong i = arb_poly_length(poly_); i <= k; ++i) arb_zero(poly_->coeffs + i);
        return poly_->coeffs + k;
    }

private:
    arb_poly_t poly_;
};

// Sets `ball` to exactly the extended value: the sum of two doubles.
inline void SetExtended(arb_t ball, long double value) {
    const auto high = static_cast<double>(value);
    arb_set_d(ball, high);
    arb_t low;
    arb_init(low);
    arb_set_d(low, static_cast<double>(value - static_cast<long double>(high)));
    arb_add(ball, ball, low, 128);
    arb_clear(low);
}

// Widens `ball` by a rounding: 2^relative of its magnitude, and 2^floor
// more where a value that small loses its last bits outright.
inline void AddRoundingError(arb_t ball, slong relative, std::optional<slong> floor = std::nullopt) {
    mag_t error;
    mag_init(error);
    arb_get_mag(error, ball);
    mag_mul_2exp_si(error, error, relative);
    if (floor) {
        mag_t least;
        mag_init(least);
        mag_one(least);
        mag_mul_2exp_si(least, least, *floor);
        mag_add(error, error, least);
        mag_clear(least);
    }
    arb_add_error_mag(ball, error);
    mag_clear(error);
}

// Whether some value of `ball` may be 2^exponent or more in magnitude.
inline bool MayReach(const arb_t ball, slong exponent) {
    mag_t bound;
    mag_init(bound);
    arb_get_mag(bound, ball);
    const bool reaches = mag_cmp_2exp_si(bound, exponent) >= 0;
    mag_clear(bound);
    return reaches;
}

}  // namespace kurvolat
