/*
 * Runs the curve analysis on a worker thread and shows, speaks and marks its result. Recheck
 * compares the wanted request with the current one and calls Start when they differ; Start ends
 * the old worker, clears the view and launches a new one. The threads share atomics for
 * cancelling, progress and completion, and a mutex guards the result and error text. The worker
 * touches no widget: a timer drives FollowWorker, which moves the progress bar, joins the finished
 * thread and hands the result to Show. The worker must be joined before a restart and before the
 * window goes.
 */
#include "analysis/curve_analysis_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QListWidgetItem>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <flint.h>

#include "access/announcer.h"
#include "analysis/remembered_analysis.h"
#include "help/command_action.h"
#include "numbers/errors.h"
#include "platform/copy_list_action.h"
#include "screen/window_placement.h"

namespace kurvolat {
namespace {

// Often enough that a new function or scale restarts the analysis at once.
// How often the progress bar follows a running analysis.
constexpr int kProgressMilliseconds = 200;
// How many results are said when the analysis is done: the zeros and the
// y-intercept, as a rule; the list holds the rest.
constexpr std::size_t kSummaryEntries = 3;

}  // namespace

// Any difference here makes Recheck start over. Separator and function line count too, because
// both appear in the finished lines.
bool CurveAnalysisWindow::Request::operator==(const Request& other) const {
    return grid.Tokens == other.grid.Tokens && from == other.from && to == other.to &&
           separator == other.separator && function_line == other.function_line && table == other.table;
}

CurveAnalysisWindow::CurveAnalysisWindow(QWidget* parent, RequestSource requests, MarksSink marks)
    : QWidget(parent, Qt::Window),
      requests_(std::move(requests)),
      marks_(std::move(marks)),
      status_(new QLabel(this)),
      progress_(new QProgressBar(this)),
      cancel_button_(new QPushButton(QStringLiteral("Abbrechen"), this)),
      mark_box_(new QCheckBox(QStringLiteral("Im Diagramm markieren"), this)),
      list_(new QListWidget(this)),
      close_button_(new QPushButton(QStringLiteral("Schließen"), this)),
      poll_(new QTimer(this)) {
    setWindowTitle(QStringLiteral("Kurvendiskussion"));
    resize(520, 560);
    progress_->setRange(0, 100);
    progress_->setAccessibleName(QStringLiteral("Fortschritt der Kurvendiskussion"));
    list_->setAccessibleName(QStringLiteral("Ergebnisse der Kurvendiskussion"));
    // Long lines wrap at the list's width: nothing needs scrolling sideways.
    list_->setWordWrap(true);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setResizeMode(QListView::Adjust);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ReadCurrentItemOnFocus(list_);
    auto* row = new QHBoxLayout;
    row->addWidget(progress_, 1);
    row->addWidget(cancel_button_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addLayout(row);
    layout->addWidget(mark_box_);
    layout->addWidget(list_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close_button_);
    layout->addLayout(bottom);

    AddCopyListAction(this, list_, [this] { return ListText(); });
    AddCloseKeys(*this);
    connect(close_button_, &QPushButton::clicked, this, &QWidget::close);

    // Only raises the flag. The timer keeps running, so FollowWorker still collects what the
    // worker returns and shows it.
    connect(cancel_button_, &QPushButton::clicked, this, [this] { cancel_.store(true); });
    connect(mark_box_, &QCheckBox::toggled, this, [this] { UpdateMarks(); });
    connect(poll_, &QTimer::timeout, this, [this] { FollowWorker(); });
    // Comes last, since Start already uses the widgets and the timer.
    Recheck();
}

void CurveAnalysisWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // The frame is not known before the window manager framed the window;
    // the plot window's is the same kind of frame.
    const QWidget* owner = parentWidget();
    // The frame is the outer size minus the inner one: 536 × 599 around 520 × 560 leaves 16 × 39.
    // It is taken off the screen's area because resize() sets the inner size, while the placement
    // below works with the outer one.
    const QSize frame = owner != nullptr && owner->isVisible() ? owner->frameGeometry().size() - owner->size()
                                                               : frameGeometry().size() - size();
    const QSize room = area.size() - frame;
    if (width() > room.width() || height() > room.height()) resize(size().boundedTo(room));
    const ScreenRect placed = PlaceWithin({x(), y(), width() + frame.width(), height() + frame.height()},
                                          {area.x(), area.y(), area.width(), area.height()});
    if (placed.left != x() || placed.top != y()) move(placed.left, placed.top);
}

// The worker uses members of this window, and destroying a thread that is still joinable ends the
// program, so it is joined first. Then the marks are taken off the plot.
CurveAnalysisWindow::~CurveAnalysisWindow() {
    Stop();
    if (marks_) marks_({}, false);
}

QString CurveAnalysisWindow::ListText() const {
    QStringList lines;
    for (int i = 0; i < list_->count(); ++i) lines << list_->item(i)->text();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString CurveAnalysisWindow::StatusText() const { return status_->text(); }

// Blocks until the worker has noticed the flag and returned. The flag stays set, and without a
// worker the call does no harm, so it can be repeated.
void CurveAnalysisWindow::Stop() {
    cancel_.store(true);
    if (worker_.joinable()) worker_.join();
}

void CurveAnalysisWindow::Start(const Request& request) {
    Stop();
    current_ = request;
    // Lowered only after the join in Stop; earlier, the old worker could miss its cancellation and
    // run on to the end.
    cancel_.store(false);
    finished_.store(false);
    share_.store(0.0);
    {
        const std::lock_guard lock(result_mutex_);
        result_.reset();
        error_.clear();
    }
    list_->clear();
    places_.clear();
    // With the places just emptied, this removes the marks of the previous function while the new
    // one is examined.
    UpdateMarks();
    // Measured values start no worker. FollowWorker then finds no thread to join and stops the
    // timer at its next tick.
    if (request.table) {
        cancel_button_->setEnabled(false);
        status_->setText(QStringLiteral(
            "Die Kurvendiskussion untersucht eine Funktion. Gemessene Werte aus der Wertetabelle hat sie "
            "nicht "
            "zu untersuchen: wählen Sie „Laut Funktionsgleichung“ und geben Sie die Funktion ein."));
        return;
    }
    status_->setText(QStringLiteral("Die Kurve wird untersucht …"));
    cancel_button_->setEnabled(true);
    // The request is captured by value, so the worker never reads `current_`, which belongs to the
    // window's thread.
    worker_ = std::thread([this, request] {
        AnalysisControl control;
        control.cancel = &cancel_;
        // Called from the analysis on the worker thread, hence only an atomic store; FollowWorker
        // carries the value to the bar.
        control.progress = [this](double share) { share_.store(share); };
        std::optional<CurveAnalysis> analysis;
        std::string error;
        try {
            analysis = RememberedAnalysis(request.grid, request.from, request.to, request.separator, control);
        } catch (const Error& failure) {
            // The analysis stays empty on an error, and that is how FollowWorker tells failure
            // from success.
            error = failure.what();
        }
        {
            const std::lock_guard lock(result_mutex_);
            result_ = std::move(analysis);
            error_ = std::move(error);
        }
        // Arb keeps caches (such as π) per thread; they go with the thread.
        flint_cleanup();
        // Set last, once the result is stored and the caches are released, so the join in
        // FollowWorker waits hardly at all.
        finished_.store(true);
    });
}

// Starts only for a request that differs from the current one, so calling it again without a
// change leaves a running analysis or its list alone. When there is no request any more, it stops
// the worker and empties the view once.
void CurveAnalysisWindow::Recheck() {
    const std::optional<Request> request = requests_();
    if (request && (!current_ || !(*request == *current_))) {
        Start(*request);
        poll_->start(kProgressMilliseconds);
        return;
    }
    if (!request && current_) {
        Stop();
        current_.reset();
        list_->clear();
        places_.clear();
        UpdateMarks();
        status_->setText(QStringLiteral("Keine Funktion zu untersuchen."));
    }
}

// Runs on each tick of the timer. A share of 0.379 shows as 37; once the worker is finished, it is
// joined before the result is taken, and the timer stops.
void CurveAnalysisWindow::FollowWorker() {
    if (!worker_.joinable()) {
        poll_->stop();
        return;
    }
    progress_->setValue(static_cast<int>(share_.load() * 100.0));
    if (!finished_.load()) return;
    worker_.join();
    poll_->stop();
    cancel_button_->setEnabled(false);
    progress_->setValue(100);
    std::optional<CurveAnalysis> analysis;
    std::string error;
    {
        const std::lock_guard lock(result_mutex_);
        analysis = std::move(result_);
        error = std::move(error_);
    }
    if (!analysis) {
        status_->setText(QString::fromStdString(error));
        return;
    }
    Show(*analysis, current_ ? current_->separator : '.');
}

// The shown and the spoken lines have equal length, so one index serves both. The list is filled
// without clearing, which relies on Start having emptied it.
void CurveAnalysisWindow::Show(const CurveAnalysis& analysis, char separator) {
    status_->setText(analysis.cancelled ? QStringLiteral("Abgebrochen.") : QStringLiteral("Fertig."));
    const std::vector<std::string> lines =
        AnalysisLines(analysis, separator, current_ ? current_->function_line : std::string());
    const std::vector<std::string> spoken = SpokenAnalysisLines(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(lines[i]), list_);
        item->setData(Qt::AccessibleTextRole, QString::fromStdString(spoken[i]));
    }
    // The list is read from its first line on; the first results are said
    // at once, wherever the user is in the window.
    list_->setCurrentRow(0);
    // A cancelled analysis is not announced as finished; the status line alone tells of it.
    if (!analysis.cancelled) {
        Announce(this, QStringLiteral("Kurvendiskussion fertig. %1")
                           .arg(QString::fromStdString(AnalysisSummary(lines, kSummaryEntries))));
    }
    places_.clear();
    // A zero is marked at the lower bound of its enclosure and exactly on the axis. The other
    // points take their height from `y_value`.
    for (const CurvePoint& zero : analysis.zeros) places_.emplace_back(static_cast<double>(zero.low), 0.0);
    if (analysis.y_intercept) places_.emplace_back(0.0, analysis.y_intercept->y_value);
    for (const auto* points :
         {&analysis.maxima, &analysis.minima, &analysis.inflections, &analysis.corners}) {
        for (const CurvePoint& point : *points)
            places_.emplace_back(static_cast<double>(point.low), point.y_value);
    }
    UpdateMarks();
}

// Passes the places along even when the box is not ticked, with the tick as a separate flag, so
// toggling it needs no new analysis.
void CurveAnalysisWindow::UpdateMarks() {
    if (marks_) marks_(places_, mark_box_->isChecked());
}

}  // namespace kurvolat
