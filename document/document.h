#pragma once

#include <array>
#include <string>
#include <string_view>

#include "function/keypad_entry.h"

namespace kurvolat {

// All that the user set, as the controls hold it: texts as typed, so that a
// half-typed or wrong entry comes back as it stood. A default Document is
// the state in which the program starts.
struct Document {
    static constexpr int kColumns = 13;
    static constexpr int kLayouts = 4;
    // The layout list's items, by layout number.
    static constexpr std::array<std::string_view, kLayouts> kLayoutNames{"1 Quadrant", "Quadrant 1 & 4",
                                                                         "Quadrant 1 & 2", "4 Quadranten"};

    // The value table's rows x and f(x).
    std::array<std::string, kColumns> x;
    std::array<std::string, kColumns> fx;
    std::string x_caption;
    std::string y_caption;
    std::string x_scale = "1";
    std::string y_scale = "1";
    // The quadrant layout 0 to 3, or -1 when none is chosen; then
    // layout_text is what stands in the list's text field.
    int layout = 0;
    std::string layout_text{kLayoutNames[0]};
    bool join_points = true;
    // "Laut Funktionsgleichung" rather than "Laut Wertetabelle".
    bool function_source = false;
    // The keypad's entry, and what the main window shows of the function
    // ("f(x)=" until "Eingabe" handed a line over).
    KeypadEntry function;
    std::string handed_over{KeypadEntry::kDisplayStart};
    // The model of "Ausgleichskurve" drawn over the table's points, by its
    // name in the file ("gerade"); empty for none.
    std::string fit_model;
    // The separator the numbers in the texts were typed with.
    char decimal_separator = ',';

    bool operator==(const Document&) const = default;
};

}  // namespace kurvolat
