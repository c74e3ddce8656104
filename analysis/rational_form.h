#pragma once

#include <arb_poly.h>
#include <flint/fmpq_poly.h>

#include <memory>

#include "function/expression_grid.h"

namespace kurvolat {

// The function a grid writes as one reduced fraction N / D of polynomials
// with rational coefficients, where the grid holds nothing but x, decimals,
// "+", "-", "*", "/" and powers to whole typed exponents, and where a factor
// cancels: (x^2 - 1) / (x - 1) is x + 1. Its series has no removable gap to
// blur the balls around it, and a derivative that vanishes identically (x/x)
// is exactly 0. Where the grid's own domain ends it knows nothing: that
// stays the grid's.
class RationalForm {
public:
    // Nothing for any other grid, or where nothing cancels.
    static std::unique_ptr<RationalForm> Of(const ExpressionGrid& grid, char decimal_separator);

    RationalForm();
    ~RationalForm();
    RationalForm(const RationalForm&) = delete;
    RationalForm& operator=(const RationalForm&) = delete;
    RationalForm(RationalForm&&) = delete;
    RationalForm& operator=(RationalForm&&) = delete;

    // N(x + t) / D(x + t) for every x in the ball; false where D may vanish
    // on it.
    bool Evaluate(arb_poly_t out, const arb_t x, slong length, slong precision) const;

private:
    fmpq_poly_t numerator_;
    fmpq_poly_t denominator_;
};

}  // namespace kurvolat
