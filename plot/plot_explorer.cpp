#include "plot/plot_explorer.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <cstdint>
#include <string>

#include "numbers/errors.h"
#include "platform/application.h"
#include "platform/qt_string.h"
#include "plot/coordinates.h"
#include "plot/plot_form.h"

namespace kurvolat {
namespace {

// One notch of an ordinary wheel.
constexpr int kWheelStep = 120;

}  // namespace

PlotExplorer::PlotExplorer(TForm3& window) : QObject(&window), window_(window), inputs_(window.App()) {
    window.DrawingArea().setMouseTracking(true);
    window.DrawingArea().installEventFilter(this);
    window.installEventFilter(this);
    AddZoomKeys();
}

void PlotExplorer::AddZoomKeys() {
    const auto add = [this](const QList<QKeySequence>& keys, auto method) {
        auto* action = new QAction(&window_);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, method);
        window_.addAction(action);
    };
    // Ctrl+= is Ctrl+Plus where "+" needs Shift; the number pad's keys count too.
    add({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
         QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)},
        [this] { ZoomStep(ZoomAxes::kBoth, Zoom::kIn); });
    add({QKeySequence(Qt::CTRL | Qt::Key_Minus),
         QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus)},
        [this] { ZoomStep(ZoomAxes::kBoth, Zoom::kOut); });
    add({QKeySequence(Qt::CTRL | Qt::Key_0),
         QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_0)},
        [this] { ResetZoom(); });
}

void PlotExplorer::ZoomStep(ZoomAxes axes, Zoom zoom) {
    window_.App().RunGuarded([&] {
        const Document& now = window_.App().TheWork().Now();
        const ScaleTexts scales{now.x_scale, now.y_scale};
        const ScaleTexts zoomed = ZoomScales(scales, axes, zoom, window_.App().DecimalSeparator());
        if (!before_zoom_) before_zoom_ = scales;
        SetScales(zoomed);
    });
}

void PlotExplorer::ResetZoom() {
    if (!before_zoom_) return;
    const ScaleTexts scales = *before_zoom_;
    before_zoom_.reset();
    window_.App().RunGuarded([&] { SetScales(scales); });
}

void PlotExplorer::SetScales(const ScaleTexts& scales) {
    window_.App().TheWork().Edit([&](Document& d) {
        d.x_scale = scales.x;
        d.y_scale = scales.y;
    });
    window_.DrawAnew();
    if (pointer_) ShowPointer(*pointer_);
}

void PlotExplorer::ShowPointer(QPointF position) {
    pointer_ = position;
    // At a view scale below 1 a pointer position covers more than one of
    // the picture's pixels; it names the one it lies in.
    const double scale = window_.ViewScale();
    const auto column = static_cast<std::int64_t>(std::floor(position.x() / scale));
    const auto row = static_cast<std::int64_t>(std::floor(position.y() / scale));
    try {
        pointer_text_ = PointerText(inputs_, column, row);
    } catch (const Error&) {
        // Without a layout or with a scale that is no number the pixels stand
        // for nothing; the band keeps saying why.
        pointer_text_.clear();
    }
    window_.ShowInBand(pointer_text_);
}

void PlotExplorer::Wheel(const QWheelEvent& event) {
    const QPoint turned = event.angleDelta();
    // Some systems turn Shift with the wheel into a sideways turn.
    wheel_turned_ += turned.y() != 0 ? turned.y() : turned.x();
    const Qt::KeyboardModifiers keys = event.modifiers();
    const ZoomAxes axes = keys.testFlag(Qt::ShiftModifier)     ? ZoomAxes::kX
                          : keys.testFlag(Qt::ControlModifier) ? ZoomAxes::kY
                                                               : ZoomAxes::kBoth;
    while (std::abs(wheel_turned_) >= kWheelStep) {
        const bool forward = wheel_turned_ > 0;
        wheel_turned_ -= forward ? kWheelStep : -kWheelStep;
        ZoomStep(axes, forward ? Zoom::kIn : Zoom::kOut);
    }
}

bool PlotExplorer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        // A window shown again is a new plot, zoomed from its own scales.
        if (event->type() == QEvent::Hide) {
            before_zoom_.reset();
            pointer_.reset();
            pointer_text_.clear();
            wheel_turned_ = 0;
            window_.ShowInBand("");
        }
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseMove: ShowPointer(static_cast<QMouseEvent*>(event)->position()); break;
        case QEvent::Leave:
            pointer_.reset();
            pointer_text_.clear();
            window_.ShowInBand("");
            break;
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton) break;
            ShowPointer(press->position());
            if (!pointer_text_.empty()) QGuiApplication::clipboard()->setText(ToQString(pointer_text_));
            break;
        }
        case QEvent::Wheel: Wheel(*static_cast<QWheelEvent*>(event)); return true;
        default: break;
    }
    return false;
}

}  // namespace kurvolat
