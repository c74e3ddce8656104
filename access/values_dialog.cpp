/*
 * Builds a read-only table from a finished reading, all in the constructor; later changes to the
 * plot do not reach it. The current cell is set before the table is given the focus, because the
 * reader installed by ReadCurrentItemOnFocus repeats only a valid current item.
 */
#include "access/values_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/announcer.h"
#include "platform/qt_string.h"

namespace kurvolat {
namespace {

// A screen reader says the column with each value ("f(x): nicht definiert"),
// so that a row read cell by cell still says which value is which.
QTableWidgetItem* Cell(const std::string& text, const QString& column) {
    auto* item = new QTableWidgetItem(ToQString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Only the accessible text carries the column; the visible text stays bare. Passing both
    // strings to one arg call keeps a "%1" inside a value from being replaced.
    item->setData(Qt::AccessibleTextRole, QStringLiteral("%1: %2").arg(column, item->text()));
    return item;
}

}  // namespace

ValuesDialog::ValuesDialog(QWidget* parent, const ValueReading& reading)
    : QDialog(parent), table_(new QTableWidget(this)) {
    setWindowTitle(QStringLiteral("Werte"));
    table_->setAccessibleName(QStringLiteral("Werte des Diagramms"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the table for the Close button instead of stepping through every cell.
    table_->setTabKeyNavigation(false);
    ReadCurrentItemOnFocus(table_);
    if (!reading.failure.empty()) {
        table_->setColumnCount(1);
        table_->setHorizontalHeaderLabels({QStringLiteral("Fehler")});
        table_->setRowCount(1);
        table_->setItem(0, 0, Cell(reading.failure, QStringLiteral("Fehler")));
    } else {
        table_->setColumnCount(2);
        table_->setHorizontalHeaderLabels({QStringLiteral("x"), QStringLiteral("f(x)")});
        // The size must be set before the cells, since setItem places nothing outside it.
        table_->setRowCount(static_cast<int>(reading.rows.size()));
        int row = 0;
        for (const ValueRow& values : reading.rows) {
            table_->setItem(row, 0, Cell(values.x, QStringLiteral("x")));
            table_->setItem(row, 1, Cell(values.y, QStringLiteral("f(x)")));
            ++row;
        }
    }
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->resizeColumnsToContents();
    // A reading without rows, such as a table with no complete pair, has no cell to select.
    if (table_->rowCount() > 0) table_->setCurrentCell(0, 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(420, 480);
    // The dialog is not shown yet; Qt remembers the choice and focuses the table once the window
    // is active.
    table_->setFocus(Qt::OtherFocusReason);
}

}  // namespace kurvolat
