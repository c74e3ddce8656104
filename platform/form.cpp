#include "platform/form.h"

#include <QCloseEvent>
#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QScreen>

#include "platform/application.h"
#include "platform/window_font.h"
#include "screen/window_placement.h"

namespace kurvolat {

Form::Form(Application& application) : QWidget(nullptr), application_(application) {
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont font(QString::fromLatin1(kWindowFontFamily));
    font.setPixelSize(kWindowFontPixelSize);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
}

Form::~Form() { application_.FormDestroyed(this); }

void Form::Show() {
    if (testAttribute(Qt::WA_WState_Created) && !isVisible()) {
        // A window shown again gets a new native window at the place it
        // stood, so the window manager places it as it placed it the first
        // time. Mapping the old one again leaves the place to the window
        // manager's memory, and weston's X11 one brings a window back 32
        // pixels up and to the left, its frame's shadow, every time.
        const QPoint place = pos();
        destroy();
        move(place);
    }
    show();
    KeepWithinScreen();
    raise();
    activateWindow();
}

void Form::Hide() { hide(); }

void Form::KeepWithinScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    const QRect frame = frameGeometry();
    const QRect area = screen->availableGeometry();
    const ScreenRect placed = PlaceWithin({frame.x(), frame.y(), frame.width(), frame.height()},
                                          {area.x(), area.y(), area.width(), area.height()});
    if (placed.left != frame.x() || placed.top != frame.y()) move(placed.left, placed.top);
}

void Form::SetCaption(std::string_view caption) {
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void Form::SetPosition(int left, int top) { move(left, top); }

void Form::SetClientSize(int width, int height) { setFixedSize(width, height); }

void Form::SetColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(true);
}

void Form::SetAlphaBlend(int value) { setWindowOpacity(value / 255.0); }

EventHandler Form::MakeHandler(std::function<void()> body) { return application_.Handler(std::move(body)); }

void Form::closeEvent(QCloseEvent* event) {
    if (!application_.RunGuarded([this] { FormClose(); })) {
        event->ignore();
        return;
    }
    event->accept();
    if (application_.MainForm() == this) application_.Terminate();
}

}  // namespace kurvolat
