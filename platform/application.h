#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/event_handler.h"
#include "platform/message.h"
#include "work/work.h"

class QEvent;

namespace kurvolat {

class Form;

// The application object of the windows: the title that captions every
// message box, the locale's decimal separator for number text, the modal
// messages, the default error report of handlers, and which window is the
// main window. Needs a running QApplication.
class Application : public QObject {
public:
    // Gives the decimal separator of the user's current locale.
    using LocaleReader = std::function<char()>;

    // `presenter` shows the messages (the modal box when null; not owned);
    // `locale` is asked for the decimal separator at start and on every
    // locale change (SystemDecimalSeparator when empty).
    explicit Application(MessagePresenter* presenter = nullptr, LocaleReader locale = {});
    ~Application() override;

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The program file's name without folder and extension, every letter
    // after the first in lower case: "/opt/bin/KURVOLAT.EXE" gives "Kurvolat".
    static std::string TitleFromProgramPath(std::string_view path);
    // The text the default error report shows for an error message: a full
    // stop is added when the last character comes after "." in character
    // order, as a letter or a digit does.
    static std::string ErrorReportText(std::string_view message);

    const std::string& Title() const noexcept { return title_; }
    char DecimalSeparator() const noexcept { return decimal_separator_; }

    // The user's work, which every window shows and writes into.
    Work& TheWork() noexcept { return *work_; }
    const Work& TheWork() const noexcept { return *work_; }

    // The modal message box with the title as caption; returns when closed.
    void ShowMessage(std::string_view text, MessageIcon icon = MessageIcon::None);
    // A message that does not wait to be closed; the window under it goes
    // on. An empty text is no message.
    void Notify(std::string_view text);
    // A modal question with "Ja" and "Nein"; true for "Ja".
    bool Ask(std::string_view text);
    // The default error report: an error icon and the message.
    void ReportError(std::string_view message) noexcept;

    // Runs `body`; an exception that ends it is reported and false returned.
    bool RunGuarded(const std::function<void()>& body) noexcept;
    EventHandler Handler(std::function<void()> body) { return EventHandler(*this, std::move(body)); }

    // Creates a window and runs its creation handler. The first window
    // created becomes the main window, whose closing ends the program.
    template <typename F, typename... Args>
    std::unique_ptr<F> CreateForm(Args&&... args) {
        auto form = std::make_unique<F>(*this, std::forward<Args>(args)...);
        if (main_form_ == nullptr) main_form_ = form.get();
        RunCreationHandler(*form);
        return form;
    }
    Form* MainForm() const noexcept { return main_form_; }

    // Ends the event loop; also remembered for a caller that runs none.
    void Terminate();
    bool Terminated() const noexcept { return terminated_; }

    // Called by a window that goes away.
    void FormDestroyed(const Form* form) noexcept;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunCreationHandler(Form& form);
    void ReadLocale();

    std::unique_ptr<MessagePresenter> own_presenter_;
    MessagePresenter* presenter_;
    LocaleReader locale_;
    std::string title_;
    char decimal_separator_ = '.';
    Form* main_form_ = nullptr;
    bool terminated_ = false;
    std::unique_ptr<Work> work_;
};

}  // namespace kurvolat
