/*
 * Shows the handbook in a window and makes the help menu's actions. NewHelpActions builds the HTML
 * once, with the command line help in it, and loads it into one hidden window; the handbook and
 * shortcuts actions both call ShowAt on it, without an anchor or with kShortcutsAnchor. The about
 * action needs no window and goes through the application.
 */
#include "help/handbook_window.h"

#include <QAction>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <string>

#include "help/command_action.h"
#include "help/handbook.h"
#include "platform/application.h"

namespace kurvolat {
namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 640;

}  // namespace

HandbookWindow::HandbookWindow(const QFont& font, const QString& html)
    : QWidget(nullptr, Qt::Window), browser_(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("Kurvolat – Handbuch"));
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setHtml(html);
    browser_->setAccessibleName(QStringLiteral("Handbuch"));
    resize(kWidth, kHeight);
}

void HandbookWindow::ShowAt(std::string_view anchor) {
    if (anchor.empty()) {
        // The window keeps its scroll position from the last time, so the start has to be asked
        // for.
        browser_->moveCursor(QTextCursor::Start);
        browser_->ensureCursorVisible();
    } else {
        browser_->scrollToAnchor(QString::fromLatin1(anchor.data(), static_cast<qsizetype>(anchor.size())));
    }
    show();
    // Showing changes nothing for a window already open behind others; these two calls bring it
    // forward.
    raise();
    activateWindow();
}

HelpActions NewHelpActions(QWidget* owner, Application& application, const QString& command_line_help) {
    auto* window = new HandbookWindow(owner->font(),
                                      QString::fromStdString(HandbookHtml(command_line_help.toStdString())));
    HelpActions help{NewCommandAction(Command::kHandbook, owner),
                     NewCommandAction(Command::kShortcuts, owner), NewCommandAction(Command::kAbout, owner),
                     window};
    // F1 works in whichever of the program's windows is active, also while
    // the main window is hidden behind the plot window.
    help.handbook->setShortcutContext(Qt::ApplicationShortcut);
    // With the window as context the connection ends when the window is deleted, so the lambda
    // cannot call a dead pointer.
    QObject::connect(help.handbook, &QAction::triggered, window, [window] { window->ShowAt({}); });
    QObject::connect(help.shortcuts, &QAction::triggered, window,
                     [window] { window->ShowAt(kShortcutsAnchor); });
    // Captured by reference: `application` has to outlive `owner`, the context here.
    QObject::connect(help.about, &QAction::triggered, owner, [&application] {
        application.ShowMessage("Kurvolat " KURVOLAT_VERSION
                                "\rZeichnet den Graphen einer reellen Funktion einer Veränderlichen "
                                "aus einer Wertetabelle oder einer Funktionsgleichung.\r"
                                "Das Handbuch öffnet F1.");
    });
    return help;
}

}  // namespace kurvolat
