/*
 * Turns a plot's inputs into German text, either one description or a list of x and f(x) rows.
 * Both branch on TableChosen: a value table is read box by box, while a function is described by
 * its display line and evaluated at the axis ticks. An Error thrown during evaluation becomes
 * words in the result.
 */
#include "access/plot_reading.h"

#include <initializer_list>
#include <optional>

#include "numbers/errors.h"
#include "numbers/number_text.h"
#include "plot/mapping.h"

namespace kurvolat {
namespace {

constexpr int kTableColumns = 13;
// The columns the curve is drawn in.
constexpr int kFirstCurveColumn = 30;
// Inclusive: a tick at column 1000 is still read.
constexpr int kLastCurveColumn = 1000;

// Appends the pieces in order.
void Append(std::string& text, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) text += piece;
}

}  // namespace

std::string TablePairs(const PlotInputs& inputs) {
    std::string pairs;
    for (int column = 0; column < kTableColumns; ++column) {
        const std::string x = inputs.TableEntry(1, column);
        const std::string y = inputs.TableEntry(2, column);
        // A column with an empty box is skipped, not taken as the table's end.
        if (x.empty() || y.empty()) continue;
        // Tests the text, not the column, since column 0 may have been skipped.
        if (!pairs.empty()) pairs += ' ';
        Append(pairs, {"(", x, "; ", y, ")"});
    }
    return pairs;
}

std::string DescribePicture(const PlotInputs& inputs, std::string_view display_line,
                            std::string_view layout_name, std::string_view failure) {
    std::string text;
    if (inputs.TableChosen()) {
        const std::string pairs = TablePairs(inputs);
        if (pairs.empty()) {
            text = "Wertetabelle ohne Wertepaare.";
        } else {
            Append(text, {"Wertetabelle mit den Wertepaaren ", pairs, "."});
        }
    } else {
        Append(text, {"Funktion ", display_line, "."});
    }
    Append(text, {" Quadranten: ", layout_name, "."});
    Append(text, {" x-Achse „", inputs.XCaption(), "“, eine Einheit ", inputs.XScaleText(), "."});
    Append(text, {" y-Achse „", inputs.YCaption(), "“, eine Einheit ", inputs.YScaleText(), "."});
    text += inputs.JoinPoints() ? " Punkte verbunden." : " Punkte nicht verbunden.";
    if (!failure.empty()) Append(text, {" Fehler: ", failure});
    return text;
}

ValueReading ReadValues(const PlotInputs& inputs, std::string_view failure) {
    ValueReading reading;
    reading.failure = failure;
    // Returning here also keeps a failed function from being evaluated again.
    if (!failure.empty()) return reading;
    const char separator = inputs.DecimalSeparator();
    if (inputs.TableChosen()) {
        for (int column = 0; column < kTableColumns; ++column) {
            ValueRow row{inputs.TableEntry(1, column), inputs.TableEntry(2, column)};
            if (!row.x.empty() && !row.y.empty()) reading.rows.push_back(std::move(row));
        }
        return reading;
    }
    try {
        const int origin = static_cast<int>(LayoutOrigin(inputs.LayoutIndex()).x);
        // The ticks lie every division from the origin, both ways.
        int column = origin - (origin - kFirstCurveColumn) / kPixelsPerDivision * kPixelsPerDivision;
        // Integer division drops the remainder, so with the origin at or right of column 30 the
        // walk starts at the leftmost tick inside the range. If the origin were 500 and a division
        // 50 pixels, 470 / 50 * 50 gives 450 and the first column is 50.
        for (; column <= kLastCurveColumn; column += kPixelsPerDivision) {
            const double x = PixelToRealx(inputs, column);
            ValueRow row{FloatToText(x, separator), {}};
            try {
                // A plain 0 where the domain rule gave it would read as a value.
                const std::optional<double> y = inputs.DefinedFunktion(x);
                row.y = y ? FloatToText(*y, separator) : "nicht definiert";
            } catch (const Error& error) {
                row.y = error.what();
            }
            reading.rows.push_back(std::move(row));
        }
    } catch (const Error& error) {
        // An Error from outside the inner try ends the whole reading. Rows gathered so far are
        // dropped, so that a failure never comes with rows.
        reading.rows.clear();
        reading.failure = error.what();
    }
    return reading;
}

}  // namespace kurvolat
