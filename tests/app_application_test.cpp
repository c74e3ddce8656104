// The application object: its title, the default error report of handlers,
// the decimal separator from the locale, the modal message box and the
// timer.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "numbers/errors.h"
#include "platform/application.h"
#include "platform/button.h"
#include "platform/form.h"
#include "platform/message_box.h"
#include "platform/system_locale.h"
#include "platform/timer.h"
#include "program_fixture.h"

namespace kurvolat {
namespace {

// Drives the application object against a presenter that records messages, so errors, captions and
// icons can be read back without a box on screen. Failures start inside bodies wrapped by
// `application.Handler`, which turns the exception into text, passes it to the presenter and
// returns false to the caller. Button clicks, closing forms and timer ticks are then run to show
// that the program goes on after such a failure. One test opens a real modal box and closes it
// from a timer. The pure text functions are checked by tables without the fixture.
TEST(ApplicationTitle, FromProgramFileName) {
    struct Row {
        const char* path;
        const char* title;
    };
    // The folder and the last extension go, the first character stays as it is and the rest turns
    // to lower case: "/opt/my.Prog.bin" gives "my.Prog", then "my.prog". "kurvolat" shows that a
    // small first letter is not raised, "ÜBER" that lowering reaches beyond ASCII.
    const Row rows[] = {
        {"/work/main/build/release/app/Kurvolat", "Kurvolat"},
        {"Kurvolat", "Kurvolat"},
        {"/opt/KURVOLAT.EXE", "Kurvolat"},
        {"/opt/kurvolat", "kurvolat"},
        {"/opt/my.Prog.bin", "my.prog"},
        {"/opt/ÜBER", "Über"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Application::TitleFromProgramPath(row.path), row.title) << row.path;
    }
}

TEST(ErrorReport, FullStopAfterLettersAndDigits) {
    struct Row {
        const char* message;
        const char* shown;
    };
    // The last character decides: a letter, digit, quote-free word or slash gains a full stop,
    // while "!", "." and ")" stay as they are. An empty message stays empty.
    const Row rows[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"Bitte Funktion vervollständigen!", "Bitte Funktion vervollständigen!"},
        {"Wert 42", "Wert 42."},
        {"Schon ein Satz.", "Schon ein Satz."},
        {"(x)", "(x)"},
        {"a/", "a/."},
        {"Größe", "Größe."},
        {"", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Application::ErrorReportText(row.message), row.shown) << row.message;
}

class ApplicationTest : public ::testing::Test {
protected:
    RecordingPresenter presenter;
    char decimal_separator = ',';
    // Declared last because members are built in order: the presenter and the separator must exist
    // before the application takes the address and the callback. The lambda captures `this`, so
    // each call sees the current value of `decimal_separator`.
    Application application{&presenter, [this] { return decimal_separator; }};
};

TEST_F(ApplicationTest, ErrorsEndingAHandlerAreReportedAndTheProgramGoesOn) {
    struct Row {
        const char* name;
        void (*body)();
        const char* shown;
    };
    // From the program's own errors down to a thrown int, which carries no text and so gets a
    // fixed one.
    const Row rows[] = {
        {"Error", [] { throw OverflowError(); }, "Floating point overflow."},
        {"ConversionError", [] { throw ConversionError("1e"); }, "'1e' is not a valid floating point value."},
        {"StdException", [] { throw std::runtime_error("vector too long"); }, "vector too long."},
        {"Other", [] { throw 42; }, "Unknown error."},
    };
    for (const Row& row : rows) {
        // Emptied for each row, so that a count of one below means this row's report alone.
        presenter.messages.clear();
        const EventHandler handler = application.Handler(row.body);
        EXPECT_FALSE(handler()) << row.name;
        ASSERT_EQ(presenter.messages.size(), 1U) << row.name;
        EXPECT_EQ(presenter.messages[0].text, row.shown);
        EXPECT_EQ(presenter.messages[0].caption, application.Title());
        EXPECT_EQ(presenter.messages[0].icon, MessageIcon::Error);
    }
    presenter.messages.clear();
    EXPECT_TRUE(application.Handler([] {})());
    EXPECT_TRUE(presenter.messages.empty());
}

TEST_F(ApplicationTest, ClickThatFailsIsReported) {
    QWidget window;
    Button button(&window, 0, 0, 80, 25, "Los");
    int clicks = 0;
    // The count rises before the throw, so two clicks counted prove that the first failure left
    // the handler in place.
    button.SetOnClick(application.Handler([&clicks] {
        ++clicks;
        throw DivisionByZeroError();
    }));
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(presenter.Texts(), (std::vector<std::string>{"Floating point division by zero.",
                                                           "Floating point division by zero."}));
}

// Its close handler throws while `refuse` is set, which is how a test makes closing fail and later
// lets it succeed.
class RefusingToClose : public Form {
public:
    explicit RefusingToClose(Application& application) : Form(application) {}
    bool refuse = true;

protected:
    void FormClose() override {
        if (refuse) throw Error("Noch nicht");
    }
};

TEST_F(ApplicationTest, MainWindowClosingEndsTheProgramUnlessItsCloseHandlerFails) {
    // Order matters: the form created first becomes the main form.
    auto main = application.CreateForm<RefusingToClose>();
    auto other = application.CreateForm<RefusingToClose>();
    EXPECT_EQ(application.MainForm(), main.get());
    main->Show();
    other->Show();

    other->refuse = false;
    other->close();
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(application.Terminated());

    // The error thrown on closing is reported, and the window stays open with the program running.
    main->close();
    EXPECT_TRUE(main->Visible());
    EXPECT_FALSE(application.Terminated());
    EXPECT_EQ(presenter.Texts(), std::vector<std::string>{"Noch nicht."});

    main->refuse = false;
    main->close();
    EXPECT_FALSE(main->Visible());
    EXPECT_TRUE(application.Terminated());
}

TEST_F(ApplicationTest, DecimalSeparatorReadAtStartAndOnLocaleChange) {
    EXPECT_EQ(application.DecimalSeparator(), ',');
    decimal_separator = '.';
    // Still the comma: the separator is kept from the start and not asked for at each call.
    EXPECT_EQ(application.DecimalSeparator(), ',');
    QEvent change(QEvent::LocaleChange);
    // `sendEvent` delivers before it returns, so the event may live on the stack and the new value
    // can be checked at once.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_EQ(application.DecimalSeparator(), '.');
}

TEST(SystemLocale, SeparatorIsOneCharacter) {
    const char separator = SystemDecimalSeparator();
    const QString system = QLocale::system().decimalPoint();
    // A separator that is longer or outside ASCII does not fit one `char`; the Arabic U+066B, for
    // example, must give '.'.
    if (system.size() == 1 && system.at(0).unicode() < 0x7f) {
        EXPECT_EQ(QString(QLatin1Char(separator)), system);
    } else {
        EXPECT_EQ(separator, '.');
    }
}

TEST_F(ApplicationTest, MessageCarriesTitleAsCaption) {
    application.ShowMessage("Bitte eine Funktion eingeben!");
    ASSERT_EQ(presenter.messages.size(), 1U);
    EXPECT_EQ(presenter.messages[0].caption, application.Title());
    EXPECT_EQ(application.Title(),
              Application::TitleFromProgramPath(QCoreApplication::applicationFilePath().toStdString()));
}

// The real modal box, closed by its "OK" button as soon as it is up.
TEST(MessageBoxTest, ModalBoxWithOneOkButton) {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QTimer poll;
    // `Present` holds this test until the box closes, so the timer must already run; its ticks
    // arrive in the box's own event loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Ticks that come before the box is up do nothing and leave the timer running.
        if (box == nullptr || !box->isVisible()) return;
        poll.stop();
        // Copied out while the box is open, since the checks run only after it has closed.
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton* button : box->buttons()) buttons << button->text();
        QTest::mouseClick(box->buttons().at(0), Qt::LeftButton);
    });
    poll.start(10);
    MessageBox presenter;
    // The carriage return separates lines in messages and must reach the box as a newline.
    presenter.Present({"Erste Zeile\rZweite Zeile", "Kurvolat", MessageIcon::Error});
    EXPECT_EQ(title, QStringLiteral("Kurvolat"));
    EXPECT_EQ(text, QStringLiteral("Erste Zeile\nZweite Zeile"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ApplicationTest, TimerTicksWhileEnabledAndSurvivesAFailingTick) {
    QObject owner;
    Timer timer(&owner);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    int ticks = 0;
    timer.SetOnTimer(application.Handler([&ticks] {
        ++ticks;
        throw OverflowError();
    }));
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    // Waiting processes events, and 3000 ms leaves room for the 1000 ms interval. More than one
    // tick may pass, so only the first message is compared.
    EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks >= 1; }, 3000));
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(presenter.Texts().at(0), "Floating point overflow.");
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
