#pragma once

#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "analysis/curve_analysis.h"
#include "function/expression_grid.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QShowEvent;
class QTimer;

namespace kurvolat {

// "Kurvendiskussion": the analysis of the keypad's function over the range
// the plot draws, run beside the user interface, with its progress, a way
// to cancel it and the list it finds. Whoever changes the function or the
// range calls Recheck, which starts again when they changed. Escape, Ctrl+W
// and "Schließen" close it.
class CurveAnalysisWindow : public QWidget {
public:
    // What to analyse now; nothing while there is no function to analyse.
    struct Request {
        ExpressionGrid grid;
        double from = 0.0;
        double to = 0.0;
        char separator = '.';
        std::string function_line;  // the keypad's display line, which heads the list
        bool table = false;         // the value table is the source: nothing to analyse
        bool operator==(const Request& other) const;
    };
    using RequestSource = std::function<std::optional<Request>()>;
    // The places to mark, and whether to mark them.
    using MarksSink = std::function<void(std::vector<std::pair<double, double>>, bool)>;

    CurveAnalysisWindow(QWidget* parent, RequestSource requests, MarksSink marks);
    ~CurveAnalysisWindow() override;
    CurveAnalysisWindow(const CurveAnalysisWindow&) = delete;
    CurveAnalysisWindow& operator=(const CurveAnalysisWindow&) = delete;
    CurveAnalysisWindow(CurveAnalysisWindow&&) = delete;
    CurveAnalysisWindow& operator=(CurveAnalysisWindow&&) = delete;

    // The list as text, one line each, as Ctrl+C copies it.
    QString ListText() const;
    bool Running() const { return worker_.joinable() && !finished_.load(); }
    QCheckBox* MarkBox() const { return mark_box_; }
    // What the window says above the list.
    QString StatusText() const;
    // Asks for the function and range again; a new one starts a new analysis.
    void Recheck();

protected:
    // Taller or wider than the screen's room, the window takes what there
    // is and stands inside it.
    void showEvent(QShowEvent* event) override;

private:
    // Follows a running analysis with the progress bar until it is done.
    void FollowWorker();
    void Start(const Request& request);
    void Stop();
    void Show(const CurveAnalysis& analysis, char separator);
    void UpdateMarks();

    RequestSource requests_;
    MarksSink marks_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* cancel_button_;
    QCheckBox* mark_box_;
    QListWidget* list_;
    QPushButton* close_button_;
    QTimer* poll_;

    std::optional<Request> current_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
    std::atomic<double> share_{0.0};
    std::mutex result_mutex_;
    std::optional<CurveAnalysis> result_;
    std::string error_;
    std::vector<std::pair<double, double>> places_;
};

}  // namespace kurvolat
