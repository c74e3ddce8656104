#pragma once

#include <string>

namespace kurvolat {

enum class MessageIcon { None, Error };

// One modal message: the text (lines ended by a carriage return), the
// caption (always the application title) and the icon.
struct Message {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;
};

// Shows a message and returns when the user has closed it. The program
// shows every message through one presenter, so tests can put a recorder
// in place of the modal box.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual void Present(const Message& message) = 0;
    // Asks a question that "Ja" or "Nein" answers; true for "Ja". A
    // presenter that cannot ask shows the question and takes "Nein".
    virtual bool Ask(const Message& question) {
        Present(question);
        return false;
    }
    // Shows a message without waiting for it, for news the user need not
    // answer; a presenter without such a way shows it as any other.
    virtual void Notify(const Message& message) { Present(message); }
};

}  // namespace kurvolat
