#include "plot/plot_form.h"

#include <QColor>
#include <QHideEvent>

#include "mainwindow/main_form.h"
#include "numbers/errors.h"
#include "platform/application.h"
#include "plot/frame.h"
#include "plot/graph.h"
#include "plot/mapping.h"

namespace kurvolat {

TForm3* Form3 = nullptr;

namespace {
constexpr int kFailureLineLeft = 4;
constexpr int kFailureLineGap = 2;
}  // namespace

TForm3::TForm3(Application& application)
    : Form(application),
      Timer1(new Timer(this)),
      canvas_(RasterCanvas::WindowFont()),
      inputs_(application),
      drawing_area_(new ImageBox(this, 0, 0, kDrawingWidth, kDrawingHeight, Qt::white)),
      failure_line_(new Label(this, kFailureLineLeft, kDrawingHeight + kFailureLineGap, "")) {
    SetCaption("Diagramm");
    SetPosition(180, 32);
    SetClientSize(kDrawingWidth, kDrawingHeight + kFailureLineHeight);
    SetColor(Qt::white);
    Timer1->SetOnTimer(Handler(&TForm3::Timer1Timer));
}

void TForm3::Timer1Timer() {
    failed_at_.reset();
    try {
        RedrawPass(canvas_, inputs_);
        ShowFailure("");
    } catch (const PassFailure& failure) {
        // Once a second a modal box would be unbearable; the line says it.
        failed_at_ = failure.Place();
        ShowFailure(failure.FailureLine(App().DecimalSeparator()));
    } catch (const Error& error) {
        ShowFailure(error.what());
    }
    drawing_area_->SetImage(canvas_.Image());
}

std::int64_t TForm3::RealToPixelx(double x) const { return kurvolat::RealToPixelx(inputs_, x); }
std::int64_t TForm3::RealToPixely(double y) const { return kurvolat::RealToPixely(inputs_, y); }
double TForm3::PixelToRealx(std::int64_t column) const { return kurvolat::PixelToRealx(inputs_, column); }

void TForm3::pfeilh(std::int64_t X, std::int64_t Y) { kurvolat::pfeilh(canvas_, X, Y); }
void TForm3::pfeilv(std::int64_t X, std::int64_t Y) { kurvolat::pfeilv(canvas_, X, Y); }
void TForm3::Punkt(double x, double y) { kurvolat::Punkt(canvas_, inputs_, x, y); }

void TForm3::ShowFailure(std::string_view message) { failure_line_->SetCaption(message); }

void TForm3::FormClose() {
    Timer1->SetEnabled(false);
    if (Form1 == nullptr) return;
    Form1->Show();
    if (failed_at_) Form1->SelectSettingOf(*failed_at_);
}

void TForm3::hideEvent(QHideEvent* event) {
    drawing_area_->Clear();
    canvas_.Clear();
    ShowFailure("");
    failed_at_.reset();
    Form::hideEvent(event);
}

}  // namespace kurvolat
