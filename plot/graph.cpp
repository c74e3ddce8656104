#include "plot/graph.h"

#include <cstdint>

#include "numbers/number_text.h"
#include "numbers/real_arithmetic.h"
#include "plot/frame.h"
#include "plot/mapping.h"
#include "plot/pass_failure.h"
#include "regression/fit_curve.h"

namespace kurvolat {
namespace {

constexpr int kTableColumns = 13;
constexpr int kXRow = 1;
constexpr int kFxRow = 2;

PassPlace EntryPlace(int row, int column) {
    return row == kXRow ? PassPlace::TableX(column) : PassPlace::TableFx(column);
}

// A value-table entry read and converted now, taken as a double like every
// value the mappings receive.
double EntryValue(const PlotInputs& inputs, int row, int column) {
    return AtPlace(EntryPlace(row, column), [&] {
        const std::string text = inputs.TableEntry(row, column);
        return real::ToDouble(TableTextToFloat(text, inputs.DecimalSeparator()));
    });
}

// The pixel of table column i, the f(x) entry converted and mapped first.
CanvasPoint TablePixel(const PlotInputs& inputs, int column) {
    const std::int64_t row =
        RealToPixely(inputs, EntryValue(inputs, kFxRow, column), EntryPlace(kFxRow, column));
    const std::int64_t pixel_column =
        RealToPixelx(inputs, EntryValue(inputs, kXRow, column), EntryPlace(kXRow, column));
    return {pixel_column, row};
}

// The marker of Punkt; inside a pass `column` names the table column its
// values came from, so that a failing mapping says where it stopped.
void Marker(Canvas& canvas, const PlotInputs& inputs, double x, double y, const int* column) {
    const auto row_of = [&] {
        return column == nullptr ? RealToPixely(inputs, y)
                                 : RealToPixely(inputs, y, EntryPlace(kFxRow, *column));
    };
    const auto column_of = [&] {
        return column == nullptr ? RealToPixelx(inputs, x)
                                 : RealToPixelx(inputs, x, EntryPlace(kXRow, *column));
    };
    for (std::int64_t i = 0; i < 5; ++i) {
        std::int64_t py = row_of();
        std::int64_t px = column_of();
        SetPixelNear(canvas, px, py, i - 2, i - 2, kBlack);
        py = row_of();
        px = column_of();
        SetPixelNear(canvas, px, py, i - 2, 2 - i, kBlack);
    }
}

}  // namespace

void Punkt(Canvas& canvas, const PlotInputs& inputs, double x, double y) {
    Marker(canvas, inputs, x, y, nullptr);
}

void DrawTable(Canvas& canvas, const PlotInputs& inputs) {
    for (int i = 0; i < kTableColumns; ++i) {
        if (inputs.TableEntry(kXRow, i).empty()) continue;
        if (inputs.TableEntry(kFxRow, i).empty()) continue;
        if (inputs.JoinPoints() && i > 0) {
            const CanvasPoint point = TablePixel(inputs, i);
            canvas.LineTo(point.x, point.y);
        }
        const double x = EntryValue(inputs, kXRow, i);
        const double y = EntryValue(inputs, kFxRow, i);
        Marker(canvas, inputs, x, y, &i);
        if (inputs.JoinPoints()) {
            const CanvasPoint point = TablePixel(inputs, i);
            canvas.MoveTo(point.x, point.y);
        }
    }
}

std::vector<TablePoint> TablePoints(const PlotInputs& inputs) {
    std::vector<TablePoint> points;
    for (int i = 0; i < kTableColumns; ++i) {
        if (inputs.TableEntry(kXRow, i).empty() || inputs.TableEntry(kFxRow, i).empty()) continue;
        const CanvasPoint pixel = TablePixel(inputs, i);
        points.push_back({i, EntryValue(inputs, kXRow, i), EntryValue(inputs, kFxRow, i), pixel});
    }
    return points;
}

std::pair<double, double> CurveRange(const PlotInputs& inputs) {
    return {PixelToRealx(inputs, kFirstCurveColumn), PixelToRealx(inputs, kLastCurveColumn)};
}

void DrawCurve(Canvas& canvas, const PlotInputs& inputs) {
    for (std::int64_t column = kFirstCurveColumn; column <= kLastCurveColumn; ++column) {
        // The column is the pass's own; only the x scale can make its x fail.
        const double x = AtPlace(PassPlace::XScale(), [&] { return PixelToRealx(inputs, column); });
        const PassPlace at_x = PassPlace::Function(x);
        // The function gives the same value all through a pass, so one
        // evaluation serves the line, the pixel and the move of a column.
        const std::int64_t row =
            RealToPixely(inputs, AtPlace(at_x, [&] { return inputs.Funktion(x); }), at_x);
        if (inputs.JoinPoints() && column > kFirstCurveColumn) canvas.LineTo(column, row);
        canvas.SetPixel(column, row, kBlack);
        if (inputs.JoinPoints()) canvas.MoveTo(column, row);
    }
}

void RedrawPass(Canvas& canvas, const PlotInputs& inputs) {
    DrawFrame(canvas, inputs);
    if (inputs.TableChosen()) {
        DrawTable(canvas, inputs);
        DrawFitCurve(canvas, inputs);
    }
    if (inputs.FunctionChosen()) DrawCurve(canvas, inputs);
}

}  // namespace kurvolat
