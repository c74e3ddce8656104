#pragma once

#include <QObject>
#include <QPointF>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/curve_analysis_window.h"

#include "plot/form_plot_inputs.h"
#include "plot/scale_steps.h"
#include "plot/trace_point.h"
#include "work/work.h"

class QEvent;
class QWheelEvent;

namespace kurvolat {

class CurveMarks;
class TForm3;

// The ways to ask the plot window's plot: the pointer's coordinates in the
// band below the drawing area (a click copies them), and zooming by keys
// (Ctrl+Plus, Ctrl+Minus, Ctrl+0) and by the wheel over the drawing area,
// which steps the work's scales and has the plot drawn anew; and the trace
// point, moved along the curve or from marker to marker by the arrow keys,
// Home and End, drawn as a ring over the picture, its coordinates in the
// band and announced to screen readers, naming the places the curve analysis
// certified as it stops at or passes them.
class PlotExplorer : public QObject {
public:
    explicit PlotExplorer(TForm3& window);
    ~PlotExplorer() override;
    PlotExplorer(const PlotExplorer&) = delete;
    PlotExplorer& operator=(const PlotExplorer&) = delete;

    // One zoom step on `axes`, one undo step in the work; a scale that cannot
    // step is reported and nothing changes.
    void ZoomStep(ZoomAxes axes, Zoom zoom);
    // Back to the scales before the first zoom step since the window opened.
    void ResetZoom();
    // A window shown again is a new plot: zoomed from its own scales, with no
    // trace point.
    void WindowHidden();
    // Moves the trace point, or says why it cannot go there.
    void MoveTracePoint(TraceMove move);
    // Whether the analysis of the present function and range has given its
    // places; asking starts it when the function or the range changed.
    bool PlacesKnown();
    // What the trace point says; empty while it is not shown.
    const std::string& TraceText() const noexcept { return trace_text_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddZoomKeys();
    void AddTraceKeys();
    // The trace point's words in the band, announced unless `quietly`, and
    // its ring.
    void ShowTrace(bool quietly = false);
    // The trace point taken away: no ring, the band given back.
    void HideTrace();
    // The ring at the trace point's value, or none.
    void ShowRing();
    // The places of the analysis once it is done; until then none.
    void FollowAnalysis();
    // The band showing the coordinates of `position` in the drawing area.
    void ShowPointer(QPointF position);
    void Wheel(const QWheelEvent& event);
    // The scales written to the work, and the plot drawn anew with them.
    void SetScales(const ScaleTexts& scales);

    TForm3& window_;
    FormPlotInputs inputs_;
    // Where the pointer is over the drawing area; nothing while it is not.
    std::optional<QPointF> pointer_;
    // The coordinates shown for it; empty where its pixel stands for nothing.
    std::string pointer_text_;
    // The scales as they were before zooming began.
    std::optional<ScaleTexts> before_zoom_;
    // What the wheel has turned towards the next step, in eighths of a degree.
    int wheel_turned_ = 0;

    std::optional<TracePoint> trace_;
    std::string trace_text_;
    CurveMarks* ring_ = nullptr;
    // The certified places of the function and range analysed, and the
    // analysis that runs beside the window for them.
    std::optional<CurveAnalysisWindow::Request> analysed_;
    std::vector<TracePlace> places_;
    bool places_known_ = false;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::future<std::vector<TracePlace>> analysis_;
    std::unique_ptr<Work::Listening> listening_;
};

}  // namespace kurvolat
