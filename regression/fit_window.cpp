/*
 * Lists the fit of every model and keeps the user's pick in the work's document. Control runs in a
 * circle: a new selection calls Choose, which edits fit_model, the work tells its listener, and
 * Refresh brings list and buttons in line with the document. An undo therefore reaches the window
 * the same way. While Refresh sets the selection itself, refreshing_ keeps Choose from writing
 * back. The two action makers at the end connect the window and the scale fitting to menu
 * commands.
 */
#include "regression/fit_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "function/keypad_form.h"
#include "help/command_action.h"
#include "mainwindow/main_form.h"
#include "platform/application.h"
#include "platform/copy_list_action.h"
#include "platform/form.h"
#include "platform/qt_string.h"
#include "plot/form_plot_inputs.h"
#include "regression/scale_fit.h"
#include "work/work.h"

namespace kurvolat {
namespace {

QString ItemText(const Fit& fit) {
    std::string text = fit.name + ":  ";
    if (fit.Fitted()) {
        text += fit.equation + "    R² = " + fit.r_squared;
        if (!fit.no_hand_over.empty()) text += "    (" + fit.no_hand_over + ")";
    } else {
        text += fit.form + "  –  " + fit.refusal;
    }
    return ToQString(text);
}

QString Notes() {
    return ToQString(std::string("Koeffizienten und R² auf 15 Stellen gerundet; die Polynome, die "
                                 "Ursprungsgerade und y = a / x exakt aus den Dezimalzahlen der Tabelle "
                                 "berechnet.\n") +
                     std::string(kRSquaredWithConstant) + "\n" + std::string(kRSquaredWithoutConstant) +
                     "\n" + std::string(kLogarithmicNote));
}

}  // namespace

FitWindow::FitWindow(QWidget* parent, Application& application,
                     std::function<void(const std::string&)> hand_over)
    : QWidget(parent, Qt::Window),
      application_(application),
      hand_over_(std::move(hand_over)),
      status_(new QLabel(this)),
      list_(new QListWidget(this)),
      hand_over_button_(new QPushButton(QStringLiteral("Als Funktion übernehmen"), this)),
      no_curve_button_(new QPushButton(QStringLiteral("Keine Ausgleichskurve"), this)) {
    setWindowTitle(QStringLiteral("Ausgleichskurve"));
    resize(760, 420);
    list_->setAccessibleName(QStringLiteral("Modelle der Ausgleichskurve"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* notes = new QLabel(Notes(), this);
    notes->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hand_over_button_);
    buttons->addWidget(no_curve_button_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    layout->addWidget(notes);

    AddCopyListAction(this, list_, [this] { return ListText(); });
    AddCloseKeys(*this);

    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { Choose(); });
    connect(hand_over_button_, &QPushButton::clicked, this, [this] { HandOver(); });
    connect(no_curve_button_, &QPushButton::clicked, this, [this] {
        application_.RunGuarded(
            [this] { application_.TheWork().Edit([](Document& d) { d.fit_model.clear(); }); });
    });
    listener_ = application_.TheWork().Listen([this](Work::Change) { Refresh(); });
    // The listener reports only later changes, so the first filling is asked for here.
    Refresh();
    // The models are chosen by keyboard too.
    list_->setFocus();
}

// The listener captured this window; left registered, it would be called on a destroyed object.
FitWindow::~FitWindow() { application_.TheWork().Unlisten(listener_); }

QString FitWindow::ListText() const {
    if (!error_.empty()) return ToQString(error_ + "\n");
    return ToQString(FitListText(fits_));
}

// The list has one row per entry of fits_, in the same order, so the row serves as the index. The
// pointer leads into fits_ and is void once Refresh fits anew.
const Fit* FitWindow::Selected() const {
    const QList<QListWidgetItem*> items = list_->selectedItems();
    if (items.isEmpty()) return nullptr;
    const int row = list_->row(items.front());
    return row >= 0 && row < static_cast<int>(fits_.size()) ? &fits_[static_cast<std::size_t>(row)] : nullptr;
}

void FitWindow::Refresh() {
    const Document& now = application_.TheWork().Now();
    const char separator = application_.DecimalSeparator();
    // The separator counts as well, because it decides how an entry is read. Without filled_ an
    // empty table would equal the window's own fresh, empty arrays at the first call, and the list
    // would never be filled or report the missing pairs.
    const bool same_pairs = filled_ && now.x == x_ && now.fx == fx_ && separator == separator_;
    if (same_pairs && now.fit_model == model_) return;
    // Must come before the list is touched: clearing it or setting a selection can signal a
    // changed selection, and Choose would then overwrite the document's choice with a half-built
    // one.
    refreshing_ = true;
    model_ = now.fit_model;
    if (!same_pairs) {
        filled_ = true;
        x_ = now.x;
        fx_ = now.fx;
        separator_ = separator;
        std::vector<TableLine> columns;
        columns.reserve(x_.size());
        for (std::size_t i = 0; i < x_.size(); ++i) columns.push_back({x_[i], fx_[i]});
        list_->clear();
        fits_.clear();
        error_.clear();
        try {
            // If this throws, fits_ stays empty from the clear above, so the list shows no rows
            // and the status line carries the message.
            fits_ = FitAllModels(columns, separator);
            status_->setText(
                QStringLiteral("Die Modelle für die ausgefüllten Wertepaare der Tabelle; das "
                               "gewählte wird über den Punkten gezeichnet."));
        } catch (const Error& error) {
            error_ = error.what();
            status_->setText(ToQString(error_));
        }
        for (const Fit& fit : fits_) {
            auto* item = new QListWidgetItem(ItemText(fit), list_);
            // Without the selectable flag a refused model can be read but not picked.
            if (!fit.Fitted()) item->setFlags(Qt::ItemIsEnabled);
        }
    }
    // Only the choice changed (here or by undo): the list stays, and so does
    // the place the keyboard is at.
    for (std::size_t row = 0; row < fits_.size(); ++row) {
        // A chosen model that no longer suits the pairs loses its selection but keeps its key in
        // the document; it is selected again as soon as a changed table lets it fit.
        const bool chosen = fits_[row].Fitted() && FitModelKey(fits_[row].model) == model_;
        QListWidgetItem* item = list_->item(static_cast<int>(row));
        item->setSelected(chosen);
        // NoUpdate moves only the keyboard's place; the selection has been set just above.
        if (chosen) list_->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    }
    const Fit* selected = Selected();
    hand_over_button_->setEnabled(selected != nullptr && !selected->function_text.empty());
    no_curve_button_->setEnabled(!model_.empty());
    refreshing_ = false;
}

void FitWindow::Choose() {
    if (refreshing_) return;
    const Fit* selected = Selected();
    const std::string key = selected != nullptr ? std::string(FitModelKey(selected->model)) : std::string();
    // With nothing selected the key is empty, which means no curve. The edit leaves the pairs
    // alone, so the Refresh it sets off does not rebuild fits_, and the pointer is still good for
    // the line after.
    application_.RunGuarded([&] { application_.TheWork().Edit([&](Document& d) { d.fit_model = key; }); });
    hand_over_button_->setEnabled(selected != nullptr && !selected->function_text.empty());
}

void FitWindow::HandOver() {
    const Fit* selected = Selected();
    if (selected == nullptr || selected->function_text.empty()) return;
    // Copied, because a refit set off by the callback would destroy the string the pointer leads
    // to.
    const std::string text = selected->function_text;
    application_.RunGuarded([&] { hand_over_(text); });
}

QAction* NewFitWindowAction(QWidget* parent, Application& application) {
    QAction* action = NewCommandAction(Command::kFitCurve, parent);
    QObject::connect(action, &QAction::triggered, parent, [&application] {
        // One window for the main and the plot window alike.
        static QPointer<FitWindow> window;
        // The window deletes itself on closing, which resets the QPointer to null; the next call
        // then builds a new one.
        if (window == nullptr) {
            window = new FitWindow(Form1, application, [](const std::string& text) {
                Form2->Show();
                Form2->Panel15Click();
                Form2->EnterText(text);
            });
            window->setAttribute(Qt::WA_DeleteOnClose);
        }
        window->show();
        window->raise();
        window->activateWindow();
    });
    return action;
}

QAction* NewScaleFitAction(QWidget* parent, Application& application) {
    QAction* action = NewCommandAction(Command::kScaleFit, parent);
    QObject::connect(action, &QAction::triggered, parent, [&application] {
        application.RunGuarded([&application] {
            // All three values are worked out before the first field is set, so an error here
            // leaves the entries as they were.
            const ScaleFit fit = FitScales(FormPlotInputs(application));
            Form1->ComboBox1->SetItemIndex(fit.layout);
            Form1->Edit3->SetText(fit.x_scale);
            Form1->Edit4->SetText(fit.y_scale);
        });
    });
    return action;
}

}  // namespace kurvolat
