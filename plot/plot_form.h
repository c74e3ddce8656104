#pragma once

#include <memory>

#include <QImage>
#include <QPointer>
#include <QString>

#include <string>
#include <string_view>

#include <cstdint>
#include <optional>

#include "analysis/curve_analysis_window.h"
#include "analysis/curve_marks.h"
#include "help/commands.h"
#include "platform/form.h"
#include "platform/image_box.h"
#include "platform/label.h"
#include "platform/raster_canvas.h"
#include "platform/timer.h"
#include "plot/form_plot_inputs.h"
#include "plot/pass_failure.h"
#include "plot/plot_export.h"
#include "sound/audio_output.h"
#include "sound/plot_sound.h"
#include "work/work.h"

namespace kurvolat {

class PlotExplorer;

// The plot window: the 1014 x 814 drawing area, redrawn on every tick of
// Timer1 while the window is open, and below it one line that reports why
// the last pass failed. The drawing area's context menu and the window's
// shortcuts save (Ctrl+S), copy (Ctrl+C), print (Ctrl+P) and preview the
// print of (Ctrl+Shift+P) the plot, read its values out (Ctrl+L), play it as
// a sound (H, Space stops it) and save that sound (Ctrl+Shift+H);
// Escape and Ctrl+W close the window as its close box does. Over the drawing
// area the band shows the pointer's coordinates, the keys and the wheel
// zoom, and the arrow keys move a trace point along the curve (PlotExplorer).
// Timer1, the one designer name here, is the one-second redraw timer.
class TForm3 : public Form {
public:
    static constexpr int kDrawingWidth = 1014;
    static constexpr int kDrawingHeight = 814;
    // The failure line's band below the drawing area.
    static constexpr int kFailureLineHeight = 18;

    explicit TForm3(Application& application);
    ~TForm3() override;
    TForm3(const TForm3&) = delete;
    TForm3& operator=(const TForm3&) = delete;

    Timer* const Timer1;

    // One redraw pass: the frame, then the table's points or the function's
    // curve, drawn over what is there. A pass that fails keeps what it drew
    // and reports why on the failure line; the next tick tries again. On a
    // screen with a device pixel ratio other than 1 (a high-density screen,
    // or one scaled down to fit) the same pass also goes through the painter
    // canvas at the device's resolution, and the window shows that sharper
    // picture.
    void Timer1Timer();

    // "Bild speichern …": asks for a file and saves the plot there.
    void SaveClick();
    // "Bild kopieren": the plot onto the clipboard.
    void CopyClick();
    // "Drucken …": asks for a printer and prints one pass.
    void PrintClick();
    // "Druckvorschau …": Qt's print preview of the page "Drucken …" prints.
    void PreviewClick();
    // "Werte vorlesen": a window with what the plot shows as a table of
    // values, for a screen reader to walk.
    void ReadValuesClick();

    // "Diagramm anhören": plays the plot's sound; says why where it cannot.
    void ListenClick();
    // Stops the sound, if one plays.
    void StopSoundClick();
    // "Klang speichern …": asks for a file and saves the sound there as WAV.
    void SaveSoundClick();
    // The plot's sound with the present settings, ticking at the zeros the
    // curve analysis certifies. Throws Error with the failure line's text
    // when the plot cannot be drawn.
    PlotSound Sound() const;
    // Writes Sound() as a WAV file to `path`; throws Error naming the file
    // and the reason when that fails, and the file is then as before.
    void SaveSound(const QString& path) const;
    // The output the sound plays on: the system's unless one was given.
    void UseAudioOutput(std::unique_ptr<AudioOutput> output) { audio_output_ = std::move(output); }

    // Saves the plot to `path` in the format its suffix names: PNG is the
    // picture shown now, SVG and PDF one pass with the present settings.
    // Throws Error naming the file and the reason when that fails.
    void SavePicture(const QString& path) const;
    // The plot as files, clipboard data and print with the present settings.
    PlotExport Export() const;
    // The 1014 x 814 picture of the passes so far at a device pixel ratio
    // of 1: what a saved PNG holds.
    const QImage& Picture() const noexcept { return canvas_.Image(); }

