// The three windows as a screen reader sees them: names, roles and
// descriptions, the keys' press action, the picture's description, the
// failure line's announcement and the window of values.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/announcer.h"
#include "access/values_dialog.h"
#include "function/keypad_form.h"
#include "mainwindow/document_actions.h"
#include "mainwindow/main_form.h"
#include "platform/panel.h"
#include "plot/plot_form.h"
#include "program_fixture.h"
#include "window_test_main.h"

namespace kurvolat {
namespace {

QAccessibleInterface* Accessible(QWidget* widget) {
    // Qt's accessibility cache owns the interface, so callers must not delete it.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(face, nullptr);
    return face;
}

std::string Text(QWidget* widget, QAccessible::Text kind) {
    return Accessible(widget)->text(kind).toStdString();
}

class AccessTest : public ProgramTest {
protected:
    void PlotFunctionX() {
        decimal_separator = ',';
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        Form1->Edit1->SetText("Zeit");
        Form1->Edit3->SetText("0,5");
        PlotX();
    }
};

TEST_F(AccessTest, KeysArePushButtonsNamedByWhatTheyDo) {
    // Qt finds the display line too: a key is a label to its meta-object.
    std::vector<Panel*> keys;
    for (QLabel* label : Form2->findChildren<QLabel*>()) {
        // findChildren() goes by the meta-object, dynamic_cast by the C++ type, so this drops the
        // labels that are no keys.
        if (auto* key = dynamic_cast<Panel*>(label)) keys.push_back(key);
    }
    // Stops the test on a wrong count, since the loop below would otherwise pass with keys
    // missing.
    ASSERT_EQ(keys.size(), 17U);
    std::vector<std::string> names;
    for (Panel* key : keys) {
        QAccessibleInterface* face = Accessible(key);
        EXPECT_EQ(face->role(), QAccessible::Button) << key->Caption();
        names.push_back(face->text(QAccessible::Name).toStdString());
        EXPECT_FALSE(names.back().empty()) << key->Caption();
        EXPECT_NE(face->text(QAccessible::Description).indexOf(QStringLiteral("Taste")), -1)
            << key->Caption();
        // Has to be an ASSERT, as the next check goes through this pointer.
        ASSERT_NE(face->actionInterface(), nullptr) << key->Caption();
        EXPECT_TRUE(
            face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    // adjacent_find() compares neighbours only, so equal names must first be brought side by side.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "two keys share a name";
    EXPECT_EQ(Text(Form2->Panel6, QAccessible::Name), "Wurzel");
    // rfind() with position 0 can match only at the very start, so a result of 0 means that the
    // description begins with this text. Whatever follows it is left open.
    EXPECT_EQ(Text(Form2->Panel6, QAccessible::Description)
                  .rfind("Wurzel: n-te Wurzel, Grad davor, Radikand danach", 0),
              0U);
}

// The press action clicks the key once the event loop runs, as a mouse
// click does; the display line's name is the whole function.
TEST_F(AccessTest, PressActionDoesWhatAClickDoes) {
    Click(Form1->RadioButton2);
    Accessible(Form2->Panel17)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Still empty: doAction() only queues the click, and processEvents() below delivers it. A
    // press carried out at once would fail here.
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=");
    QApplication::processEvents();
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=x");
    // Panel1 is clicked by mouse and Panel8 pressed through its interface. Together they add
    // "+sin", which shows that both ways feed the same entry.
    Click(Form2->Panel1);
    Accessible(Form2->Panel8)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_EQ(Text(Form2->Label1, QAccessible::Name), "f(x)=x+sin");
    EXPECT_EQ(Accessible(Form2->Label1)->role(), QAccessible::StaticText);
    // A key the entry does not take is ignored without a message, as on a
    // click; a screen reader hears why (KeypadSaysEachKeysOutcome).
    Accessible(Form2->Panel13)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=x+sin");
    EXPECT_TRUE(presenter.messages.empty());
}

TEST_F(AccessTest, EditBoxesAreNamedByTheirLabels) {
    struct Case {
        QWidget* control;
        const char* name;
        QAccessible::Role role;
    };
    const Case cases[] = {
        {Form1->Edit1, "Bezeichnung X-Achse", QAccessible::EditableText},
        {Form1->Edit2, "Bezeichnung Y-Achse", QAccessible::EditableText},
        {Form1->Edit3, "Einteilung X-Achse", QAccessible::EditableText},
        {Form1->Edit4, "Einteilung Y-Achse", QAccessible::EditableText},
        {Form1->ValueTableBox(2), "Wertetabelle, Wertepaar 3, x", QAccessible::EditableText},
        {Form1->ValueTableBox(13), "Wertetabelle, Wertepaar 1, f(x)", QAccessible::EditableText},
        {Form1->ValueTableBox(25), "Wertetabelle, Wertepaar 13, f(x)", QAccessible::EditableText},
        {Form1->Button1, "Diagramm generieren", QAccessible::Button},
        {Form1->Button2, "Hilfe", QAccessible::Button},
        {Form1->CheckBox1, "Punkte verbinden", QAccessible::CheckBox},
        {Form1->RadioButton2, "Laut Funktionsgleichung", QAccessible::RadioButton},
        {Form2->Edit1, "Zahlenfeld", QAccessible::EditableText},
        {&Form3->DrawingArea(), "Diagramm", QAccessible::Graphic},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.control, QAccessible::Name), c.name);
        EXPECT_EQ(Accessible(c.control)->role(), c.role) << c.name;
    }
    // On Linux a list box's name is its text; its label is a relation.
    EXPECT_EQ(Accessible(Form1->ComboBox1)->role(), QAccessible::ComboBox);
    EXPECT_EQ(Text(Form1->ComboBox1, QAccessible::Description), "Welche Quadranten das Diagramm zeigt");
    // Every box of every window has a name of its own.
    for (QWidget* window : std::initializer_list<QWidget*>{Form1, Form2, Form3}) {
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            EXPECT_FALSE(Text(box, QAccessible::Name).empty()) << box->pos().x() << "," << box->pos().y();
        }
    }
}

TEST_F(AccessTest, PictureDescriptionFollowsTheInputs) {
    PlotFunctionX();
    QWidget* picture = &Form3->DrawingArea();
    const std::string described = Text(picture, QAccessible::Description);
    // Only the beginning is compared. "4 Quadranten" comes from list index 3, and the axis name
    // and the unit from the boxes filled in PlotFunctionX.
    EXPECT_EQ(
        described.rfind("Funktion f(x)=x. Quadranten: 4 Quadranten. x-Achse „Zeit“, eine Einheit 0,5.", 0),
        0U)
        << described;

    // The next pass after a change says so; a pass that fails adds why.
    Form1->CheckBox1->SetChecked(false);
    // Not a number, so the next pass fails. The check box changed along with it, and one
    // description has to show both.
    Form1->Edit4->SetText("abc");
    Form3->Timer1Timer();
    const std::string failed = Text(picture, QAccessible::Description);
    // The search runs across the end of the description and the start of the error, so it also
    // proves their order.
    EXPECT_NE(failed.find("Punkte nicht verbunden. Fehler: "), std::string::npos) << failed;
    EXPECT_NE(failed.find("Einteilung Y-Achse: „abc“ ist keine Zahl."), std::string::npos) << failed;
}

// The failure line speaks its words, and nothing once the pass succeeds.
TEST_F(AccessTest, FailureLineSpeaksItsWords) {
    PlotFunctionX();
    // The first pass succeeded with "0,5"; this entry makes the next one fail and puts the words
    // on the line.
    Form1->Edit3->SetText("x");
    Form3->Timer1Timer();
    QWidget* failure_line = nullptr;
    // The failure line is found by what it says, so the search works only while the pass is
    // failing.
    for (QWidget* child : Form3->findChildren<QWidget*>()) {
        if (Text(child, QAccessible::Name).find("„x“ ist keine Zahl.") != std::string::npos) {
            failure_line = child;
        }
    }
    // The pointer is used again after the failure is gone, when the text could no longer find the
    // widget.
    ASSERT_NE(failure_line, nullptr);
    EXPECT_EQ(Accessible(failure_line)->role(), QAccessible::StaticText);
    Form1->Edit3->SetText("1");
    Form3->Timer1Timer();
    // The same widget stays and merely falls silent, so a screen reader finds no old message on
    // it.
    EXPECT_EQ(Text(failure_line, QAccessible::Name), "");
}

// "Werte vorlesen": a table of x and f(x) at the ticks, in the locale's
// notation, or the failure alone.
TEST_F(AccessTest, ValuesWindowListsWhatThePlotShows) {
    PlotFunctionX();
    auto Read = [] {
        QStringList cells;
        QTimer::singleShot(50, [&cells] {
            auto* dialog = dynamic_cast<ValuesDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            const QTableWidget& table = dialog->Table();
            for (int column = 0; column < table.columnCount(); ++column) {
                cells << table.horizontalHeaderItem(column)->text();
            }
            for (int row = 0; row < table.rowCount(); ++row) {
                for (int column = 0; column < table.columnCount(); ++column) {
                    const QTableWidgetItem* cell = table.item(row, column);
                    cells << cell->text();
                    // Heard with its column's name.
                    EXPECT_EQ(
                        cell->data(Qt::AccessibleTextRole).toString(),
                        table.horizontalHeaderItem(column)->text() + QStringLiteral(": ") + cell->text());
                }
            }
            dialog->reject();
        });
        Form3->ReadValuesClick();
        return cells;
    };
    const QStringList values = Read();
    ASSERT_EQ(values.size(), 2 + 2 * 20) << values.join(u'|').toStdString();
    EXPECT_EQ(values.mid(0, 4), QStringList({"x", "f(x)", "-4,5", "-4,5"}))
        << values.join(u'|').toStdString();
    EXPECT_EQ(values.mid(values.size() - 2), QStringList({"5", "5"}));

    Form1->Edit4->SetText("0");
    Form3->Timer1Timer();
    const QStringList failure = Read();
    ASSERT_EQ(failure.size(), 2) << failure.join(u'|').toStdString();
    EXPECT_EQ(failure[0], QStringLiteral("Fehler"));
    EXPECT_EQ(failure[1].toStdString(), Form3->FailureText());
}

// Each window says what kind it is, and the choices of the source say
// which group they belong to.
TEST_F(AccessTest, WindowsAndGroupsHaveTheirRoles) {
    for (QWidget* window : std::initializer_list<QWidget*>{Form1, Form2, Form3}) {
        EXPECT_EQ(Accessible(window)->role(), QAccessible::Window) << window->windowTitle().toStdString();
    }
    PlotFunctionX();
    Form3->CurveAnalysisClick();
    ASSERT_NE(Form3->CurveAnalysis(), nullptr);
    EXPECT_EQ(Accessible(Form3->CurveAnalysis())->role(), QAccessible::Dialog);

    for (QWidget* choice :
         {static_cast<QWidget*>(Form1->RadioButton1), static_cast<QWidget*>(Form1->RadioButton2)}) {
        QStringList labels;
        for (const auto& [label, relation] : Accessible(choice)->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        EXPECT_EQ(labels, QStringList{QStringLiteral("Funktion:")}) << Text(choice, QAccessible::Name);
    }
    EXPECT_EQ(Text(Form1->ComboBox1->lineEdit(), QAccessible::Name), "Quadranten");
}

// Composing a function, a screen reader hears the display line after each
// key that was taken, and for a key that was not, which key it was and what
// fits there instead.
TEST_F(AccessTest, KeypadSaysEachKeysOutcome) {
    struct Case {
        const char* name;
        std::vector<Panel* const TForm2::*> keys;
        const char* typed;
        const char* heard;
    };
    const Case cases[] = {
        {"a key taken", {&TForm2::Panel8, &TForm2::Panel17}, "0", "f(x)=sinx"},
        {"an operator where an operand belongs",
         {&TForm2::Panel1},
         "0",
         "Plus geht hier nicht. Erst eine Zahl, x, Pi, eine Klammer oder eine Funktion eingeben."},
        {"an operand after an operand",
         {&TForm2::Panel17, &TForm2::Panel18},
         "0",
         "Pi geht hier nicht. Erst ein Rechenzeichen eingeben."},
        {"nothing to close",
         {&TForm2::Panel17, &TForm2::Panel13},
         "0",
         "Klammer zu geht hier nicht. Keine Klammer ist offen."},
        {"no number typed",
         {&TForm2::Panel16},
         "",
         "Zahl einfügen geht hier nicht. Das Zahlenfeld ist leer."},
        {"Löschen", {&TForm2::Panel17, &TForm2::Panel15}, "0", "f(x)="},
    };
    Click(Form1->RadioButton2);
    for (const Case& c : cases) {
        Click(Form2->Panel15);
        Form2->Edit1->SetText(c.typed);
        for (Panel* const TForm2::*key : c.keys) Click(Form2->*key);
        EXPECT_EQ(LastAnnouncement(Form2).toStdString(), c.heard) << c.name;
    }
    EXPECT_TRUE(presenter.messages.empty());
    // Undo changes the line as a key does.
    Click(Form2->Panel8);  // sin
    application.TheWork().Undo();
    EXPECT_EQ(LastAnnouncement(Form2).toStdString(), "f(x)=");
    // Said through a notification that is not drawn.
    QWidget* notification = nullptr;
    for (QWidget* child : Form2->findChildren<QWidget*>()) {
        if (Accessible(child)->role() == QAccessible::Notification) notification = child;
    }
    ASSERT_NE(notification, nullptr);
    EXPECT_TRUE(notification->geometry().isEmpty());
    // Shown, and so spoken, only in the active window: Orca says nothing of
    // another. A text said meanwhile comes when the window is active again.
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Click(Form2->Panel17);  // x
    EXPECT_FALSE(notification->isVisible());
    Form2->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    EXPECT_TRUE(QTest::qWaitFor([notification] { return notification->isVisible(); }));
    EXPECT_EQ(LastAnnouncement(Form2).toStdString(), "f(x)=x");
}

// A key without a panel that does not fit is named as a panel's key is:
// "n" after a complete operand makes a product, but a full level leaves no
// room for the "*", so "ln" is left where an operator is expected.
TEST_F(AccessTest, KeyWithoutAPanelSaysItsOutcome) {
    Click(Form1->RadioButton2);
    Click(Form2->Panel17);  // x
    for (int i = 0; i < 24; ++i) {
        Click(Form2->Panel1);   // +
        Click(Form2->Panel17);  // x
    }
    QTest::keyClick(Form2->Edit1, 'n');
    EXPECT_EQ(presenter.Texts(), std::vector<std::string>{"Die Funktion ist zu lang!"});
    EXPECT_EQ(LastAnnouncement(Form2).toStdString(),
              "Natürlicher Logarithmus geht hier nicht. Erst ein Rechenzeichen eingeben.");
}

// After "Eingabe" the main window comes back at "Laut Funktionsgleichung",
// which then names the function handed over.
TEST_F(AccessTest, HandedOverFunctionIsSaidWhereTheFocusComesBack) {
    EXPECT_EQ(Text(Form1->RadioButton2, QAccessible::Description), "");
    Click(Form1->RadioButton2);
    Click(Form2->Panel17);  // x
    Click(Form2->Panel14);  // Eingabe
    EXPECT_EQ(Form1->focusWidget(), Form1->RadioButton2);
    EXPECT_EQ(Text(Form1->RadioButton2, QAccessible::Description), "f(x)=x");
}

// The plot window describes its new plot from the moment it opens, before
// the first pass, with the failure that pass will meet.
TEST_F(AccessTest, NewPlotIsDescribedAsItOpens) {
    PlotFunctionX();
    Form3->close();
    Form1->Edit4->SetText("abc");
    Click(Form1->RadioButton1);
    Click(Form1->Button1);
    const std::string opened = Text(&Form3->DrawingArea(), QAccessible::Description);
    EXPECT_EQ(opened.rfind("Wertetabelle ohne Wertepaare.", 0), 0U) << opened;
    EXPECT_NE(opened.find("Fehler: Einteilung Y-Achse: „abc“ ist keine Zahl."), std::string::npos) << opened;
    Form3->Timer1Timer();
    EXPECT_EQ(Text(&Form3->DrawingArea(), QAccessible::Description), opened);
}

// Saving a document or a picture is confirmed to a screen reader.
TEST_F(AccessTest, SavingIsSaid) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    program.Documents().SaveTo(folder.filePath(QStringLiteral("Blatt.kurvolat")));
    EXPECT_EQ(LastAnnouncement(Form1), QStringLiteral("Gespeichert: Blatt.kurvolat"));
}

}  // namespace
}  // namespace kurvolat
