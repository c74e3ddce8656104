#include "platform/application.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>

#include <exception>

#include "platform/form.h"
#include "platform/message_box.h"
#include "platform/system_locale.h"

namespace kurvolat {

Application::Application(MessagePresenter* presenter, LocaleReader locale)
    : presenter_(presenter), locale_(std::move(locale)) {
    if (presenter_ == nullptr) {
        own_presenter_ = std::make_unique<MessageBox>();
        presenter_ = own_presenter_.get();
    }
    if (!locale_) locale_ = &SystemDecimalSeparator;
    title_ = TitleFromProgramPath(QCoreApplication::applicationFilePath().toStdString());
    ReadLocale();
    Document start;
    start.decimal_separator = decimal_separator_;
    work_ = std::make_unique<Work>(std::move(start));
    // Everything one event changes is one undo step.
    work_->SetTurnEnd([this] { QTimer::singleShot(0, this, [this] { work_->EndTurn(); }); });
    // The main window decides when the program ends, not the last visible one.
    QApplication::setQuitOnLastWindowClosed(false);
    // One style everywhere, so that the windows look the same on every desktop.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QCoreApplication::instance()->installEventFilter(this);
}

Application::~Application() {
    if (QCoreApplication* core = QCoreApplication::instance()) core->removeEventFilter(this);
}

std::string Application::TitleFromProgramPath(std::string_view path) {
    const QString name =
        QFileInfo(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()))).completeBaseName();
    if (name.isEmpty()) return {};
    return (name.left(1) + name.mid(1).toLower()).toStdString();
}

std::string Application::ErrorReportText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
        text += '.';
    }
    return text;
}

void Application::ShowMessage(std::string_view text, MessageIcon icon) {
    presenter_->Present(Message{std::string(text), title_, icon});
}

void Application::Notify(std::string_view text) {
    if (!text.empty()) presenter_->Notify(Message{std::string(text), title_});
}

bool Application::Ask(std::string_view text) { return presenter_->Ask(Message{std::string(text), title_}); }

void Application::ReportError(std::string_view message) noexcept {
    try {
        ShowMessage(ErrorReportText(message), MessageIcon::Error);
    } catch (...) {
        // Nothing is left to show the report with; the program goes on.
    }
}

bool Application::RunGuarded(const std::function<void()>& body) noexcept {
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        ReportError(error.what());
    } catch (...) {
        ReportError("Unknown error");
    }
    return false;
}

void Application::Terminate() {
    terminated_ = true;
    // exit(), unlike quit(), ends the loop without first closing the other
    // windows, whose close handlers would show the main window again. With
    // no loop running it would make the next one, even a message box's,
    // return at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

void Application::FormDestroyed(const Form* form) noexcept {
    if (main_form_ == form) main_form_ = nullptr;
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) ReadLocale();
    return QObject::eventFilter(watched, event);
}

void Application::RunCreationHandler(Form& form) {
    RunGuarded([&form] { form.FormCreate(); });
}

void Application::ReadLocale() {
    RunGuarded([this] { decimal_separator_ = locale_(); });
}

}  // namespace kurvolat
