#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace kurvolat {

// "Funktion als Text": one line to type or paste a function into, with OK
// and "Abbrechen". The text given is there to change, selected whole.
class FunctionTextDialog : public QDialog {
public:
    FunctionTextDialog(QWidget* parent, const QString& text);

    QString Text() const;
    QLineEdit& Line() const noexcept { return *line_; }

private:
    QLineEdit* line_;
};

}  // namespace kurvolat
