#include "plot/form_plot_inputs.h"

#include "function/evaluator.h"
#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "platform/application.h"

namespace kurvolat {

int FormPlotInputs::LayoutIndex() const { return Form1->ComboBox1ItemIndex(); }
std::string FormPlotInputs::XCaption() const { return Form1->Edit1Text(); }
std::string FormPlotInputs::YCaption() const { return Form1->Edit2Text(); }
std::string FormPlotInputs::XScaleText() const { return Form1->Edit3Text(); }
std::string FormPlotInputs::YScaleText() const { return Form1->Edit4Text(); }
bool FormPlotInputs::TableChosen() const { return Form1->RadioButton1Checked(); }
bool FormPlotInputs::FunctionChosen() const { return Form1->RadioButton2Checked(); }
bool FormPlotInputs::JoinPoints() const { return Form1->CheckBox1Checked(); }

std::string FormPlotInputs::TableEntry(int row, int column) const {
    return Form1->ValueTableText(row, column);
}

double FormPlotInputs::Funktion(double x) const { return Form2->Funktion(x); }

std::optional<double> FormPlotInputs::DefinedFunktion(double x) const {
    return CompiledFunction(Form2->Grid(), App().DecimalSeparator()).EvaluateDefined(x);
}

char FormPlotInputs::DecimalSeparator() const { return application_.DecimalSeparator(); }

}  // namespace kurvolat
