// Undo and redo over every kind of change to the work, through both
// windows; the question before unsaved work gives way; the title.

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/document_file.h"
#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "plot/plot_form.h"
#include "program_fixture.h"

namespace kurvolat {
namespace {

// Compares the whole visible text, so a caller passes the label exactly as the window shows it.
// Only actions added to the window itself are searched, and null means none of them has that text;
// the tests trigger the result without checking it.
QAction* ActionOf(QWidget* window, const char* text) {
    for (QAction* action : window->actions()) {
        if (action->text() == QString::fromUtf8(text)) return action;
    }
    return nullptr;
}

class UndoTest : public ProgramTest {
protected:
    // The member folder is constructed before this body runs, so its path exists here. The base
    // class is constructed earlier still, so only what looks the variable up after construction
    // sees the test's own directory.
    UndoTest() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config")))); }

    Work& TheWork() { return application.TheWork(); }

    // Lets the event that made a change end, as the event loop would.
    static void EndEvent() { QCoreApplication::processEvents(); }

    // Gives captions, scale, value table and function some content (the two keys enter sin and x),
    // so that an undo which blanked a field would show up as a difference from the earlier
    // document.
    static void SomeWork() {
        Form1->Edit1->SetText("Zeit");
        Form1->Edit3->SetText("2");
        Form1->ValueTableBox(0)->SetText("1");
        Form1->ValueTableBox(13)->SetText("3");
        Form1->ValueTableBox(1)->SetText("2");
        Form1->ValueTableBox(14)->SetText("-1");
        Form2->Panel8Click();
        Form2->Panel17Click();
        EndEvent();
    }

    // A new plot each time, as "Diagramm generieren" after the window was
    // closed (which also stops its redrawing).
    static QImage Plot() {
        Form3->close();
        Form1->Button1Click();
        // Called by hand, so the drawing does not wait for the timer to fire.
        Form3->Timer1Timer();
        // A deep copy keeps the pixels of this moment, whatever a later plot draws into the
        // raster.
        return Form3->Picture().copy();
    }

    QString PathOf(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    // A document other than the work, saved as "anderes.kurvolat"; its path.
    QString SaveOther(Document other) const {
        // The parameter is a copy, so the caller's document keeps its own separator.
        other.decimal_separator = decimal_separator;
        QString path = PathOf("anderes.kurvolat");
        DocumentFile::Save(path, other);
        return path;
    }

    // Each test has a fixture of its own, so the directory and the files in it go when the test
    // ends and none reach the next one.
    QTemporaryDir folder;
};

// Each kind of change, undone and redone: the same model, the same controls
// and the same picture as before and after it.
TEST_F(UndoTest, EveryKindOfChangeIsUndoneAndRedone) {
    Document other;
    other.x_caption = "aus der Datei";
    other.layout = 3;
    other.layout_text = "4 Quadranten";
    const QString other_path = SaveOther(other);

    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"typing in a scale box", [] { QTest::keyClicks(Form1->Edit3, "5"); }},
        {"typing in a table box", [] { QTest::keyClicks(Form1->ValueTableBox(15), "4.5"); }},
        {"a pasted block", [] { Form1->TableMenu()->PasteText(0, "-1\t1\n0\t0\n1\t1\n"); }},
        {"a keypad key", [] { Form2->Panel1Click(); }},
        {"the keypad's Eingabe", [] { Form2->Panel14Click(); }},
        {"Löschen", [] { Form2->Panel15Click(); }},
        {"the layout", [] { Form1->ComboBox1->SetItemIndex(3); }},
        {"the check box", [] { Form1->CheckBox1->click(); }},
        {"the source", [] { Form1->RadioButton1->click(); }},
        {"the function as text",
         [] {
             // Takes the place of the dialog: it fills in the line and returns true as for an
             // accepted entry, so nothing waits for a user. It is reset afterwards because Form2
             // outlives this step.
             Form2->RunTextDialog = [](FunctionTextDialog& dialog) {
                 dialog.Line().setText(QStringLiteral("x^2-1"));
                 return true;
             };
             Form2->TextClick();
             Form2->RunTextDialog = nullptr;
         }},
        {"opening a document", [&] { program.Documents().Open(other_path); }},
        {"Neu", [this] { program.Documents().New(); }},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.name);
        program.Documents().New();
        SomeWork();
        // The setup is closed off as steps of its own, here and after the radio button's click.
        // The single undo below must take back the change alone, not part of the setup with it.
        TheWork().CloseStep();
        // Chosen beforehand so that the click on RadioButton1 in "the source" really changes
        // something.
        Form1->RadioButton2->click();
        EndEvent();
        TheWork().CloseStep();
        const Document before = TheWork().Now();
        const QImage picture_before = Plot();
        Form1->Show();

        step.change();
        EndEvent();
        const Document after = TheWork().Now();
        // A change that left the document as it was would make the comparisons after undo and redo
        // meaningless, so the test stops here.
        ASSERT_FALSE(after == before);
        // Plotting must not count as a step: one undo after it still has to lead back to the state
        // before the change.
        const QImage picture_after = Plot();

