#include "platform/message_box.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace kurvolat {

void MessageBox::Present(const Message& message) {
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(message.caption));
    // Our texts end their lines with a carriage return alone, which a Qt
    // label does not break on.
    QString text = QString::fromStdString(message.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(message.icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

}  // namespace kurvolat
