#include "plot/scale_steps.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "numbers/errors.h"
#include "numbers/number_text.h"
#include "plot/pass_failure.h"

namespace kurvolat {
namespace {

// Far enough inside the double range that every column's x and every
// division's label of the plot stay ordinary doubles.
constexpr int kLowestExponent = -300;
constexpr int kHighestExponent = 300;
constexpr int kMantissas[] = {1, 2, 5};

// m × 10^k as reading its text gives it, so that a typed "0,5" and the step
// 5E-1 are the same value.
long double StepValue(int mantissa, int exponent) {
    return TextToFloat(std::to_string(mantissa) + "E" + std::to_string(exponent));
}

}  // namespace

std::string StepScale(std::string_view scale_text, Zoom zoom, char decimal_separator) {
    const long double scale = TextToFloat(scale_text, decimal_separator);
    if (scale == 0) throw Error("Bei 0 gibt es nichts zu zoomen.");
    const long double magnitude = std::fabs(scale);
    // The decade of the scale, give or take one where the logarithm rounds;
    // the steps of the decades around it decide exactly.
    const auto decade = static_cast<int>(std::floor(std::log10(magnitude)));
    std::optional<long double> next;
    // A scale beyond the ends still steps towards them.
    const int first = std::clamp(decade - 2, kLowestExponent, kHighestExponent);
    const int last = std::clamp(decade + 2, kLowestExponent, kHighestExponent);
    for (int exponent = first; exponent <= last; ++exponent) {
        for (const int mantissa : kMantissas) {
            const long double step = StepValue(mantissa, exponent);
            if (zoom == Zoom::kIn && step < magnitude && (!next || step > *next)) next = step;
            if (zoom == Zoom::kOut && step > magnitude && (!next || step < *next)) next = step;
        }
    }
    if (!next) {
        throw Error(zoom == Zoom::kIn ? "Feiner als 1E-300 lässt sich die Einteilung nicht zoomen."
                                      : "Gröber als 5E300 lässt sich die Einteilung nicht zoomen.");
    }
    return FloatToText(scale < 0 ? -*next : *next, decimal_separator);
}

ScaleTexts ZoomScales(const ScaleTexts& scales, ZoomAxes axes, Zoom zoom, char decimal_separator) {
    ScaleTexts zoomed = scales;
    try {
        if (axes != ZoomAxes::kY) {
            zoomed.x =
                AtPlace(PassPlace::XScale(), [&] { return StepScale(scales.x, zoom, decimal_separator); });
        }
        if (axes != ZoomAxes::kX) {
            zoomed.y =
                AtPlace(PassPlace::YScale(), [&] { return StepScale(scales.y, zoom, decimal_separator); });
        }
    } catch (const PassFailure& failure) {
        throw Error(failure.FailureLine(decimal_separator));
    }
    return zoomed;
}

}  // namespace kurvolat
