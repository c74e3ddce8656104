/*
 * Answers the plot's questions straight from a document, so drawing needs no controls. Each call
 * reads the document anew, and numbers in the function are read with the document's own separator.
 */
#pragma once

#include <string>

#include "document/document.h"
#include "plot/plot_inputs.h"

namespace kurvolat {

// The plot settings of a document, for drawing it without a window.
class DocumentPlotInputs final : public PlotInputs {
public:
    explicit DocumentPlotInputs(const Document& document) : document_(document) {}

    int LayoutIndex() const override { return document_.layout; }
    std::string XCaption() const override { return document_.x_caption; }
    std::string YCaption() const override { return document_.y_caption; }
    std::string XScaleText() const override { return document_.x_scale; }
    std::string YScaleText() const override { return document_.y_scale; }
    bool TableChosen() const override { return !document_.function_source; }
    bool FunctionChosen() const override { return document_.function_source; }
    bool JoinPoints() const override { return document_.join_points; }
    // Row 1 x, row 2 f(x); columns 0 to 12.
    std::string TableEntry(int row, int column) const override {
        // A negative column turns into a huge index, so at() throws for it just as for one past
        // 12. Any row other than 1 reads f(x).
        const auto index = static_cast<std::size_t>(column);
        return row == 1 ? document_.x.at(index) : document_.fx.at(index);
    }
    double Funktion(double x) const override {
        return document_.function.Evaluate(x, document_.decimal_separator);
    }
    char DecimalSeparator() const override { return document_.decimal_separator; }
    std::string FitModelKey() const override { return document_.fit_model; }

private:
    // Held by reference, not copied: the document must outlive this object.
    const Document& document_;
};

}  // namespace kurvolat
