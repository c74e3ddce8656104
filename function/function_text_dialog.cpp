/*
 * Lays out a small dialog with a prefilled text line and two buttons, and hands out whatever the
 * line holds; it neither reads nor checks the function, which is left to the caller.
 */
#include "function/function_text_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kurvolat {

FunctionTextDialog::FunctionTextDialog(QWidget* parent, const QString& text)
    : QDialog(parent), line_(new QLineEdit(text, this)) {
    setWindowTitle(QStringLiteral("Funktion als Text"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("f(x) = (z. B. x^2/4 - 3*sin(x), x², √x, π):"), this);
    label->setBuddy(line_);
    line_->setAccessibleName(QStringLiteral("Funktion"));
    line_->setMinimumWidth(360);
    // Typing or pasting at once replaces the old text.
    line_->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    // accept() and reject() set the result that exec() returns, which the caller compares with
    // Accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(line_);
    layout->addWidget(buttons);
}

QString FunctionTextDialog::Text() const { return line_->text(); }

}  // namespace kurvolat
