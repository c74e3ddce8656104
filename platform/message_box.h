#pragma once

#include "platform/message.h"

namespace kurvolat {

// The modal message box: the text, the caption, the icon if any and one
// "OK" button, centred on the screen; returns when it is closed.
class MessageBox : public MessagePresenter {
public:
    void Present(const Message& message) override;
    // The same box with "Ja" and "Nein"; Escape answers "Nein".
    bool Ask(const Message& question) override;
};

}  // namespace kurvolat
