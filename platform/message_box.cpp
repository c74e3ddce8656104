/*
 * Turns messages into Qt message boxes, with one helper filling in title and text for each kind.
 * Questions and plain messages run a local box in a nested event loop; a notice lives on the heap
 * and outlasts its call.
 */
#include "platform/message_box.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace kurvolat {

namespace {

// Our texts end their lines with a carriage return alone, which a Qt label
// does not break on.
void SetUp(QMessageBox& box, const Message& message) {
    box.setWindowTitle(QString::fromStdString(message.caption));
    QString text = QString::fromStdString(message.text);
    // The pair goes first: replacing lone returns first would turn "a\r\nb" into "a\n\nb", with an
    // empty line between.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Otherwise Qt guesses the format, and a text with tags in it could be shown as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
}

}  // namespace

bool MessageBox::Ask(const Message& question) {
    QMessageBox box;
    SetUp(box, question);
    box.setIcon(QMessageBox::Question);
    QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

// The guarded pointer is null once a closed notice has been deleted, so this deletes only one that
// still exists.
MessageBox::~MessageBox() { delete notice_; }

void MessageBox::Notify(const Message& message) {
    if (notice_ == nullptr) {
        notice_ = new QMessageBox;
        // Closing deletes the box and thereby clears notice_, so the next notice builds a new one.
        notice_->setAttribute(Qt::WA_DeleteOnClose);
        notice_->setWindowModality(Qt::NonModal);
        notice_->setIcon(QMessageBox::Information);
        QPushButton* ok = notice_->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        notice_->setDefaultButton(ok);
        notice_->setEscapeButton(ok);
    }
    SetUp(*notice_, message);
    notice_->show();
}

void MessageBox::Present(const Message& message) {
    QMessageBox box;
    SetUp(box, message);
    box.setIcon(message.icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

}  // namespace kurvolat