    // Between values and pixels, with the layout and scales of the main
    // window as they are at the call.
    std::int64_t RealToPixelx(double x) const;
    std::int64_t RealToPixely(double y) const;
    double PixelToRealx(std::int64_t column) const;

    // "Kurvendiskussion …": opens the analysis of the keypad's function over
    // the curve's range, or brings its window to the front.
    void CurveAnalysisClick();
    CurveAnalysisWindow* CurveAnalysis() const noexcept { return curve_analysis_; }

    // The factor the window shows the drawing area and the failure line at:
    // 1, or less on a screen whose available area is too small for the
    // whole window. The picture is then drawn at that scale as on a
    // high-density screen; the raster and every picture made from it keep
    // their 1014 x 814 pixels.
    double ViewScale() const noexcept { return view_scale_; }

    // What the window shows; white where nothing has been drawn.
    ImageBox& DrawingArea() const noexcept { return *drawing_area_; }
    // The one-line report of a failed pass; empty shows nothing. A text with
    // line breaks or wider than the window is shown on one line, shortened
    // with "…"; the whole of it is the line's tooltip.
    void ShowFailure(std::string_view message);
    const std::string& FailureText() const noexcept { return failure_text_; }
    // What the failure line shows of FailureText.
    const std::string& ShownFailureText() const noexcept { return failure_line_->Caption(); }
    // Text that stands in the band in place of the failure line, such as the
    // pointer's coordinates; empty gives the band back to the failure line.
    void ShowInBand(std::string_view text);
    // The same, and the text announced to screen readers as the band's name.
    void AnnounceInBand(std::string_view text);
    // Erases the picture as for a new plot and draws a pass at once.
    void DrawAnew();

protected:
    // Stops the timer before the main window comes back, with the setting
    // that made the last pass fail ready for correction.
    void FormClose() override;
    // What was drawn is not kept while the window is hidden.
    void hideEvent(QHideEvent* event) override;
    // Describes the new plot before the focus comes.
    void showEvent(QShowEvent* event) override;
    // Scales the window down where its client area needs more than `room`.
    void FitInto(QSize room) override;

private:
    void AddMenuEntry(Command command, void (TForm3::*method)());
    // The keypad's display line and the layout list's text, as they are now.
    std::string DisplayLine() const;
    std::string LayoutName() const;
    // The picture's accessible description after a pass: what it shows now.
    void DescribePictureAgain();
    // Asks with `ask` for a file in the folder the pictures were last saved
    // to, which then becomes the one saved to; empty when the user cancels.
    QString AskInPictureFolder(QString (*ask)(QWidget*, const QString&));
    void DescribePicture(std::string_view failure);
    // Sizes and places the drawing area, the marks and the failure line for
    // the view scale.
    void LayOutAtViewScale();
    // The band's accessible name set to `name`, announced as a change.
    void AnnounceBand(const QString& name);
    // The failure line showing as much of FailureText as fits.
    void ShowFailureLine();

    RasterCanvas canvas_;
    // The passes at the device's resolution and the view scale, where either
    // is not 1.
    QImage sharp_picture_;
    // Where the save dialog opens; the last folder saved to in this session.
    QString picture_folder_;
    FormPlotInputs inputs_;
    ImageBox* const drawing_area_;
    Label* const failure_line_;
    std::string failure_text_;
    // Where the last pass stopped; empty after a pass that succeeded.
    std::optional<PassPlace> failed_at_;
    double view_scale_ = 1;
    // The analysis window while it is open, and its marks over the picture.
    QPointer<CurveAnalysisWindow> curve_analysis_;
    CurveMarks* curve_marks_ = nullptr;
    std::unique_ptr<Work::Listening> listening_;
    // Loaded at the first sound, so that a program that plays none never
    // asks for an audio device.
    std::unique_ptr<AudioOutput> audio_output_;
    PlotExplorer* explorer_ = nullptr;
    // What ShowInBand put in the band's place.
    std::string band_text_;
};

// The program's plot window, from start to end.
extern TForm3* Form3;

}  // namespace kurvolat
