#pragma once

#include <QPointer>

#include "platform/message.h"

class QMessageBox;

namespace kurvolat {

// The modal message box: the text, the caption, the icon if any and one
// "OK" button, centred on the screen; returns when it is closed.
class MessageBox : public MessagePresenter {
public:
    MessageBox() = default;
    ~MessageBox() override;
    MessageBox(const MessageBox&) = delete;
    MessageBox& operator=(const MessageBox&) = delete;

    void Present(const Message& message) override;
    // The same box with "Ja" and "Nein"; Escape answers "Nein".
    bool Ask(const Message& question) override;
    // One box that does not block: a newer notice takes the place of the
    // text in the box still open, so that notices never pile up.
    void Notify(const Message& message) override;

private:
    QPointer<QMessageBox> notice_;
};

}  // namespace kurvolat
