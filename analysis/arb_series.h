#pragma once

#include <arb.h>
#include <arb_poly.h>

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

}  // namespace kurvolat
