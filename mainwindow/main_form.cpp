/*
 * Builds the main window and keeps its controls in step with the application's work. The
 * constructor places the fixed controls in a scrolled area; FormCreate then adds the value table,
 * the tab order and the actions, and ends by binding the controls to the work. From then on a
 * change in a control is written through Work::Edit, and a listener brings changes made elsewhere
 * back through ShowWork. The flags showing_ and writing_ separate these two directions, so that
 * neither sets off the other.
 */
#include "mainwindow/main_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "access/control_names.h"
#include "function/keypad_form.h"
#include "help/command_action.h"
#include "platform/application.h"
#include "platform/qt_string.h"
#include "platform/undo_actions.h"
#include "plot/plot_form.h"
#include "regression/fit_window.h"
#include "screen/scroll_fit.h"

namespace kurvolat {

TForm1* Form1 = nullptr;

namespace {

const QColor kSkyBlue(166, 202, 240);
constexpr int kOpacity = 220;

// The value table's boxes: 60 pixels wide, 62 apart, rows 24 apart.
constexpr int kTableBoxWidth = 60;
constexpr int kTableFirstLeft = 25;
constexpr int kTableColumnStep = 62;
constexpr int kTableRowStep = 24;

constexpr int kClientWidth = 1171;
constexpr int kClientHeight = 243;

QWidget* NewClientArea(QWidget* window) {
    auto* area = new QWidget(window);
    area->resize(kClientWidth, kClientHeight);
    return area;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order of this list.
// That is why client_area_ is declared ahead of the controls, and GroupBox1 ahead of Label9 and
// Label10, which take them as parents.
TForm1::TForm1(Application& application)
    : Form(application),
      client_area_(NewClientArea(this)),
      Edit1(new Edit(client_area_, 128, 8, 121)),
      Edit2(new Edit(client_area_, 128, 32, 121)),
      ComboBox1(new ComboBox(
          client_area_, 128, 104, 121,
          std::vector<std::string>(Document::kLayoutNames.begin(), Document::kLayoutNames.end()))),
      Label1(new Label(client_area_, 8, 16, "Bezeichnung X-Achse")),
      Label2(new Label(client_area_, 8, 40, "Bezeichnung Y-Achse")),
      Label3(new Label(client_area_, 24, 64, "Einteilung X-Achse")),
      Label4(new Label(client_area_, 24, 88, "Einteilung Y-Achse")),
      Label5(new Label(client_area_, 56, 112, "Quadranten:")),
      CheckBox1(new CheckBox(client_area_, 128, 184, 113, 17, "Punkte verbinden")),
      Label6(new Label(client_area_, 256, 64, "/ Einheit")),
      Label7(new Label(client_area_, 256, 88, "/ Einheit")),
      Button1(new Button(client_area_, 128, 208, 121, 25, "Diagramm generieren")),
      GroupBox1(new GroupBox(client_area_, 320, 8, 841, 121, "Wertetabelle")),
      Label8(new Label(client_area_, 72, 136, "Funktion:")),
      RadioButton1(new RadioButton(client_area_, 128, 136, 113, 17, "Laut Wertetabelle")),
      RadioButton2(new RadioButton(client_area_, 128, 160, 137, 17, "Laut Funktionsgleichung")),
      Label9(new Label(GroupBox1, 8, 32, "x")),
      Label10(new Label(GroupBox1, 8, 56, "f(x)")),
      Label11(new Label(client_area_, 320, 160, "f(x)=")),
      Edit3(new Edit(client_area_, 128, 56, 121, "1")),
      Edit4(new Edit(client_area_, 128, 80, 121, "1")),
      Button2(new Button(client_area_, 8, 208, 25, 25, "?")),
      menu_bar_(new QMenuBar(this)),
      scroll_area_(new QScrollArea(this)) {
    SetCaption(kCaption);
    SetPosition(175, 453);
    scroll_area_->setFrameShape(QFrame::NoFrame);
    // The scrolling takes no place in the tab order: the controls keep theirs.
    scroll_area_->setFocusPolicy(Qt::NoFocus);
    // The scroll area takes over the client area as its child here, so the window is no longer its
    // direct parent. The controls move with it and keep their places.
    scroll_area_->setWidget(client_area_);
    client_area_->setAutoFillBackground(true);
    // Asks for just the room the design needs, 1171 by 243 + 20 = 263 pixels; FitInto calls the
    // same method again with the room there really is.
    FitControls({kClientWidth, kClientHeight + kMenuBarHeight});
    // A control reached by the keyboard or by a failed pass is scrolled
    // into view, where the controls scroll.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
        // The signal covers the whole application: now is null when no widget has the focus, and
        // it may also be a control of another window.
        if (now == nullptr || !client_area_->isAncestorOf(now)) return;
        // The whole control, not only an edit box's cursor, as QScrollArea would.
        const QRect control(now->mapTo(client_area_, QPoint(0, 0)), now->size());
        // The margins are half the control's size plus one, measured from its centre. For an edit
        // box 121 wide that is 121 / 2 + 1 = 61 pixels to each side, enough to cover it all.
        scroll_area_->ensureVisible(control.center().x(), control.center().y(), control.width() / 2 + 1,
                                    control.height() / 2 + 1);
    });
    SetColor(kSkyBlue);
    SetAlphaBlend(kOpacity);

