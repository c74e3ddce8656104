#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <string_view>

class QAction;
class QTextBrowser;

namespace kurvolat {

class Application;

// The handbook in a window of its own, beside the program's windows: it
// can be read while they are used, and is resized as the reader likes. It
// has no parent, so that neither hiding a window nor showing it again
// takes the handbook along; it is set in `font`, the windows' font.
class HandbookWindow : public QWidget {
public:
    HandbookWindow(const QFont& font, const QString& html);

    // Shows the window in front, scrolled to the chapter `anchor` (the
    // start when empty).
    void ShowAt(std::string_view anchor);
    QTextBrowser& Browser() const noexcept { return *browser_; }

private:
    QTextBrowser* browser_;
};

// The help menu's actions, made once for the whole program, and the
// handbook's window, which the caller owns.
struct HelpActions {
    // "Handbuch", F1 in every window it is added to.
    QAction* handbook;
    // "Tastenkürzel": the handbook at its list of keys.
    QAction* shortcuts;
    // "Über Kurvolat": the program's name, version and purpose in a message.
    QAction* about;
    HandbookWindow* window;
};
HelpActions NewHelpActions(QWidget* owner, Application& application, const QString& command_line_help);

}  // namespace kurvolat
