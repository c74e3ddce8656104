#include <QPainter>
#include <QPrinter>

#include "numbers/errors.h"
#include "platform/qt_string.h"
#include "plot/plot_export.h"

namespace kurvolat {

void PlotExport::Print(QPrinter& printer) const {
    printer.setDocName(ToQString(description_.title));
    printer.setCreator(QString::fromUtf8(kProgram));
    QPainter painter;
    if (!painter.begin(&printer)) throw Error("Der Drucker lässt sich nicht ansprechen.");
    PaintPassOnPage(painter);
    painter.end();
}

}  // namespace kurvolat
