#pragma once

#include "platform/message.h"

namespace kurvolat {

// The modal message box: the text, the caption, the icon if any and one
// "OK" button, centred on the screen; returns when it is closed.
class MessageBox : public MessagePresenter {
public:
    void Present(const Message& message) override;
};

}  // namespace kurvolat
