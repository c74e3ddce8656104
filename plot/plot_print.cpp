// Printing the plot: the one part of the pictures that needs Qt Print
// Support, so it lives with the windows and --export links none of it.

#include <QPainter>
#include <QPrinter>

#include "numbers/errors.h"
#include "platform/qt_string.h"
#include "plot/plot_export.h"

namespace kurvolat {

void PlotExport::Print(QPrinter& printer) const {
    printer.setDocName(ToQString(description_.title));
    printer.setCreator(Creator());
    QPainter painter;
    if (!painter.begin(&printer)) throw Error("Der Drucker lässt sich nicht ansprechen.");
    PaintPassOnPage(painter);
    painter.end();
}

}  // namespace kurvolat
