#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "regression/least_squares.h"

class QAction;
class QLabel;
class QListWidget;
class QPushButton;

namespace kurvolat {

class Application;

// "Ausgleichskurve": every model fitted to the value table's filled pairs,
// fitted again whenever the table changes. The model chosen in the list is
// kept in the work and drawn over the points; "Als Funktion übernehmen"
// enters its equation on the keypad.
class FitWindow : public QWidget {
public:
    // `hand_over` enters a function text on the keypad.
    FitWindow(QWidget* parent, Application& application, std::function<void(const std::string&)> hand_over);
    ~FitWindow() override;
    FitWindow(const FitWindow&) = delete;
    FitWindow& operator=(const FitWindow&) = delete;
    FitWindow(FitWindow&&) = delete;
    FitWindow& operator=(FitWindow&&) = delete;

    // The list as Ctrl+C copies it.
    QString ListText() const;
    QListWidget* List() const { return list_; }
    QPushButton* HandOverButton() const { return hand_over_button_; }
    QPushButton* NoCurveButton() const { return no_curve_button_; }

private:
    // Fits anew when the pairs or the chosen model changed.
    void Refresh();
    void Choose();
    void HandOver();
    const Fit* Selected() const;

    Application& application_;
    std::function<void(const std::string&)> hand_over_;
    QLabel* status_;
    QListWidget* list_;
    QPushButton* hand_over_button_;
    QPushButton* no_curve_button_;
    std::vector<Fit> fits_;
    std::string error_;
    // What the list was fitted to.
    std::array<std::string, 13> x_;
    std::array<std::string, 13> fx_;
    std::string model_;
    char separator_ = '\0';
    bool filled_ = false;
    bool refreshing_ = false;
    int listener_ = -1;
};

// The entries the windows add to their menus: "Ausgleichskurve …" (Ctrl+R),
// opening the one FitWindow, and "Einteilung passend" (Ctrl+E), which sets
// the layout and the scales in the main window as if typed there.
QAction* NewFitWindowAction(QWidget* parent, Application& application);
QAction* NewScaleFitAction(QWidget* parent, Application& application);

}  // namespace kurvolat
