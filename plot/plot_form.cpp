#include "plot/plot_form.h"

#include <QColor>
#include <QHideEvent>

#include "mainwindow/main_form.h"

namespace kurvolat {

TForm3* Form3 = nullptr;

namespace {
constexpr int kFailureLineLeft = 4;
constexpr int kFailureLineGap = 2;
}  // namespace

TForm3::TForm3(Application& application)
    : Form(application),
      Timer1(new Timer(this)),
      drawing_area_(new ImageBox(this, 0, 0, kDrawingWidth, kDrawingHeight, Qt::white)),
      failure_line_(new Label(this, kFailureLineLeft, kDrawingHeight + kFailureLineGap, "")) {
    SetCaption("Diagramm");
    SetPosition(180, 32);
    SetClientSize(kDrawingWidth, kDrawingHeight + kFailureLineHeight);
    SetColor(Qt::white);
    Timer1->SetOnTimer(Handler(&TForm3::Timer1Timer));
}

void TForm3::Timer1Timer() {}

void TForm3::ShowFailure(std::string_view message) { failure_line_->SetCaption(message); }

void TForm3::FormClose() {
    Timer1->SetEnabled(false);
    if (Form1 != nullptr) Form1->Show();
}

void TForm3::hideEvent(QHideEvent* event) {
    drawing_area_->Clear();
    ShowFailure("");
    Form::hideEvent(event);
}

}  // namespace kurvolat
