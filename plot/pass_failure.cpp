#include "plot/pass_failure.h"

#include "numbers/number_text.h"

namespace kurvolat {

std::string PassFailure::FailureLine(char decimal_separator) const {
    std::string line;
    switch (place_.setting) {
        case PassPlace::Setting::kLayout: line = "Quadranten"; break;
        case PassPlace::Setting::kXScale: line = "Einteilung X-Achse"; break;
        case PassPlace::Setting::kYScale: line = "Einteilung Y-Achse"; break;
        case PassPlace::Setting::kTableX:
            line = "Wertetabelle, Spalte " + std::to_string(place_.column + 1) + ", x";
            break;
        case PassPlace::Setting::kTableFx:
            line = "Wertetabelle, Spalte " + std::to_string(place_.column + 1) + ", f(x)";
            break;
        case PassPlace::Setting::kFunction:
            line = "f(x) bei x = " + FloatToText(place_.x, decimal_separator);
            break;
    }
    line += ": ";
    line += what();
    return line;
}

}  // namespace kurvolat
