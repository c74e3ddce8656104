#pragma once

#include <string>
#include <string_view>

#include "platform/form.h"
#include "platform/image_box.h"
#include "platform/label.h"
#include "platform/timer.h"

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

    // One redraw pass.
    void Timer1Timer();

    // What the window shows; white where nothing has been drawn.
    ImageBox& DrawingArea() const noexcept { return *drawing_area_; }
    // The one-line report of a failed pass; empty shows nothing.
    void ShowFailure(std::string_view message);
    std::string FailureText() const { return failure_line_->Caption(); }

protected:
    // Stops the timer before the main window comes back.
    void FormClose() override;
    // What was drawn is not kept while the window is hidden.
    void hideEvent(QHideEvent* event) override;

private:
    ImageBox* const drawing_area_;
    Label* const failure_line_;
};

// The program's plot window, from start to end.
extern TForm3* Form3;

}  // namespace kurvolat
