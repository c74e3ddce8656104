#pragma once

#include <string>
#include <string_view>

namespace kurvolat {

// Which scales a zoom step changes: both, or one of them (Shift and Ctrl
// with the wheel).
enum class ZoomAxes { kBoth, kX, kY };

// Whether a zoom step shows more detail (a finer division) or more of the
// plane (a coarser one).
enum class Zoom { kIn, kOut };

// The scale one step along 1, 2, 5 × 10^k: zooming in from 1 gives 0.5, then
// 0.2, zooming out 2, then 5, then 10. A scale between two steps goes to the
// nearer one in the zoom's direction (3 in gives 2, out 5); a negative scale
// keeps its sign. Written as number text with `decimal_separator`. Throws
// ConversionError for a text that is not a number, and Error for a scale of
// 0 or one beyond 1E-300 to 5E300, where no step leads.
std::string StepScale(std::string_view scale_text, Zoom zoom, char decimal_separator);

struct ScaleTexts {
    std::string x;
    std::string y;
    friend bool operator==(const ScaleTexts&, const ScaleTexts&) = default;
};

// Both scales after one zoom step on `axes`; the other scale stays as typed.
// A scale that cannot step is an Error naming its axis in the words of the
// failure line ("Einteilung X-Achse: „abc“ ist keine Zahl."), and then
// neither changes.
ScaleTexts ZoomScales(const ScaleTexts& scales, ZoomAxes axes, Zoom zoom, char decimal_separator);

}  // namespace kurvolat
