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

#include "analysis/curve_marks.h"
#include "analysis/remembered_analysis.h"
#include "help/command_action.h"
#include "numbers/errors.h"
#include "platform/application.h"
#include "platform/qt_string.h"
#include "plot/coordinates.h"
#include "plot/graph.h"
#include "plot/mapping.h"
#include "plot/plot_form.h"

namespace kurvolat {
namespace {

// One notch of an ordinary wheel.
constexpr int kWheelStep = 120;

}  // namespace

PlotExplorer::PlotExplorer(TForm3& window) : QObject(&window), window_(window), inputs_(window.App()) {
    window.DrawingArea().setMouseTracking(true);
    window.DrawingArea().installEventFilter(this);
    AddZoomKeys();
    AddTraceKeys();
    // A function or a setting changed while the point is shown (the keypad
    // stays usable beside the plot): its words and ring follow, unannounced,
    // since every key typed there would be read out otherwise.
    listening_ = std::make_unique<Work::Listening>(window.App().TheWork(), [this](Work::Change change) {
        if (change != Work::Change::Edit || !trace_) return;
        try {
            trace_ = KeepOnScales(inputs_, *trace_);
        } catch (const Error&) {
            HideTrace();
            return;
        }
        ShowTrace(true);
    });
}

PlotExplorer::~PlotExplorer() {
    // The analysis stops at its next step; the future waits for it.
    if (cancel_) cancel_->store(true);
}

void PlotExplorer::AddZoomKeys() {
    const auto add = [this](Command command, auto method) {
        QAction* action = NewCommandAction(command, &window_);
        connect(action, &QAction::triggered, this, method);
        window_.addAction(action);
    };
    add(Command::kZoomIn, [this] { ZoomStep(ZoomAxes::kBoth, Zoom::kIn); });
    add(Command::kZoomOut, [this] { ZoomStep(ZoomAxes::kBoth, Zoom::kOut); });
    add(Command::kZoomBack, [this] { ResetZoom(); });
}

void PlotExplorer::AddTraceKeys() {
    const std::pair<Command, TraceMove> keys[] = {
        {Command::kTraceLeft, TraceMove::kDivisionLeft},
        {Command::kTraceRight, TraceMove::kDivisionRight},
        {Command::kTraceColumnLeft, TraceMove::kColumnLeft},
        {Command::kTraceColumnRight, TraceMove::kColumnRight},
        {Command::kTraceFirst, TraceMove::kFirst},
        {Command::kTraceLast, TraceMove::kLast},
        {Command::kTracePlaceLeft, TraceMove::kPlaceLeft},
        {Command::kTracePlaceRight, TraceMove::kPlaceRight},
    };
    for (const auto& [command, move] : keys) {
        QAction* action = NewCommandAction(command, &window_);
        connect(action, &QAction::triggered, this, [this, move = move] { MoveTracePoint(move); });
        window_.addAction(action);
    }
}

bool PlotExplorer::PlacesKnown() {
    std::optional<CurveAnalysisWindow::Request> request;
    if (inputs_.FunctionChosen()) {
        try {
            const auto [from, to] = CurveRange(inputs_);
            const KeypadEntry& function = window_.App().TheWork().Now().function;
            request = CurveAnalysisWindow::Request{
                function.Grid(), from, to, window_.App().DecimalSeparator(), function.DisplayLine(), false};
        } catch (const Error&) {
            // Without a range there is nothing to analyse.
        }
    }
    if (request != analysed_) {
        if (cancel_) cancel_->store(true);
        analysed_ = request;
        places_.clear();
        places_known_ = !request;
        if (trace_) {
            trace_->here.clear();
            trace_->passed.clear();
        }
        if (request) {
            cancel_ = std::make_shared<std::atomic<bool>>(false);
            analysis_ = std::async(std::launch::async, [request = *request, cancel = cancel_] {
                AnalysisControl control;
                control.cancel = cancel.get();
                try {
                    return TracePlaces(RememberedAnalysis(request.grid, request.from, request.to,
                                                          request.separator, control));
                } catch (const Error&) {
                    // A function the analysis cannot read has no places.
                    return std::vector<TracePlace>();
                }
            });
        }
    }
    FollowAnalysis();
    return places_known_;
}

void PlotExplorer::FollowAnalysis() {
    if (places_known_ || !analysis_.valid()) return;
    if (analysis_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    places_ = analysis_.get();
    places_known_ = true;
}

void PlotExplorer::MoveTracePoint(TraceMove move) {
    window_.App().RunGuarded([&] {
        const bool known = PlacesKnown();
        std::optional<TracePoint> moved;
        try {
            moved = MoveTrace(inputs_, trace_, move, places_);
        } catch (const PassFailure& failure) {
            window_.AnnounceInBand(failure.FailureLine(window_.App().DecimalSeparator()));
            return;
        } catch (const Error& error) {
            // Without a layout or an x scale the pass fails too, and its line
            // says why in the words of the main window.
            window_.AnnounceInBand(window_.FailureText().empty() ? error.what() : window_.FailureText());
            return;
        }
        const bool to_place = move == TraceMove::kPlaceLeft || move == TraceMove::kPlaceRight;
        if (!moved) {
            // The point stays; the band says why, once per key.
            std::string why = "Keine weitere geprüfte Stelle in dieser Richtung.";
            if (inputs_.TableChosen()) {
                why = to_place ? "Geprüfte Stellen gibt es nur für eine Funktion."
                               : "Die Wertetabelle hat keine Wertepaare.";
            } else if (!known) {
                why = "Die Kurvendiskussion rechnet noch; gleich noch einmal versuchen.";
            }
            window_.AnnounceInBand(why);
            return;
        }
        trace_ = moved;
        ShowTrace();
    });
}

void PlotExplorer::ShowTrace(bool quietly) {
    try {
        trace_text_ = kurvolat::TraceText(inputs_, *trace_, places_);
    } catch (const Error& error) {
        trace_text_ = window_.FailureText().empty() ? error.what() : window_.FailureText();
    }
    if (quietly) {
        window_.ShowInBand(trace_text_);
    } else {
        window_.AnnounceInBand(trace_text_);
    }
    // Over the drawing area the pointer keeps the band; the words are announced all the same.
    if (!pointer_text_.empty()) window_.ShowInBand(pointer_text_);
    ShowRing();
}

void PlotExplorer::ShowRing() {
    if (ring_ == nullptr) {
        ring_ = new CurveMarks(&window_.DrawingArea(), [this](double x, double y) {
            std::optional<std::pair<std::int64_t, std::int64_t>> pixel;
            try {
                pixel.emplace(RealToPixelx(inputs_, x), RealToPixely(inputs_, y));
            } catch (const Error&) {
                // A scale that does not map leaves the point without a ring.
            }
            return pixel;
        });
        ring_->SetColour(QColor(200, 0, 0));
        ring_->setAccessibleName(QStringLiteral("Spurpunkt"));
    }
    ring_->SetViewScale(window_.ViewScale());
    const auto value = trace_ ? TraceValue(inputs_, *trace_) : std::nullopt;
    ring_->SetPlaces(value ? std::vector{*value} : std::vector<std::pair<double, double>>());
    ring_->setVisible(value.has_value());
    ring_->raise();
}

void PlotExplorer::HideTrace() {
    trace_.reset();
    trace_text_.clear();
    if (ring_ != nullptr) ring_->hide();
    window_.ShowInBand(pointer_text_);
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
    // The work's listener has kept the point on the new scales; a zoom key
    // says where it stands now.
    if (trace_) ShowTrace();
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
    window_.ShowInBand(pointer_text_.empty() ? trace_text_ : pointer_text_);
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

void PlotExplorer::WindowHidden() {
    before_zoom_.reset();
    pointer_.reset();
    pointer_text_.clear();
    wheel_turned_ = 0;
    HideTrace();
}

bool PlotExplorer::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove: ShowPointer(static_cast<QMouseEvent*>(event)->position()); break;
        case QEvent::Leave:
            pointer_.reset();
            pointer_text_.clear();
            // The trace point's words come back when the pointer leaves.
            window_.ShowInBand(trace_text_);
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
