#include "platform/form.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QKeySequence>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QTimer>

#include <chrono>

#include "platform/application.h"
#include "platform/window_font.h"
#include "platform/x11_place.h"
#include "screen/window_placement.h"

namespace kurvolat {

namespace {

// A window manager places a window within a few tenths of a second; the
// probe asks every tenth, three seconds at most.
constexpr std::chrono::milliseconds kLandingInterval{100};
constexpr int kLandingAnswers = 30;

}  // namespace

Form::Form(Application& application)
    : QWidget(nullptr), application_(application), landing_probe_(new QTimer(this)) {
    landing_probe_->setSingleShot(true);
    landing_probe_->setInterval(kLandingInterval);
    connect(landing_probe_, &QTimer::timeout, this, &Form::ProbeLanding);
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
    // Fitted before it is mapped, the window appears at its final size; the
    // frame is known only once a window manager has put one around it.
    if (const std::optional<QSize> room = Room()) FitInto(*room);
    show();
    KeepWithinScreen();
    raise();
    activateWindow();
    if (OnX11()) {
        last_answer_.reset();
        answers_left_ = kLandingAnswers;
        landing_probe_->start();
    }
}

void Form::ProbeLanding() {
    const std::optional<QPoint> answer = X11ClientOrigin(*this);
    if (answer && answer == last_answer_) {
        landed_at_ = answer;
        shown_at_ = pos();
        return;
    }
    last_answer_ = answer;
    if (--answers_left_ > 0) landing_probe_->start();
}

void Form::Hide() { hide(); }

void Form::setVisible(bool visible) {
    std::optional<QPoint> moved_to;
    if (!visible && isVisible() && landed_at_ && pos() == shown_at_) {
        // Weston's X window manager lets the user drag a window but never
        // tells Qt, so the window would come back where it was first shown.
        // The X server knows where it stands; that is asked before the window
        // leaves its frame.
        if (const std::optional<QPoint> now = X11ClientOrigin(*this); now && *now != *landed_at_) {
            moved_to = shown_at_ + (*now - *landed_at_);
        }
    }
    if (!visible) {
        landed_at_.reset();
        landing_probe_->stop();
    }
    QWidget::setVisible(visible);
    if (moved_to) move(*moved_to);
}

std::optional<QSize> Form::Room() const {
    const QScreen* screen = this->screen();
    if (screen == nullptr) return std::nullopt;
    return screen->availableGeometry().size() - (frameGeometry().size() - size());
}

void Form::FitInto(QSize /*room*/) {}

void Form::KeepWithinScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    fitted_frame_ = frameGeometry().size() - size();
    if (const std::optional<QSize> room = Room()) FitInto(*room);
    const QRect frame = frameGeometry();
    const QRect area = screen->availableGeometry();
    const ScreenRect placed = PlaceWithin({frame.x(), frame.y(), frame.width(), frame.height()},
                                          {area.x(), area.y(), area.width(), area.height()});
    if (placed.left != frame.x() || placed.top != frame.y()) move(placed.left, placed.top);
}

bool Form::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // A window manager frames a window while it maps it, after the window
    // was fitted and placed; the frame shows at the latest when the framed
    // window is moved, activated or painted. The fit then runs again, once
    // the event is done, so that the whole framed window fits. A move by the
    // user alone changes no frame and is left as it is.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::WindowActivate || type == QEvent::Paint) && isVisible() &&
        !refit_queued_ && frameGeometry().size() - size() != fitted_frame_) {
        refit_queued_ = true;
        QTimer::singleShot(0, this, [this] {
            refit_queued_ = false;
            if (isVisible()) KeepWithinScreen();
        });
    }
    return handled;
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
