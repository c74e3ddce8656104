#pragma once

#include <optional>
#include <string>

namespace kurvolat {

// The plot settings as the drawing reads them, straight from the controls of
// the main window and the keypad. Each getter is called at the moment its
// value is needed, every time it is needed, so an edit takes effect at the
// very next use; nothing is cached.
class PlotInputs {
public:
    virtual ~PlotInputs() = default;

    // The selected item of the layout list, -1 when none is selected.
    virtual int LayoutIndex() const = 0;
    // The axis captions, drawn as typed.
    virtual std::string XCaption() const = 0;
    virtual std::string YCaption() const = 0;
    // The value of one scale division on each axis, as number text.
    virtual std::string XScaleText() const = 0;
    virtual std::string YScaleText() const = 0;
    // "Laut Wertetabelle" and "Laut Funktionsgleichung".
    virtual bool TableChosen() const = 0;
    virtual bool FunctionChosen() const = 0;
    // "Punkte verbinden".
    virtual bool JoinPoints() const = 0;
    // The text of a value-table box: row 1 holds the x entries, row 2 the
    // f(x) entries; columns 0 to 12.
    virtual std::string TableEntry(int row, int column) const = 0;
    // f(x) of the function on the keypad in its present state; may throw Error.
    virtual double Funktion(double x) const = 0;
    // Funktion, but nothing where the evaluator's domain rule gives its 0
    // in place of a value (a division by 0, the root of a negative number).
    virtual std::optional<double> DefinedFunktion(double x) const { return Funktion(x); }
    // The locale's decimal separator for reading and writing number text.
    virtual char DecimalSeparator() const = 0;
    // The model of the fitted curve drawn over the table's points, by its
    // name in a document; empty for none.
    virtual std::string FitModelKey() const { return {}; }

protected:
    PlotInputs() = default;
    PlotInputs(const PlotInputs&) = default;
    PlotInputs& operator=(const PlotInputs&) = default;
};

}  // namespace kurvolat
