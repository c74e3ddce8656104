/*
 * Turns the stored error of a redraw pass into German wording for the user. FailureLine names the
 * setting from the recorded place and appends Explanation, which throws the kept exception again
 * so that its type selects the sentence. A text that could not be converted is quoted, together
 * with its corrected form when swapping the decimal separator makes it a number. Both methods
 * leave the failure unchanged, so they can be called repeatedly.
 */
#include "plot/pass_failure.h"

#include "numbers/number_text.h"

namespace kurvolat {
namespace {

// The text with every separator that is not the locale's replaced by the
// locale's, when that makes it a number; empty otherwise.
std::string WithLocaleSeparator(std::string_view text, char decimal_separator) {
    const char other = decimal_separator == ',' ? '.' : ',';
    std::string converted(text);
    bool replaced = false;
    for (char& c : converted) {
        if (c == other) {
            c = decimal_separator;
            replaced = true;
        }
    }
    long double value = 0;
    // Without a replacement the text is the one that already failed to convert, so there is no
    // hint to give. With a comma as the separator, "2.5" becomes "2,5" and is offered as the
    // example.
    if (!replaced || !TryTextToFloat(converted, decimal_separator, value)) return {};
    // Blanks around the number are allowed but say nothing in the example.
    const auto first = converted.find_first_not_of(' ');
    // At least one separator was replaced, so the text holds a character that is not a blank and
    // both searches succeed.
    const auto last = converted.find_last_not_of(' ');
    return converted.substr(first, last - first + 1);
}

std::string NotANumber(const ConversionError& error, const PassPlace& place, char decimal_separator) {
    const std::string& text = error.text();
    if (text.empty()) {
        // An empty grid, or an empty pair of parentheses, reads as empty text.
        return place.setting == PassPlace::Setting::kFunction ? "Die Funktion ist leer oder unvollständig."
                                                              : "Das Feld ist leer.";
    }
    std::string explanation = "„" + text + "“ ist keine Zahl";
    const std::string example = WithLocaleSeparator(text, decimal_separator);
    if (!example.empty()) {
        explanation += decimal_separator == ',' ? " — das Dezimalzeichen ist hier das Komma ("
                                                : " — das Dezimalzeichen ist hier der Punkt (";
        explanation += example + ")";
    }
    return explanation + ".";
}

}  // namespace

std::string PassFailure::Explanation(char decimal_separator) const {
    // std::rethrow_exception must not be given a null pointer, so a failure without a cause falls
    // back on its message.
    if (!cause_) return what();
    // Handlers are tried from top to bottom. The one for Error has to stay behind the specific
    // types, or it would take those derived from it.
    try {
        std::rethrow_exception(cause_);
    } catch (const ConversionError& error) {
        return NotANumber(error, place_, decimal_separator);
    } catch (const DivisionByZeroError&) {
        return "Division durch null.";
    } catch (const OverflowError&) {
        return "Ergebnis zu groß (Überlauf).";
    } catch (const InvalidOperationError&) {
        return "Ungültige Rechenoperation (Ergebnis nicht darstellbar).";
    } catch (const Error& error) {
        // The program's own errors already speak German.
        return error.what();
    } catch (...) {
        return what();
    }
}

std::string PassFailure::FailureLine(char decimal_separator) const {
    std::string line;
    // There is no default case: a new setting needs its caption here, or the line would begin with
    // the colon.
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
    line += Explanation(decimal_separator);
    return line;
}

}  // namespace kurvolat
