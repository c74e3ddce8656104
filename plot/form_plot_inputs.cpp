/*
 * Answers the plot's questions from the current document, which each getter fetches anew through
 * Now(). Evaluating the function also takes the application's decimal separator at that moment.
 */
#include "plot/form_plot_inputs.h"

#include "function/evaluator.h"
#include "platform/application.h"

namespace kurvolat {

const Document& FormPlotInputs::Now() const { return application_.TheWork().Now(); }

int FormPlotInputs::LayoutIndex() const { return Now().layout; }
std::string FormPlotInputs::XCaption() const { return Now().x_caption; }
std::string FormPlotInputs::YCaption() const { return Now().y_caption; }
std::string FormPlotInputs::XScaleText() const { return Now().x_scale; }
std::string FormPlotInputs::YScaleText() const { return Now().y_scale; }
// Both choices come from the one flag function_source, so exactly one of them holds for a given
// document.
bool FormPlotInputs::TableChosen() const { return !Now().function_source; }
bool FormPlotInputs::FunctionChosen() const { return Now().function_source; }
bool FormPlotInputs::JoinPoints() const { return Now().join_points; }

std::string FormPlotInputs::TableEntry(int row, int column) const {
    const auto index = static_cast<std::size_t>(column);
    // Row 1 reads x and any other row number reads fx; the column is the index as it stands,
    // counted from 0.
    return row == 1 ? Now().x.at(index) : Now().fx.at(index);
}

double FormPlotInputs::Funktion(double x) const {
    return Now().function.Evaluate(x, application_.DecimalSeparator());
}

std::optional<double> FormPlotInputs::DefinedFunktion(double x) const {
    // Compiled afresh for each x, so a changed grid or separator counts from the next call.
    return CompiledFunction(Now().function.Grid(), application_.DecimalSeparator()).EvaluateDefined(x);
}

char FormPlotInputs::DecimalSeparator() const { return application_.DecimalSeparator(); }

}  // namespace kurvolat
