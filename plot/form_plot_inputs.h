/*
 * Adapts the application's current document to the PlotInputs interface. It keeps no copy of any
 * setting, so two calls with an edit between them can answer from different states of the work.
 * Texts are returned by value and stay valid after such an edit.
 */
#pragma once

#include <string>

#include "document/document.h"
#include "plot/plot_inputs.h"

namespace kurvolat {

class Application;

// The plot settings read from the user's work, at the moment each one is
// asked for.
class FormPlotInputs final : public PlotInputs {
public:
    explicit FormPlotInputs(const Application& application) : application_(application) {}

    int LayoutIndex() const override;
    std::string XCaption() const override;
    std::string YCaption() const override;
    std::string XScaleText() const override;
    std::string YScaleText() const override;
    bool TableChosen() const override;
    bool FunctionChosen() const override;
    bool JoinPoints() const override;
    std::string TableEntry(int row, int column) const override;
    double Funktion(double x) const override;
    std::optional<double> DefinedFunktion(double x) const override;
    char DecimalSeparator() const override;
    std::string FitModelKey() const override { return Now().fit_model; }

private:
    const Document& Now() const;

    // Held by reference, not owned: the application must outlive this object.
    const Application& application_;
};

}  // namespace kurvolat
