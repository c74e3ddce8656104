#pragma once

// The evaluator held against the curve analysis's arithmetic: at one x,
// the evaluator's f(x) must lie in the ball that the analysis computes for
// it with the evaluator's own rounding carried along, and be undefined
// exactly where that arithmetic says f is nowhere defined.

#include <arb.h>

#include <optional>
#include <string>

#include "analysis/arb_series.h"
#include "analysis/grid_series.h"
#include "function/evaluator.h"
#include "numbers/errors.h"

namespace kurvolat {

struct Enclosure {
    // What the analysis's arithmetic decided, and so what was checked.
    enum class Kind { Undecided, Undefined, Inside, BeyondDoubles };
    Kind kind = Kind::Undecided;
    std::string mismatch;  // empty where the evaluator agrees
};

// `series` must be read with GridSeries::Carry::NumberText.
inline Enclosure CheckEnclosure(const GridSeries& series, const CompiledFunction& function, double x) {
    Enclosure result;
    arb_t at;
    arb_init(at);
    arb_set_d(at, x);
    ArbSeries value;
    const Definedness definedness = series.Evaluate(value.get(), at, 1, 256);
    std::optional<double> y;
    std::string failure;
    try {
        y = function.EvaluateDefined(x);
    } catch (const Error& error) {
        failure = error.what();
    }
    const arb_struct* enclosure = value.Coefficient(0);
    if (definedness == Definedness::Nowhere) {
        result.kind = Enclosure::Kind::Undefined;
        if (failure.empty() && y)
            result.mismatch = "nowhere defined, but the evaluator gives " + std::to_string(*y);
    } else if (definedness == Definedness::Everywhere && arb_is_finite(enclosure)) {
        if (!failure.empty()) {
            // Only where the value may lie beyond the doubles may it fail,
            // as an overflow.
            result.kind = Enclosure::Kind::BeyondDoubles;
            if (!MayReach(enclosure, 1023)) {
                result.mismatch = "defined, but the evaluator fails: " + failure;
            }
        } else if (!y) {
            result.kind = Enclosure::Kind::Inside;
            result.mismatch = "defined, but not for the evaluator";
        } else {
            result.kind = Enclosure::Kind::Inside;
            // The evaluator's last step: extended precision to a double,
            // which is coarser still below 2^-1022.
            arb_t wide;
            arb_init(wide);
            arb_set(wide, enclosure);
            AddRoundingError(wide, -52, -1074);
            arb_t evaluated;
            arb_init(evaluated);
            arb_set_d(evaluated, *y);
            if (!arb_contains(wide, evaluated)) {
                char* text = arb_get_str(enclosure, 20, 0);
                result.mismatch = "the evaluator's " + std::to_string(*y) + " lies outside " + text;
                flint_free(text);
            }
            arb_clear(evaluated);
            arb_clear(wide);
        }
    }
    arb_clear(at);
    return result;
}

}  // namespace kurvolat
