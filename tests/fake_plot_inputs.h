#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "plot/plot_inputs.h"

namespace kurvolat {

// The main window's plot settings as plain fields, at their start-up values,
// with a function callback in place of the keypad. Counts the reads that
// matter for "read at every use".
class FakePlotInputs final : public PlotInputs {
public:
    int layout = 0;
    std::string x_caption;
    std::string y_caption;
    std::string x_scale = "1";
    std::string y_scale = "1";
    bool table = true;
    bool function = false;
    bool join = true;
    std::array<std::array<std::string, 13>, 2> entries;  // [row - 1][column]
    std::function<double(double)> funktion = [](double x) { return x; };
    // Where the evaluator's domain rule gives its 0: nothing; unset, funktion.
    std::function<std::optional<double>(double)> defined;
    char separator = '.';
    std::string fit_model;

    mutable int x_scale_reads = 0;
    mutable int y_scale_reads = 0;
    mutable int funktion_calls = 0;

    // Puts x into row 1 and its function value into row 2 of the table. The column must lie in 0
    // to 12, as no bound is checked here.
    void SetPoint(int column, std::string x, std::string fx) {
        entries[0][static_cast<std::size_t>(column)] = std::move(x);
        entries[1][static_cast<std::size_t>(column)] = std::move(fx);
    }

    int LayoutIndex() const override { return layout; }
    std::string XCaption() const override { return x_caption; }
    std::string YCaption() const override { return y_caption; }
    std::string XScaleText() const override {
        ++x_scale_reads;
        return x_scale;
    }
    std::string YScaleText() const override {
        ++y_scale_reads;
        return y_scale;
    }
    bool TableChosen() const override { return table; }
    bool FunctionChosen() const override { return function; }
    bool JoinPoints() const override { return join; }
    std::string TableEntry(int row, int column) const override {
        return entries.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column));
    }
    double Funktion(double x) const override {
        ++funktion_calls;
        return funktion(x);
    }
    std::optional<double> DefinedFunktion(double x) const override {
        return defined ? defined(x) : Funktion(x);
    }
    char DecimalSeparator() const override { return separator; }
    std::string FitModelKey() const override { return fit_model; }
};

}  // namespace kurvolat