        ActionOf(Form1, "Rückgängig")->trigger();
        EXPECT_TRUE(TheWork().Now() == before);
        // The controls are checked besides the model, since a restored document does not prove
        // that the windows were refreshed from it.
        EXPECT_EQ(Form1->Edit3Text(), before.x_scale);
        EXPECT_EQ(Form1->ValueTableText(2, 2), before.fx.at(2));
        EXPECT_EQ(Form1->ComboBox1ItemIndex(), before.layout);
        EXPECT_EQ(Form2->Label1->Caption(), before.function.DisplayLine());
        // This plots anew between undo and redo, so it also requires that plotting leaves the redo
        // step in place.
        EXPECT_EQ(Plot(), picture_before);

        ActionOf(Form2, "Wiederholen")->trigger();
        EXPECT_TRUE(TheWork().Now() == after);
        EXPECT_EQ(Form1->Label11->Caption(), after.handed_over);
        EXPECT_EQ(Plot(), picture_after);
        Form3->close();
    }
}

// The keys reach the work's undo also from inside an edit box, whose own
// undo would take back only its own text.
TEST_F(UndoTest, KeysUndoTheWorkFromEitherWindow) {
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->Edit1->setFocus();
    QTest::keyClicks(Form1->Edit1, "ab");
    EndEvent();
    Form1->Edit2->setFocus();
    QTest::keyClicks(Form1->Edit2, "c");
    EndEvent();
    Form1->Edit1->setFocus();
    // The focus is in Edit1, but the latest change is the "c" in Edit2. The first undo therefore
    // empties Edit2 and leaves "ab"; the second takes back both letters at once.
    QTest::keyClick(Form1->Edit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Form1->Edit1Text(), "ab");
    EXPECT_EQ(Form1->Edit2Text(), "");
    QTest::keyClick(Form1->Edit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Form1->Edit1Text(), "");
    // Ctrl+Shift+Z and Ctrl+Y both redo: the first brings back "ab", the second "c".
    QTest::keyClick(Form1->Edit1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Form1->Edit1Text(), "ab");
    QTest::keyClick(Form1->Edit1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Form1->Edit2Text(), "c");

    Form2->Show();
    Form2->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    QTest::keyClick(Form2->Edit1, Qt::Key_X);
    EndEvent();
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=x");
    QTest::keyClick(Form2->Edit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=");
    // The undo from the keypad window took back only the "x" typed there; the older step in the
    // main window stands.
    EXPECT_EQ(Form1->Edit2Text(), "c");
}

// "Neu" and "Öffnen" with unsaved work ask first; each answer does what it
// says, and work without changes gives way unasked.
TEST_F(UndoTest, UnsavedWorkIsNotReplacedUnasked) {
    const QString saved_path = PathOf("Messung.kurvolat");
    Document other;
    other.x_caption = "anderes";
    const QString other_path = SaveOther(other);

    const struct {
        const char* name;
        QMessageBox::StandardButton answer;
        bool replaced;
        bool saved;
    } answers[] = {{"Speichern", QMessageBox::Save, true, true},
                   {"Verwerfen", QMessageBox::Discard, true, false},
                   {"Abbrechen", QMessageBox::Cancel, false, false}};
    const struct {
        const char* name;
        std::function<void()> replace;
    } actions[] = {{"Neu", [] { ActionOf(Form1, "Neu")->trigger(); }},
                   {"Zuletzt geöffnet", [&] {
                        // MayReplace puts the question, and the file is opened only if it agrees.
                        if (program.Documents().MayReplace()) program.Documents().Open(other_path);
                    }}};
    for (const auto& action : actions) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(action.name) + ", " + answer.name);
            QFile::remove(saved_path);
            // The previous round's callback refers to that round's counter, which no longer
            // exists, so it is cleared before anything could call it.
            program.Documents().AskToSave = nullptr;
            program.Documents().New();
            program.Documents().SaveTo(saved_path);
            int asked = 0;
            program.Documents().AskToSave = [&] {
                ++asked;
                return answer.answer;
            };
            action.replace();  // nothing unsaved: no question
            EXPECT_EQ(asked, 0);
            // The replacement just made left the work without this path. It is tied to the file
            // again so that the answer "Speichern" writes where the check below reads.
            program.Documents().Adopt(saved_path, false);
            Form1->Edit1->SetText("ungespeichert");
            action.replace();
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(Form1->Edit1Text() != "ungespeichert", answer.replaced);
            // Read back from disk: after "Verwerfen" or "Abbrechen" the file still holds the empty
            // work saved at the start of the round.
            EXPECT_EQ(DocumentFile::Open(saved_path, decimal_separator).x_caption == "ungespeichert",
                      answer.saved);
        }
    }
    program.Documents().AskToSave = nullptr;
}

TEST_F(UndoTest, TheTitleNamesTheDocumentAndMarksChanges) {
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Kurvolat V 1.0"));
    Form1->Edit1->SetText("t");
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Unbenannt* \u2013 Kurvolat V 1.0"));
    program.Documents().SaveTo(PathOf("Messung.kurvolat"));
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Messung.kurvolat \u2013 Kurvolat V 1.0"));
    // Ends the caption's step, so that the undo below takes back the keypad key alone.
    EndEvent();
    Form2->Panel17Click();
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Messung.kurvolat* \u2013 Kurvolat V 1.0"));
    // Undoing back to the saved state removes the asterisk again: the mark follows the difference
    // from the saved work, not whether anything was done since.
    ActionOf(Form1, "Rückgängig")->trigger();
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Messung.kurvolat \u2013 Kurvolat V 1.0"));
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
