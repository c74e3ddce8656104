#pragma once

#include <QDialog>

#include "access/plot_reading.h"

class QTableWidget;
class QWidget;

namespace kurvolat {

// "Werte vorlesen": what the plot shows as a table a screen reader walks
// row by row, x and f(x) in each, or the one line of the failure.
class ValuesDialog : public QDialog {
public:
    ValuesDialog(QWidget* parent, const ValueReading& reading);

    QTableWidget& Table() const noexcept { return *table_; }

private:
    QTableWidget* const table_;
};

}  // namespace kurvolat
