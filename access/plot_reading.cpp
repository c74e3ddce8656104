#include "access/plot_reading.h"

#include "numbers/errors.h"
#include "numbers/number_text.h"
#include "plot/mapping.h"

namespace kurvolat {
namespace {

constexpr int kTableColumns = 13;
// The columns the curve is drawn in.
constexpr int kFirstCurveColumn = 30;
constexpr int kLastCurveColumn = 1000;

std::string Quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

}  // namespace

std::string TablePairs(const PlotInputs& inputs) {
    std::string pairs;
    for (int column = 0; column < kTableColumns; ++column) {
        const std::string x = inputs.TableEntry(1, column);
        const std::string y = inputs.TableEntry(2, column);
        if (x.empty() || y.empty()) continue;
        if (!pairs.empty()) pairs += ' ';
        pairs += "(" + x + "; " + y + ")";
    }
    return pairs;
}

std::string DescribePicture(const PlotInputs& inputs, std::string_view display_line,
                            std::string_view layout_name, std::string_view failure) {
    std::string text;
    if (inputs.TableChosen()) {
        const std::string pairs = TablePairs(inputs);
        text = pairs.empty() ? "Wertetabelle ohne Wertepaare."
                             : "Wertetabelle mit den Wertepaaren " + pairs + ".";
    } else {
        text = "Funktion " + std::string(display_line) + ".";
    }
    text += " Quadranten: " + std::string(layout_name) + ".";
    text += " x-Achse " + Quoted(inputs.XCaption()) + ", eine Einheit " + inputs.XScaleText() + ".";
    text += " y-Achse " + Quoted(inputs.YCaption()) + ", eine Einheit " + inputs.YScaleText() + ".";
    text += inputs.JoinPoints() ? " Punkte verbunden." : " Punkte nicht verbunden.";
    if (!failure.empty()) text += " Fehler: " + std::string(failure);
    return text;
}

ValueReading ReadValues(const PlotInputs& inputs, std::string_view failure) {
    ValueReading reading;
    reading.failure = failure;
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
        for (; column <= kLastCurveColumn; column += kPixelsPerDivision) {
            const double x = PixelToRealx(inputs, column);
            ValueRow row{FloatToText(x, separator), {}};
            try {
                row.y = FloatToText(inputs.Funktion(x), separator);
            } catch (const Error& error) {
                row.y = error.what();
            }
            reading.rows.push_back(std::move(row));
        }
    } catch (const Error& error) {
        reading.rows.clear();
        reading.failure = error.what();
    }
    return reading;
}

}  // namespace kurvolat
