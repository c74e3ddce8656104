#pragma once

#include <memory>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "document/document.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/combo_box.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/group_box.h"
#include "platform/label.h"
#include "platform/radio_button.h"
#include "plot/pass_failure.h"
#include "tabledata/value_table_menu.h"
#include "work/work.h"

class QMenuBar;
class QScrollArea;

namespace kurvolat {

// The main window: the plot settings, the value table, the function text
// the keypad handed over, "Diagramm generieren" and the help text. The
// settings are the user's work (Work); the controls show it and write each
// edit into it.
//
// The controls keep their designer names: Edit1 and Edit2 the captions of
// the x and the y axis, Edit3 and Edit4 the x and the y scale, ComboBox1 the
// quadrant layout, CheckBox1 "Punkte verbinden", RadioButton1 and
// RadioButton2 the source (value table or function), Label11 the function
// handed over by the keypad, Button1 "Diagramm generieren", Button2 "?" (the
// help text), GroupBox1 the value table; Label1 to Label10 are the captions
// beside them.
class TForm1 : public Form {
    // Made before the controls, which stand in it below the menu bar at
    // their places relative to each other.
    QWidget* const client_area_;

public:
    static constexpr int kTableColumns = Document::kColumns;
    static constexpr int kTableRows = 2;
    static constexpr int kTableBoxes = kTableRows * kTableColumns;

    // The window's caption while no document is named and nothing changed.
    static constexpr std::string_view kCaption = "Kurvolat V 1.0";

    // The menu bar's height above the controls.
    static constexpr int kMenuBarHeight = 20;

    explicit TForm1(Application& application);

    // The controls, owned by the window (the value table by GroupBox1).
    Edit* const Edit1;
    Edit* const Edit2;
    ComboBox* const ComboBox1;
    Label* const Label1;
    Label* const Label2;
    Label* const Label3;
    Label* const Label4;
    Label* const Label5;
    CheckBox* const CheckBox1;
    Label* const Label6;
    Label* const Label7;
    Button* const Button1;
    GroupBox* const GroupBox1;
    Label* const Label8;
    RadioButton* const RadioButton1;
    RadioButton* const RadioButton2;
    Label* const Label9;
    Label* const Label10;
    Label* const Label11;
    Edit* const Edit3;
    Edit* const Edit4;
    Button* const Button2;

    void RadioButton2Click();
    void Button1Click();
    void Button2Click();
    // Ctrl+T: shows the keypad and asks for the function as text there.
    void FunctionTextClick();

    // The settings as the plot reads them, at the moment of the call.
    int ComboBox1ItemIndex() const { return ComboBox1->ItemIndex(); }
    std::string Edit1Text() const { return Edit1->Text(); }
    std::string Edit2Text() const { return Edit2->Text(); }
    std::string Edit3Text() const { return Edit3->Text(); }
    std::string Edit4Text() const { return Edit4->Text(); }
    bool RadioButton1Checked() const { return RadioButton1->Checked(); }
    bool RadioButton2Checked() const { return RadioButton2->Checked(); }
    bool CheckBox1Checked() const { return CheckBox1->Checked(); }
    // The text of the value-table entry of `row` (1 for x, 2 for f(x)) and
    // `column` (0 to 12); throws std::out_of_range for any other.
    std::string ValueTableText(int row, int column) const;
    // The box of element 13 * (row - 1) + column (0 to 25); null before
    // FormCreate has built the table.
    Edit* ValueTableBox(int element) const;

    // Gives the control that holds the setting where a redraw pass stopped
    // the focus, its whole text selected, so that the user can correct it at
    // once: the layout list, a scale box or a value-table box. The function
    // has no control here; for it the focus stays where it is.
    void SelectSettingOf(const PassPlace& place);

    // The value table's clipboard, CSV files and context menu; null before
    // FormCreate has built the table.
    ValueTableMenu* TableMenu() const noexcept { return table_menu_; }

    // The menu bar over the controls, filled once every window exists.
    QMenuBar* MenuBar() const noexcept { return menu_bar_; }
    // What holds the controls, below the menu bar; it scrolls where the
    // screen is too small for it.
    QWidget* ClientArea() const noexcept { return client_area_; }
    QScrollArea* ClientScroll() const noexcept { return scroll_area_; }

    // The help text of "?", its lines ended by a carriage return.
    static const std::string& HelpText();

protected:
    // Builds the value table.
    void FormCreate() override;
    // Where the screen leaves less room than the controls need, they scroll
    // below the menu bar, and the control with the focus is scrolled into view.
    void FitInto(QSize room) override;

private:
    // Sizes the window, the menu bar and the scrolled controls for `room`.
    void FitControls(QSize room);
    // Writes what the user changes in the controls into the work, and shows
    // the work in the controls when it changed elsewhere (undo, a document).
    void BindWork();
    void WriteOnEdit(Edit* box, std::string group, std::function<void(Document&, std::string)> set);
    void WriteLayout();
    void ShowWork();

    std::array<Edit*, kTableBoxes> value_table_{};
    // The controls are being set from the work: what they report is no edit.
    bool showing_ = false;
    // The work is being written from a control: it need not be shown back.
    bool writing_ = false;
    ValueTableMenu* table_menu_ = nullptr;
    QMenuBar* const menu_bar_;
    QScrollArea* const scroll_area_;
    std::unique_ptr<Work::Listening> listening_;
};

// The program's main window, from start to end.
extern TForm1* Form1;

}  // namespace kurvolat