    Edit1->SetColor(Qt::white);
    Edit2->SetColor(Qt::white);
    ComboBox1->SetColor(Qt::white);
    // These start values are set before BindWork connects the controls, so they are not written
    // into the work as edits.
    ComboBox1->SetItemIndex(0);
    CheckBox1->SetChecked(true);
    RadioButton1->SetChecked(true);

    RadioButton2->SetOnClick(Handler(&TForm1::RadioButton2Click));
    Button1->SetOnClick(Handler(&TForm1::Button1Click));
    Button2->SetOnClick(Handler(&TForm1::Button2Click));
}

// The boxes come first, because the tab order, the table menu and BindWork all use value_table_,
// which holds null pointers until the loop has filled it.
void TForm1::FormCreate() {
    for (int row = 1; row <= kTableRows; ++row) {
        for (int column = 0; column < kTableColumns; ++column) {
            auto* box = new Edit(GroupBox1);
            // Elements run row by row, so with 13 columns 0 to 12 are the x row and 13 to 25 the
            // f(x) row. Row 2, column 3 gives 13 * 1 + 3 = 16.
            const int element = kTableColumns * (row - 1) + column;
            value_table_.at(static_cast<std::size_t>(element)) = box;
            box->resize(kTableBoxWidth, box->height());
            // The last column starts at 25 + 62 * 12 = 769 and ends at 829, within the 841 pixels
            // of GroupBox1. The rows stand at 24 and 48.
            box->move(kTableFirstLeft + kTableColumnStep * column, kTableRowStep * row);
        }
    }
    // Tab goes as the eye reads: the settings down the left column, the
    // value table row by row, then the buttons.
    QWidget* previous = Edit1;
    // Each call links one control behind the one before it, so the chain holds only when the
    // controls are passed in tab order.
    const auto next = [&previous](QWidget* control) {
        QWidget::setTabOrder(previous, control);
        previous = control;
    };
    for (QWidget* control : std::initializer_list<QWidget*>{Edit2, Edit3, Edit4, ComboBox1, RadioButton1,
                                                            RadioButton2, CheckBox1}) {
        next(control);
    }
    for (Edit* box : value_table_) next(box);
    next(Button1);
    next(Button2);
    table_menu_ = new ValueTableMenu(App(), this, value_table_);
    NameControls(*this);
    // "Funktion als Text …" from here too: the keypad comes up to show it.
    QAction* function_text = NewCommandAction(Command::kFunctionText, this);
    connect(function_text, &QAction::triggered, this,
            [handler = Handler(&TForm1::FunctionTextClick)] { handler(); });
    addAction(function_text);
    // The fitted curve and the scales that fit, here and in the table's menu.
    addAction(NewFitWindowAction(this, App()));
    QAction* scale_fit = NewScaleFitAction(this, App());
    addAction(scale_fit);
    // The window and the table's menu share one action, so its state is the same in both places.
    table_menu_->AddEntry(scale_fit);
    AddUndoActions(*this, App());
    BindWork();
}

void TForm1::FitInto(QSize room) { FitControls(room); }

// Works out the scrolling for the controls alone: the menu bar's height is taken off the room
// first and added to the window's height again afterwards.
void TForm1::FitControls(QSize room) {
    const ScrollFit fit =
        FitScrolling(kClientWidth, kClientHeight, room.width(), room.height() - kMenuBarHeight,
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // The bars are fixed on or off instead of left to the scroll area, so that what is shown
    // agrees with the size calculated in fit.
    scroll_area_->setHorizontalScrollBarPolicy(fit.horizontal_bar ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
    scroll_area_->setVerticalScrollBarPolicy(fit.vertical_bar ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
    SetClientSize(fit.width, fit.height + kMenuBarHeight);
    menu_bar_->setGeometry(0, 0, fit.width, kMenuBarHeight);
    scroll_area_->setGeometry(0, kMenuBarHeight, fit.width, fit.height);
}

void TForm1::WriteOnEdit(Edit* box, std::string group, std::function<void(Document&, std::string)> set) {
    connect(box, &QLineEdit::textChanged, this, [this, box, group = std::move(group), set = std::move(set)] {
        // ShowWork sets the boxes too, and that raises the same signal; written back, it would
        // turn showing the work into a new edit.
        if (showing_) return;
        // The listener in BindWork skips ShowWork while this is set, so the controls are not set
        // again from the very edit they are reporting.
        writing_ = true;
        App().RunGuarded([&] { App().TheWork().Edit([&](Document& d) { set(d, box->Text()); }, group); });
        writing_ = false;
    });
}

void TForm1::WriteLayout() {
    if (showing_) return;
    writing_ = true;
    App().RunGuarded([this] {
        App().TheWork().Edit(
            [this](Document& d) {
                // Index and text are written together, because ShowWork falls back on the text
                // when the index is negative.
                d.layout = ComboBox1->ItemIndex();
                d.layout_text = ComboBox1->Text();
            },
            "ComboBox1");
    });
    writing_ = false;
}

// Each setter gets the one field its control stands for; the shared steps of checking the flags
// and calling Work::Edit lie in the helpers. The boxes must exist by now, since the connections
// are made to them directly.
void TForm1::BindWork() {
    WriteOnEdit(Edit1, "Edit1", [](Document& d, std::string text) { d.x_caption = std::move(text); });
    WriteOnEdit(Edit2, "Edit2", [](Document& d, std::string text) { d.y_caption = std::move(text); });
    WriteOnEdit(Edit3, "Edit3", [](Document& d, std::string text) { d.x_scale = std::move(text); });
    WriteOnEdit(Edit4, "Edit4", [](Document& d, std::string text) { d.y_scale = std::move(text); });
    for (int element = 0; element < kTableBoxes; ++element) {
        // Element 16 gives column 16 % 13 = 3 and is not in the x row, so its text goes to
        // d.fx[3]; element 3 goes to d.x[3].
        const auto column = static_cast<std::size_t>(element % kTableColumns);
        const bool x_row = element < kTableColumns;
        WriteOnEdit(ValueTableBox(element), "table" + std::to_string(element),
                    [column, x_row](Document& d, std::string text) {
                        (x_row ? d.x : d.fx).at(column) = std::move(text);
                    });
    }
    // Picking an entry can raise both signals, typing raises the second. Either way WriteLayout
    // stores the current state under the same group, so a second call writes the same values.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { WriteLayout(); });
    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { WriteLayout(); });
    const auto write_flag = [this](QAbstractButton* button, std::function<void(Document&, bool)> set) {
        connect(button, &QAbstractButton::toggled, this, [this, set = std::move(set)](bool checked) {
            if (showing_) return;
            writing_ = true;
            App().RunGuarded([&] { App().TheWork().Edit([&](Document& d) { set(d, checked); }); });
            writing_ = false;
        });
    };
    write_flag(CheckBox1, [](Document& d, bool checked) { d.join_points = checked; });
    // RadioButton2 alone is enough: the two buttons exclude each other, so choosing RadioButton1
    // toggles this one off and reports false.
    write_flag(RadioButton2, [](Document& d, bool checked) { d.function_source = checked; });
    listening_ = std::make_unique<Work::Listening>(App().TheWork(), [this](Work::Change change) {
        // Only the controls are left alone after their own edit; the caption and the description
        // below are brought up to date on each change reported.
        if (change == Work::Change::Edit && !writing_) ShowWork();
        SetCaption(App().TheWork().Title(kCaption));
        // The choice of the function names the function handed over, so a
        // screen reader says it when the focus comes back there.
        const std::string& handed_over = App().TheWork().Now().handed_over;
        // A text no longer than the display's start holds no function yet, so the description is
        // then empty. Only the lengths are compared.
        const QString description =
            handed_over.size() > KeypadEntry::kDisplayStart.size() ? ToQString(handed_over) : QString();
        if (RadioButton2->accessibleDescription() != description)
            RadioButton2->setAccessibleDescription(description);
    });
}

// Brings the controls to the state of the work, touching only those that differ. Setting a line
// edit's text moves its cursor and drops its selection, so a box that already shows the right text
// is left as it is.
void TForm1::ShowWork() {
    const Document& d = App().TheWork().Now();
    // Stays set until the last control is done, since the signals raised on the way must not reach
    // the work while other controls still show old values.
    showing_ = true;
    const auto show = [](Edit* box, const std::string& text) {
        if (box->Text() != text) box->SetText(text);
    };
    for (int column = 0; column < kTableColumns; ++column) {
        const auto index = static_cast<std::size_t>(column);
        show(ValueTableBox(column), d.x.at(index));
        show(ValueTableBox(kTableColumns + column), d.fx.at(index));
    }
    show(Edit1, d.x_caption);
    show(Edit2, d.y_caption);
    show(Edit3, d.x_scale);
    show(Edit4, d.y_scale);
    if (ComboBox1->ItemIndex() != d.layout) ComboBox1->SetItemIndex(d.layout);
    // The text follows the index, because setting the index also changes the text of an editable
    // list. Only a layout outside the list needs its own text.
    if (d.layout < 0 && ComboBox1->Text() != d.layout_text) {
        ComboBox1->setEditText(QString::fromStdString(d.layout_text));
    }
    if (CheckBox1->Checked() != d.join_points) CheckBox1->SetChecked(d.join_points);
    if (RadioButton2->Checked() != d.function_source) {
        // Qt ignores unchecking the checked button of an exclusive pair, so the change comes from
        // whichever call passes true; the other button then goes off by itself.
        RadioButton1->SetChecked(!d.function_source);
        RadioButton2->SetChecked(d.function_source);
    }
    if (Label11->Caption() != d.handed_over) Label11->SetCaption(d.handed_over);
    showing_ = false;
}

void TForm1::FunctionTextClick() {
    Form2->Show();
    Form2->TextClick();
}

// Rows count from 1 and columns from 0: row 2, column 12 is element 25, the last one. Before
// FormCreate the boxes are null and a valid place yields an empty text.
std::string TForm1::ValueTableText(int row, int column) const {
    if (row < 1 || row > kTableRows || column < 0 || column >= kTableColumns) {
        throw std::out_of_range("value table entry out of range");
    }
    const Edit* box = ValueTableBox(kTableColumns * (row - 1) + column);
    return box != nullptr ? box->Text() : std::string();
}

Edit* TForm1::ValueTableBox(int element) const {
    if (element < 0 || element >= kTableBoxes) {
        throw std::out_of_range("value table element out of range");
    }
    return value_table_[static_cast<std::size_t>(element)];
}

// Focus and selection have separate targets because of the layout list: the focus goes to
// ComboBox1, the selection to the line edit inside it. For all other settings both are the same
// box.
void TForm1::SelectSettingOf(const PassPlace& place) {
    QWidget* control = nullptr;
    QLineEdit* text = nullptr;
    switch (place.setting) {
        case PassPlace::Setting::kLayout:
            control = ComboBox1;
            text = ComboBox1->lineEdit();
            break;
        case PassPlace::Setting::kXScale: control = text = Edit3; break;
        case PassPlace::Setting::kYScale: control = text = Edit4; break;
        case PassPlace::Setting::kTableX: control = text = ValueTableBox(place.column); break;
        case PassPlace::Setting::kTableFx:
            // The f(x) row starts after the 13 boxes of the x row, so column 4 is element 17.
            control = text = ValueTableBox(kTableColumns + place.column);
            break;
        case PassPlace::Setting::kFunction: return;
    }
    if (control == nullptr || text == nullptr) return;
    // Taking the focus also runs the focusChanged handler of the constructor, which scrolls the
    // control into view.
    control->setFocus(Qt::OtherFocusReason);
    text->selectAll();
}

void TForm1::RadioButton2Click() { Form2->Show(); }

// Does no drawing itself: it shows Form3 and enables its timer, then hides this window.
void TForm1::Button1Click() {
    Form3->Show();
    Form3->Timer1->SetEnabled(true);
    Hide();
}

void TForm1::Button2Click() { App().ShowMessage(HelpText()); }

// The text is built at the first call and kept until the program ends, so the returned reference
// stays valid.
const std::string& TForm1::HelpText() {
    static const std::string text =
        "Dieses Programm ermöglicht die graphische Darstellung von Funktionsgraphen. Es können "
        "entweder Funktionswerte per Hand eingegeben werden (z.B. aus einer Messreihe) oder eine "
        "Funktionsgleichung eingegeben werden. Zu letzterem öffnet sich automatisch ein "
        "Eingabefenster, wenn \"Laut Funktionsgleichung\" angewählt wird. Die Eingabe ist "
        "größtenteils selbsterklärend. Für Wurzeln und Logarithmen ergibt sich folgendes "
        "Eingabeschema:\r"
        "Bsp.: Dritte Wurzel aus 5 --> Eingabe: 3[Wurzel]5\r"
        "Bsp.: Logarithmus von 5 zur Basis 3 --> Eingabe: 3[log]5\r"
        "Konstante Zahlen gibt man über das Editfeld ein und klickt anschließend auf \"Zahl\".\r"
        "\r"
        "Fehler oder Verbesserungsvorschläge bitte an kurvolat@example.org";
    return text;
}

}  // namespace kurvolat
