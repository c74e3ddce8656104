/*
 * Fits the chosen model to the table's pairs and lays its curve over the plot. ChosenFit is the
 * common gate: it fits afresh from the inputs at every call, and without a result DrawFitCurve
 * draws nothing and FitBandText stays empty. DrawFitCurve goes through the pixel columns from left
 * to right, turning column into x, x into y and y into a row.
 */
#include "regression/fit_curve.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "numbers/errors.h"
#include "plot/mapping.h"
#include "tabledata/table_text.h"

namespace kurvolat {
namespace {

constexpr int kTableColumns = 13;
// Right of the y axis of "1 Quadrant", which the curve would paint over.
constexpr std::int64_t kFirstColumn = 31;
constexpr std::int64_t kLastColumn = 1000;
constexpr std::int64_t kBottomRow = 800;

}  // namespace

std::optional<Fit> ChosenFit(const PlotInputs& inputs) {
    if (!inputs.TableChosen()) return std::nullopt;
    const auto model = FitModelFromKey(inputs.FitModelKey());
    if (!model) return std::nullopt;
    std::vector<TableLine> columns;
    columns.reserve(kTableColumns);
    for (int column = 0; column < kTableColumns; ++column) {
        columns.push_back({inputs.TableEntry(1, column), inputs.TableEntry(2, column)});
    }
    // An unreadable entry or a table without a filled pair throws; a model that does not suit the
    // pairs comes back unfitted.
    try {
        Fit fit = FitOneModel(*model, columns, inputs.DecimalSeparator());
        if (fit.Fitted()) return fit;
    } catch (const Error&) {
        // A wrong entry stops the pass at its point with its own message.
    }
    return std::nullopt;
}

void DrawFitCurve(Canvas& canvas, const PlotInputs& inputs) {
    const std::optional<Fit> fit = ChosenFit(inputs);
    if (!fit) return;
    canvas.SetPenColour(kFitColour);
    std::optional<std::int64_t> previous_row;
    for (std::int64_t column = kFirstColumn; column <= kLastColumn; ++column) {
        std::optional<std::int64_t> row;
        try {
            const long double y = FitValue(*fit, PixelToRealx(inputs, column));
            // Tested before the cast, since a long double may exceed what a double holds.
            if (std::isfinite(y) && std::fabs(y) <= DBL_MAX)
                row = RealToPixely(inputs, static_cast<double>(y));
        } catch (const Error&) {
            // No place for this column: the line breaks here.
        }
        // Previous row 900 and now -5 count as a pole; joining them would strike through the whole
        // area.
        const bool across_pole =
            row && previous_row &&
            ((*row < 0 && *previous_row > kBottomRow) || (*row > kBottomRow && *previous_row < 0));
        if (row && previous_row && !across_pole) {
            canvas.LineTo(column, *row);
        } else if (row) {
            // The pixel keeps a piece visible that is one column wide.
            canvas.MoveTo(column, *row);
            canvas.SetPixel(column, *row, kFitColour);
        }
        // An empty row is kept too, so the column after a gap starts anew.
        previous_row = row;
    }
    canvas.SetPenColour(kBlack);
}

std::string FitBandText(const PlotInputs& inputs) {
    const std::optional<Fit> fit = ChosenFit(inputs);
    if (!fit) return {};
    return "Ausgleichskurve (" + fit->name + "): " + fit->equation + ", R² = " + fit->r_squared;
}

}  // namespace kurvolat
