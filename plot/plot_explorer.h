#pragma once

#include <QObject>
#include <QPointF>

#include <optional>
#include <string>

#include "plot/form_plot_inputs.h"
#include "plot/scale_steps.h"

class QEvent;
class QWheelEvent;

namespace kurvolat {

class TForm3;

// The ways to ask the plot window's plot: the pointer's coordinates in the
// band below the drawing area (a click copies them), and zooming by keys
// (Ctrl+Plus, Ctrl+Minus, Ctrl+0) and by the wheel over the drawing area,
// which steps the work's scales and has the plot drawn anew.
class PlotExplorer : public QObject {
public:
    explicit PlotExplorer(TForm3& window);

    // One zoom step on `axes`, one undo step in the work; a scale that cannot
    // step is reported and nothing changes.
    void ZoomStep(ZoomAxes axes, Zoom zoom);
    // Back to the scales before the first zoom step since the window opened.
    void ResetZoom();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddZoomKeys();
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
};

}  // namespace kurvolat
