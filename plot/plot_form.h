#pragma once

#include <string>
#include <string_view>

#include <cstdint>
#include <optional>

#include "platform/form.h"
#include "platform/image_box.h"
#include "platform/label.h"
#include "platform/raster_canvas.h"
#include "platform/timer.h"
#include "plot/form_plot_inputs.h"
#include "plot/pass_failure.h"

namespace kurvolat {

// The plot window: the 1014 x 814 drawing area, redrawn on every tick of
// Timer1 while the window is open, and below it one line that reports why
// the last pass failed.
class TForm3 : public Form {
public:
    static constexpr int kDrawingWidth = 1014;
    static constexpr int kDrawingHeight = 814;
    // The failure line's band below the drawing area.
    static constexpr int kFailureLineHeight = 18;

    explicit TForm3(Application& application);

    Timer* const Timer1;

    // One redraw pass: the frame, then the table's points or the function's
    // curve, drawn over what is there. A pass that fails keeps what it drew
    // and reports why on the failure line; the next tick tries again.
    void Timer1Timer();

    // Between values and pixels, with the layout and scales of the main
    // window as they are at the call.
    std::int64_t RealToPixelx(double x) const;
    std::int64_t RealToPixely(double y) const;
    double PixelToRealx(std::int64_t column) const;

    // The arrowheads of the vertical and the horizontal axis.
    void pfeilh(std::int64_t X, std::int64_t Y);
    void pfeilv(std::int64_t X, std::int64_t Y);
    // The X-shaped marker of the value pair (x, y).
    void Punkt(double x, double y);

    // What the window shows; white where nothing has been drawn.
    ImageBox& DrawingArea() const noexcept { return *drawing_area_; }
    // The one-line report of a failed pass; empty shows nothing.
    void ShowFailure(std::string_view message);
    std::string FailureText() const { return failure_line_->Caption(); }

protected:
    // Stops the timer before the main window comes back, with the setting
    // that made the last pass fail ready for correction.
    void FormClose() override;
    // What was drawn is not kept while the window is hidden.
    void hideEvent(QHideEvent* event) override;

private:
    RasterCanvas canvas_;
    FormPlotInputs inputs_;
    ImageBox* const drawing_area_;
    Label* const failure_line_;
    // Where the last pass stopped; empty after a pass that succeeded.
    std::optional<PassPlace> failed_at_;
};

// The program's plot window, from start to end.
extern TForm3* Form3;

}  // namespace kurvolat
