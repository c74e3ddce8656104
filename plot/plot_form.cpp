#include "plot/plot_form.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QColor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHideEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

#include "access/announcer.h"
#include "access/control_names.h"
#include "access/plot_reading.h"
#include "access/values_dialog.h"
#include "files/preferences.h"
#include "files/whole_file.h"
#include "function/keypad_form.h"
#include "help/command_action.h"
#include "mainwindow/main_form.h"
#include "numbers/errors.h"
#include "platform/application.h"
#include "platform/painter_canvas.h"
#include "platform/qt_string.h"
#include "platform/tee_canvas.h"
#include "platform/window_font.h"
#include "plot/frame.h"
#include "plot/graph.h"
#include "plot/mapping.h"
#include "plot/pass_recording.h"
#include "plot/picture_dialog.h"
#include "plot/plot_explorer.h"
#include "regression/fit_curve.h"
#include "regression/fit_window.h"
#include "screen/view_scale.h"
#include "sound/wav_file.h"

namespace kurvolat {

TForm3* Form3 = nullptr;

namespace {

// The window font with smooth glyphs, for text at a high device resolution.
QFont SharpFont() {
    QFont font = RasterCanvas::PlotFont();
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

}  // namespace

TForm3::TForm3(Application& application)
    : Form(application),
      Timer1(new Timer(this)),
      canvas_(RasterCanvas::PlotFont()),
      inputs_(application),
      drawing_area_(new ImageBox(this, 0, 0, kDrawingWidth, kDrawingHeight, Qt::white)),
      failure_line_(new Label(this, PlotExport::kFailureLeft, PlotExport::kFailureTop, "")) {
    SetCaption("Diagramm");
    SetPosition(180, 32);
    SetClientSize(kDrawingWidth, kDrawingHeight + kFailureLineHeight);
    SetColor(Qt::white);
    Timer1->SetOnTimer(Handler(&TForm3::Timer1Timer));
    drawing_area_->setContextMenuPolicy(Qt::ActionsContextMenu);
    AddMenuEntry(Command::kSavePicture, &TForm3::SaveClick);
    AddMenuEntry(Command::kCopyPicture, &TForm3::CopyClick);
    AddMenuEntry(Command::kPrint, &TForm3::PrintClick);
    AddMenuEntry(Command::kPrintPreview, &TForm3::PreviewClick);
    AddMenuEntry(Command::kReadValues, &TForm3::ReadValuesClick);
    AddMenuEntry(Command::kCurveAnalysis, &TForm3::CurveAnalysisClick);
    drawing_area_->addAction(NewFitWindowAction(this, App()));
    AddMenuEntry(Command::kListen, &TForm3::ListenClick);
    AddMenuEntry(Command::kStopSound, &TForm3::StopSoundClick);
    AddMenuEntry(Command::kSaveSound, &TForm3::SaveSoundClick);
    NameControls(*this);
    // The main window is hidden meanwhile: these keys are the way back.
    AddCloseKeys(*this, Command::kClosePlot);
    explorer_ = new PlotExplorer(*this);
    // The analysis starts again when the function or the range changed.
    listening_ = std::make_unique<Work::Listening>(App().TheWork(), [this](Work::Change change) {
        if (change == Work::Change::Edit && curve_analysis_ != nullptr) curve_analysis_->Recheck();
    });
}

TForm3::~TForm3() {
    // The explorer goes first, while the band it writes to still stands.
    delete explorer_;
}

void TForm3::AddMenuEntry(Command command, void (TForm3::*method)()) {
    QAction* action = NewCommandAction(command, drawing_area_);
    connect(action, &QAction::triggered, this, [handler = Handler(method)] { handler(); });
    drawing_area_->addAction(action);
}

void TForm3::Timer1Timer() {
    failed_at_.reset();
    const qreal device_ratio = devicePixelRatioF();
    // Raster pixels per device pixel: the screen's density times the view scale.
    const qreal ratio = device_ratio * view_scale_;
    // Away from a ratio of 1 the raster would be scaled by the window, blurred
    // or with lines dropped; the painter canvas draws at the device's pixels.
    const bool sharp = ratio != 1 || device_ratio != 1;
    if (sharp) {
        const QSize size(static_cast<int>(std::ceil(kDrawingWidth * ratio)),
                         static_cast<int>(std::ceil(kDrawingHeight * ratio)));
        if (sharp_picture_.size() != size || sharp_picture_.devicePixelRatio() != device_ratio) {
            sharp_picture_ = QImage(size, QImage::Format_RGB32);
            sharp_picture_.fill(Qt::white);
            sharp_picture_.setDevicePixelRatio(device_ratio);
        }
    }
    try {
        if (sharp) {
            QPainter painter(&sharp_picture_);
            // QPainter scales by an image's device pixel ratio only above 1.
            const qreal scale = ratio / std::max<qreal>(device_ratio, 1);
            if (scale != 1) painter.scale(scale, scale);
            painter.setRenderHint(QPainter::TextAntialiasing);
            PainterCanvas sharp_canvas(painter, SharpFont());
            TeeCanvas both(canvas_, sharp_canvas);
            RedrawPass(both, inputs_);
        } else {
            RedrawPass(canvas_, inputs_);
        }
        ShowFailure("");
        // Without a failure the band names the fitted curve, if one is chosen.
        const QString band = ToQString(FitBandText(inputs_));
        if (failure_line_->toolTip() != band) {
            if (band_text_.empty()) failure_line_->SetCaption(ToStdString(band));
            failure_line_->setToolTip(band);
        }
    } catch (const PassFailure& failure) {
        // Once a second a modal box would be unbearable; the line says it.
        failed_at_ = failure.Place();
        ShowFailure(failure.FailureLine(App().DecimalSeparator()));
    } catch (const Error& error) {
        ShowFailure(error.what());
    }
    drawing_area_->SetImage(sharp ? sharp_picture_ : canvas_.Image());
    DescribePictureAgain();
}

std::string TForm3::DisplayLine() const { return App().TheWork().Now().function.DisplayLine(); }

std::string TForm3::LayoutName() const { return App().TheWork().Now().layout_text; }

void TForm3::showEvent(QShowEvent* event) {
    // The first pass comes a second after the window opened, but a screen
    // reader reads the picture as soon as it gets the focus: the description
    // is the new plot's from the start, failure and all, from a pass that
    // draws nothing.
    std::string failure;
    try {
        PassRecording unseen(RasterCanvas::PlotFont());
        RedrawPass(unseen, inputs_);
    } catch (const PassFailure& failed) {
        failure = failed.FailureLine(App().DecimalSeparator());
    } catch (const Error& error) {
        failure = error.what();
    }
    DescribePicture(failure);
    Form::showEvent(event);
}

void TForm3::DescribePictureAgain() { DescribePicture(failure_text_); }

void TForm3::DescribePicture(std::string_view failure) {
    const QString description =
        ToQString(kurvolat::DescribePicture(inputs_, DisplayLine(), LayoutName(), failure));
    // Only a change is worth an event for the screen reader.
    if (description != drawing_area_->accessibleDescription())
        drawing_area_->setAccessibleDescription(description);
}

void TForm3::ReadValuesClick() {
    ValuesDialog dialog(this, ReadValues(inputs_, failure_text_));
    dialog.exec();
}

PlotExport TForm3::Export() const { return {inputs_, DescribePlot(inputs_, DisplayLine(), LayoutName())}; }

void TForm3::SavePicture(const QString& path) const { Export().Save(path, canvas_.Image()); }

QString TForm3::AskInPictureFolder(QString (*ask)(QWidget*, const QString&)) {
    if (picture_folder_.isEmpty()) picture_folder_ = Preferences::PictureFolder(DefaultPictureFolder());
    QString path = ask(this, picture_folder_);
    if (path.isEmpty()) return path;
    picture_folder_ = QFileInfo(path).absolutePath();
    App().Notify(Preferences::SetPictureFolder(picture_folder_));
    return path;
}

void TForm3::SaveClick() {
    const QString path = AskInPictureFolder(AskPicturePath);
    if (path.isEmpty()) return;
    SavePicture(path);
    Announce(this, QStringLiteral("Bild gespeichert: %1").arg(QFileInfo(path).fileName()));
}

PlotSound TForm3::Sound() const {
    try {
        return SoundOfPlot(inputs_, CertifiedZeros(inputs_, App().TheWork().Now().function.Grid()));
    } catch (const PassFailure& failure) {
        throw Error(failure.FailureLine(App().DecimalSeparator()));
    }
}

void TForm3::ListenClick() {
    if (audio_output_ == nullptr) audio_output_ = SystemAudioOutput();
    PlayOn(*audio_output_, Sound());
}

void TForm3::StopSoundClick() {
    if (audio_output_ != nullptr) audio_output_->Stop();
}

void TForm3::SaveSoundClick() {
    const QString path = AskInPictureFolder(AskSoundPath);
    if (!path.isEmpty()) SaveSound(path);
}

void TForm3::SaveSound(const QString& path) const {
    WriteWholeFile(path, WavFile(Sound()), "Der Klang konnte nicht gespeichert werden.");
}

void TForm3::CopyClick() {
    QGuiApplication::clipboard()->setMimeData(Export().ClipboardData(canvas_.Image()));
}

namespace {

// The page the plot is printed on until the user picks another.
void SetUpPage(QPrinter& printer) { printer.setPageOrientation(QPageLayout::Landscape); }

}  // namespace

void TForm3::PrintClick() {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPage(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    if (dialog.exec() != QDialog::Accepted) return;
    Export().Print(printer);
}

void TForm3::PreviewClick() {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPage(printer);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Druckvorschau"));
    // The preview asks again for every change of page set-up; the dialog's
    // own loop runs this, so a failure is reported here and goes no further.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* page) { App().RunGuarded([this, page] { Export().Print(*page); }); });
    dialog.exec();
}

std::int64_t TForm3::RealToPixelx(double x) const { return kurvolat::RealToPixelx(inputs_, x); }
std::int64_t TForm3::RealToPixely(double y) const { return kurvolat::RealToPixely(inputs_, y); }
double TForm3::PixelToRealx(std::int64_t column) const { return kurvolat::PixelToRealx(inputs_, column); }

void TForm3::ShowFailure(std::string_view message) {
    if (message == failure_text_) return;
    failure_text_ = message;
    ShowFailureLine();
    failure_line_->setToolTip(ToQString(message));
    // The line may show only the start of a long text; a screen reader gets all of it.
    AnnounceBand(ToQString(message));
}

void TForm3::AnnounceBand(const QString& name) {
    failure_line_->setAccessibleName(name);
    // A screen reader announces the new words; the line holds no focus.
    QAccessibleEvent changed(failure_line_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void TForm3::AnnounceInBand(std::string_view text) {
    ShowInBand(text);
    AnnounceBand(ToQString(text));
}

void TForm3::ShowFailureLine() {
    if (!band_text_.empty()) {
        failure_line_->SetCaption(band_text_);
        return;
    }
    QString line = ToQString(failure_text_);
    // A pasted block in one box brings its line breaks and tabs along.
    static const QRegularExpression kBreaks(QStringLiteral("\\r\\n|[\\r\\n\\t]"));
    line.replace(kBreaks, QStringLiteral(" "));
    const int room = width() - 2 * failure_line_->x();
    line = QFontMetrics(failure_line_->font()).elidedText(line, Qt::ElideRight, room);
    failure_line_->SetCaption(ToStdString(line));
}

void TForm3::ShowInBand(std::string_view text) {
    if (text == band_text_) return;
    band_text_ = text;
    // Given back, the band's name is the failure's again, without a new announcement.
    if (band_text_.empty()) failure_line_->setAccessibleName(ToQString(failure_text_));
    // Without a failure the band shows what its tooltip holds: the fitted
    // curve's name, or nothing.
    if (band_text_.empty() && failure_text_.empty()) {
        failure_line_->SetCaption(ToStdString(failure_line_->toolTip()));
    } else {
        ShowFailureLine();
    }
}

void TForm3::DrawAnew() {
    drawing_area_->Clear();
    canvas_.Clear();
    sharp_picture_ = QImage();
    Timer1Timer();
}

void TForm3::FitInto(QSize room) {
    const double scale =
        FitScale(kDrawingWidth, kDrawingHeight + kFailureLineHeight, room.width(), room.height());
    if (scale == view_scale_) return;
    view_scale_ = scale;
    LayOutAtViewScale();
}

void TForm3::LayOutAtViewScale() {
    const double scale = view_scale_;
    const int width = ScaledLength(kDrawingWidth, scale);
    SetClientSize(width, ScaledLength(kDrawingHeight + kFailureLineHeight, scale));
    drawing_area_->setGeometry(0, 0, width, ScaledLength(kDrawingHeight, scale));
    if (curve_marks_ != nullptr) curve_marks_->SetViewScale(scale);
    // A picture drawn at another scale would stand wrongly in the area; it is
    // drawn again at the next tick, as after the window was uncovered.
    drawing_area_->Clear();
    sharp_picture_ = QImage();
    QFont font = this->font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(kWindowFontPixelSize * scale))));
    failure_line_->setFont(font);
    failure_line_->move(ScaledLength(PlotExport::kFailureLeft, scale),
                        ScaledLength(PlotExport::kFailureTop, scale));
    ShowFailureLine();
}

void TForm3::CurveAnalysisClick() {
    if (curve_analysis_ == nullptr) {
        if (curve_marks_ == nullptr) {
            curve_marks_ = new CurveMarks(drawing_area_, [this](double x, double y) {
                std::optional<std::pair<std::int64_t, std::int64_t>> pixel;
                try {
                    pixel.emplace(RealToPixelx(x), RealToPixely(y));
                } catch (const Error&) {
                    // A scale that does not map leaves the place unmarked.
                }
                return pixel;
            });
            curve_marks_->SetViewScale(view_scale_);
            curve_marks_->hide();
        }
        const auto requests = [this]() -> std::optional<CurveAnalysisWindow::Request> {
            if (inputs_.TableChosen()) {
                return CurveAnalysisWindow::Request{{}, 0.0, 0.0, App().DecimalSeparator(), {}, true};
            }
            try {
                const auto [from, to] = CurveRange(inputs_);
                const KeypadEntry& function = App().TheWork().Now().function;
                return CurveAnalysisWindow::Request{
                    function.Grid(), from, to, App().DecimalSeparator(), function.DisplayLine(), false};
            } catch (const Error&) {
                return std::nullopt;
            }
        };
        const auto marks = [marks = QPointer<CurveMarks>(curve_marks_)](
                               std::vector<std::pair<double, double>> places, bool shown) {
            if (marks == nullptr) return;
            marks->SetPlaces(std::move(places));
            marks->setVisible(shown);
        };
        curve_analysis_ = new CurveAnalysisWindow(this, requests, marks);
        curve_analysis_->setAttribute(Qt::WA_DeleteOnClose);
    }
    curve_analysis_->show();
    curve_analysis_->raise();
    curve_analysis_->activateWindow();
}

void TForm3::FormClose() {
    Timer1->SetEnabled(false);
    if (Form1 == nullptr) return;
    Form1->Show();
    if (failed_at_) Form1->SelectSettingOf(*failed_at_);
}

void TForm3::hideEvent(QHideEvent* event) {
    StopSoundClick();
    drawing_area_->Clear();
    canvas_.Clear();
    sharp_picture_ = QImage();
    ShowFailure("");
    failed_at_.reset();
    explorer_->WindowHidden();
    Form::hideEvent(event);
}

}  // namespace kurvolat
