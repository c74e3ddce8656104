// Asking the plot window's plot: the pointer's coordinates in the band, a
// click that copies them, zooming by keys and by the wheel, and the trace
// point with its ring and its announcements.

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

#include <stdexcept>
#include <string_view>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/curve_marks.h"
#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "plot/plot_explorer.h"
#include "plot/plot_form.h"
#include "program_fixture.h"

namespace kurvolat {
namespace {

class PlotExplorerTest : public ProgramTest {
protected:
    // Opens the plot window with a first pass drawn, the window active.
    void OpenPlot() {
        Click(Form1->Button1);
        Form3->Timer1Timer();
        Form3->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
    }

    // The pointer into the middle of the picture's pixel, wherever the view
    // scale puts it on the screen.
    static QPointF At(int column, int row) {
        const double scale = Form3->ViewScale();
        return {(column + 0.5) * scale, (row + 0.5) * scale};
    }
    static void MoveTo(int column, int row) {
        const QPointF at = At(column, row);
        QMouseEvent move(QEvent::MouseMove, at, Form3->DrawingArea().mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Form3->DrawingArea(), &move);
    }
    static void Leave() {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&Form3->DrawingArea(), &leave);
    }
    static void Turn(int angle, Qt::KeyboardModifiers keys) {
        QWheelEvent wheel(QPointF(500, 400), QPointF(680, 432), QPoint(), QPoint(0, angle), Qt::NoButton,
                          keys, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&Form3->DrawingArea(), &wheel);
    }
    std::pair<std::string, std::string> Scales() const {
        return {application.TheWork().Now().x_scale, application.TheWork().Now().y_scale};
    }
    static std::pair<std::string, std::string> ScaleBoxes() {
        return {Form1->Edit3->Text(), Form1->Edit4->Text()};
    }
};

// Each pixel is named with the digits one pixel tells on its axis; leaving
// the area gives the band back.
TEST_F(PlotExplorerTest, BandShowsThePointersCoordinates) {
    decimal_separator = ',';
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    OpenPlot();
    const struct {
        QPoint pixel;
        const char* text;
    } kPixels[] = {
        {{30, 780}, "x = 0; y = 0"},
        {{147, 720}, "x = 2,34; y = 1,2"},
        {{1013, 813}, "x = 19,66; y = -0,66"},
        {{0, 0}, "x = -0,6; y = 15,6"},
    };
    for (const auto& p : kPixels) {
        MoveTo(p.pixel.x(), p.pixel.y());
        EXPECT_EQ(Form3->ShownFailureText(), p.text) << p.pixel.x() << ", " << p.pixel.y();
    }
    Leave();
    EXPECT_EQ(Form3->ShownFailureText(), "");
}

// While a pass fails the pixels stand for nothing and the band keeps saying
// why; a failure that comes while the pointer is there waits behind it.
TEST_F(PlotExplorerTest, FailureLineAndCoordinatesShareTheBand) {
    Form1->Edit4->SetText("abc");
    OpenPlot();
    const std::string failure = Form3->ShownFailureText();
    ASSERT_EQ(failure, "Einteilung Y-Achse: „abc“ ist keine Zahl.");
    MoveTo(130, 730);
    EXPECT_EQ(Form3->ShownFailureText(), failure);
    Form1->Edit4->SetText("1");
    Form3->Timer1Timer();
    MoveTo(130, 730);
    EXPECT_EQ(Form3->ShownFailureText(), "x = 2; y = 1");
    Form1->Edit3->SetText("");
    Form3->Timer1Timer();
    EXPECT_EQ(Form3->FailureText(), "Einteilung X-Achse: Das Feld ist leer.");
    EXPECT_EQ(Form3->ShownFailureText(), "x = 2; y = 1");
    Leave();
    EXPECT_EQ(Form3->ShownFailureText(), "Einteilung X-Achse: Das Feld ist leer.");
}

// A click copies the coordinates as text; Ctrl+C still copies the picture.
TEST_F(PlotExplorerTest, ClickCopiesTheCoordinates) {
    OpenPlot();
    const QPointF at = At(80, 680);
    QMouseEvent click(QEvent::MouseButtonPress, at, Form3->DrawingArea().mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Form3->DrawingArea(), &click);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("x = 1; y = 2"));
    QTest::keySequence(Form3, QKeySequence(Qt::CTRL | Qt::Key_C));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
}

// Every zoom key steps both scales along 1, 2, 5, and the main window's
// boxes show the new texts; Ctrl+0 goes back to where zooming began.
TEST_F(PlotExplorerTest, KeysZoomBothScales) {
    const struct {
        const char* name;
        QKeyCombination key;
        std::pair<std::string, std::string> scales;
    } kKeys[] = {
        {"Ctrl+Plus", Qt::CTRL | Qt::Key_Plus, {"0.5", "0.2"}},
        {"Ctrl+Equal", Qt::CTRL | Qt::Key_Equal, {"0.2", "0.1"}},
        {"Ctrl+KeypadPlus", Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus, {"0.1", "0.05"}},
        {"Ctrl+Minus", Qt::CTRL | Qt::Key_Minus, {"0.2", "0.1"}},
        {"Ctrl+KeypadMinus", Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus, {"0.5", "0.2"}},
        {"KeypadPlus", Qt::KeypadModifier | Qt::Key_Plus, {"0.2", "0.1"}},
        {"KeypadMinus", Qt::KeypadModifier | Qt::Key_Minus, {"0.5", "0.2"}},
        {"Plus alone stays a key of its own", Qt::Key_Plus, {"0.5", "0.2"}},
        {"Ctrl+Minus again", Qt::CTRL | Qt::Key_Minus, {"1", "0.5"}},
        {"Ctrl+Minus beyond the start", Qt::CTRL | Qt::Key_Minus, {"2", "1"}},
        {"Ctrl+0", Qt::CTRL | Qt::Key_0, {"1", "0.5"}},
        {"Ctrl+0 once more changes nothing", Qt::CTRL | Qt::Key_0, {"1", "0.5"}},
    };
    Form1->Edit4->SetText("0.5");
    OpenPlot();
    for (const auto& k : kKeys) {
        QTest::keySequence(Form3, QKeySequence(k.key));
        EXPECT_EQ(Scales(), k.scales) << k.name;
        EXPECT_EQ(ScaleBoxes(), k.scales) << k.name;
    }
    EXPECT_TRUE(presenter.messages.empty());
}

// Each zoom step is one undo step.
TEST_F(PlotExplorerTest, EachStepIsOneUndoStep) {
    OpenPlot();
    // Each key is an event of its own, whose changes end with it.
    QTest::keySequence(Form3, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    QCoreApplication::processEvents();
    QTest::keySequence(Form3, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    QCoreApplication::processEvents();
    ASSERT_EQ(Scales(), std::make_pair(std::string("0.2"), std::string("0.2")));
    application.TheWork().Undo();
    EXPECT_EQ(Scales(), std::make_pair(std::string("0.5"), std::string("0.5")));
    application.TheWork().Undo();
    EXPECT_EQ(Scales(), std::make_pair(std::string("1"), std::string("1")));
}

// The plot is erased as for a new plot and drawn at once with the new scales.
TEST_F(PlotExplorerTest, ZoomDrawsThePlotAnew) {
    Form1->ValueTableBox(0)->SetText("1");
    Form1->ValueTableBox(13)->SetText("1");
    OpenPlot();
    ASSERT_EQ(Form3->Picture().pixelColor(78, 728), QColor(Qt::black));  // the marker of (1, 1)
    QTest::keySequence(Form3, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    EXPECT_EQ(Form3->Picture().pixelColor(78, 728), QColor(Qt::white));
    EXPECT_EQ(Form3->Picture().pixelColor(128, 678), QColor(Qt::black));  // the same point at scale 0.5
    // Back at the start the picture is the first one again, pixel for pixel.
    QTest::keySequence(Form3, QKeySequence(Qt::CTRL | Qt::Key_0));
    const QImage back = Form3->Picture().copy();
    Form3->close();
    Click(Form1->Button1);
    Form3->Timer1Timer();
    EXPECT_EQ(back, Form3->Picture());
}

// The wheel zooms both scales, with Shift only x, with Ctrl only y; small
// turns add up to a step.
TEST_F(PlotExplorerTest, WheelZoomsTheChosenScales) {
    OpenPlot();
    const struct {
        const char* name;
        int angle;
        Qt::KeyboardModifiers keys;
        std::pair<std::string, std::string> scales;
    } kTurns[] = {
        {"forward", 120, Qt::NoModifier, {"0.5", "0.5"}},
        {"Shift forward", 120, Qt::ShiftModifier, {"0.2", "0.5"}},
        {"Ctrl back", -120, Qt::ControlModifier, {"0.2", "1"}},
        {"half a notch", 60, Qt::NoModifier, {"0.2", "1"}},
        {"the other half", 60, Qt::NoModifier, {"0.1", "0.5"}},
        {"two notches back", -240, Qt::NoModifier, {"0.5", "2"}},
    };
    for (const auto& t : kTurns) {
        Turn(t.angle, t.keys);
        EXPECT_EQ(Scales(), t.scales) << t.name;
    }
    MoveTo(80, 680);
    Turn(120, Qt::NoModifier);
    EXPECT_EQ(Form3->ShownFailureText(), "x = 0.2; y = 2") << "the band follows the new scales";
}

// A scale that cannot step is named once, and neither scale changes.
TEST_F(PlotExplorerTest, AScaleThatCannotStepChangesNothing) {
    Form1->Edit4->SetText("zwei");
    OpenPlot();
    QTest::keySequence(Form3, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    EXPECT_EQ(Scales(), std::make_pair(std::string("1"), std::string("zwei")));
    ASSERT_EQ(presenter.messages.size(), 1U);
    EXPECT_EQ(presenter.messages[0].text, "Einteilung Y-Achse: „zwei“ ist keine Zahl.");
    // Shift+wheel steps only x, which can.
    Turn(120, Qt::ShiftModifier);
    EXPECT_EQ(Scales(), std::make_pair(std::string("0.5"), std::string("zwei")));
    EXPECT_EQ(presenter.messages.size(), 1U);
}

// A plot opened again zooms from its own scales: Ctrl+0 forgets the old start.
TEST_F(PlotExplorerTest, ReopenedWindowForgetsWhereZoomingBegan) {
    OpenPlot();
    QTest::keySequence(Form3, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    Form3->close();
    OpenPlot();
    QTest::keySequence(Form3, QKeySequence(Qt::CTRL | Qt::Key_0));
    EXPECT_EQ(Scales(), std::make_pair(std::string("0.5"), std::string("0.5")));
}

class TracePointTest : public PlotExplorerTest {
protected:
    // What a screen reader reads of the band: its accessible name, which the
    // window announces as changed with every stop.
    static std::string Announced() {
        for (const QLabel* label : Form3->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            return label->accessibleName().toStdString();
        }
        return {};
    }

    void PlotFunction(std::string_view text) {
        Click(Form1->RadioButton2);
        Form2->EnterText(text);
        Form2->Hide();
        OpenPlot();
    }
    static PlotExplorer& Explorer() {
        for (QObject* child : Form3->children()) {
            if (auto* explorer = dynamic_cast<PlotExplorer*>(child)) return *explorer;
        }
        throw std::logic_error("no explorer");
    }
    static void Press(QKeyCombination key) { QTest::keySequence(Form3, QKeySequence(key)); }
    static const CurveMarks* Ring() {
        for (const CurveMarks* marks : Form3->DrawingArea().findChildren<CurveMarks*>()) {
            if (marks->accessibleName() == QStringLiteral("Spurpunkt")) return marks;
        }
        return nullptr;
    }
};

// The keys move the point along the curve; each stop stands in the band and
// is announced; the ring lies over the picture, never in it.
TEST_F(TracePointTest, KeysMoveThePointAlongTheCurve) {
    PlotFunction("x^2");
    QTRY_VERIFY_WITH_TIMEOUT(Explorer().PlacesKnown(), 20000);
    const QImage before = Form3->Picture().copy();
    const struct {
        const char* name;
        QKeyCombination key;
        const char* text;
    } kKeys[] = {
        {"Right shows it at 0", Qt::Key_Right, "x = 0; f(x) = 0 (Nullstelle, Tiefpunkt)"},
        {"Right", Qt::Key_Right, "x = 1; f(x) = 1"},
        {"Shift+Right", Qt::SHIFT | Qt::Key_Right, "x = 1.02; f(x) = 1.04"},
        {"Left", Qt::Key_Left, "x = 0.02; f(x) = 0"},
        {"End", Qt::Key_End, "x = 19.4; f(x) = 376.36"},
        {"Shift+Left", Qt::SHIFT | Qt::Key_Left, "x = 19.38; f(x) = 375.58"},
        {"Home", Qt::Key_Home, "x = 0; f(x) = 0 (Nullstelle, Tiefpunkt)"},
    };
    for (const auto& k : kKeys) {
        Press(k.key);
        EXPECT_EQ(Form3->ShownFailureText(), k.text) << k.name;
        EXPECT_EQ(Announced(), k.text) << k.name;
    }
    ASSERT_NE(Ring(), nullptr);
    EXPECT_TRUE(Ring()->isVisible());
    EXPECT_EQ(Form3->Picture(), before);
    QTest::keySequence(Form3, QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(before.format()), before);
}

// Ctrl+Left and Ctrl+Right stop at the places the analysis certified, and a
// step past one names it.
TEST_F(TracePointTest, JumpsToCertifiedPlaces) {
    PlotFunction("sin(x)");
    QTRY_VERIFY_WITH_TIMEOUT(Explorer().PlacesKnown(), 20000);
    Press(Qt::CTRL | Qt::Key_Right);
    EXPECT_EQ(Form3->ShownFailureText(), "x = 0; f(x) = 0 (Nullstelle, Wendepunkt)");
    Press(Qt::CTRL | Qt::Key_Right);
    EXPECT_EQ(Form3->ShownFailureText(), "x = 1.5707963267949; f(x) = 1 (Hochpunkt)");
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    EXPECT_EQ(Announced(),
              "x = 3.58; f(x) = -0.42 (vorbei: Nullstelle bei x = 3.14159265358979, Wendepunkt bei x = "
              "3.14159265358979)");
    Press(Qt::Key_End);
    Press(Qt::CTRL | Qt::Key_Right);
    EXPECT_EQ(Announced(), "Keine weitere geprüfte Stelle in dieser Richtung.");
    Press(Qt::CTRL | Qt::Key_Left);
    EXPECT_EQ(Form3->ShownFailureText(), "x = 18.8495559215388; f(x) = 0 ± 6E-15 (Nullstelle, Wendepunkt)");
    EXPECT_TRUE(presenter.messages.empty());
}

// On a table plot the point goes from marker to marker; a gap says so.
TEST_F(TracePointTest, TableAndGap) {
    Form1->ValueTableBox(0)->SetText("2");
    Form1->ValueTableBox(13)->SetText("4");
    Form1->ValueTableBox(1)->SetText("1");
    Form1->ValueTableBox(14)->SetText("3");
    OpenPlot();
    Press(Qt::Key_Right);
    EXPECT_EQ(Form3->ShownFailureText(), "x = 1; f(x) = 3");
    Press(Qt::Key_Right);
    EXPECT_EQ(Form3->ShownFailureText(), "x = 2; f(x) = 4");
    Press(Qt::CTRL | Qt::Key_Left);
    EXPECT_EQ(Announced(), "Geprüfte Stellen gibt es nur für eine Funktion.");
    Form3->close();

    Form1->ComboBox1->SetItemIndex(3);
    PlotFunction("1/x");
    Press(Qt::Key_Right);
    EXPECT_EQ(Form3->ShownFailureText().rfind("x = 0; f(x) nicht definiert", 0), 0U)
        << Form3->ShownFailureText();
    EXPECT_FALSE(Ring()->isVisible());
}

// A zoom step keeps the point at its x and says where it stands now.
TEST_F(TracePointTest, ZoomKeepsThePoint) {
    PlotFunction("x");
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    ASSERT_EQ(Announced(), "x = 1; f(x) = 1");
    Press(Qt::CTRL | Qt::Key_Plus);
    EXPECT_EQ(Announced(), "x = 1; f(x) = 1");
    Press(Qt::Key_Right);
    EXPECT_EQ(Announced(), "x = 1.5; f(x) = 1.5");
    EXPECT_TRUE(Ring()->isVisible());
}

// A function entered on the keypad beside the plot moves the point's
// height along with it.
TEST_F(TracePointTest, ThePointFollowsANewFunction) {
    PlotFunction("x");
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Form2->Panel15Click();
    Form2->EnterText("2*x");
    EXPECT_EQ(Form3->ShownFailureText(), "x = 1; f(x) = 2");
}

// Where the plot cannot be drawn the point says why in the failure line's
// words, without a message box.
TEST_F(TracePointTest, APlotThatFailsSaysWhy) {
    Form1->Edit3->SetText("abc");
    PlotFunction("x");
    Press(Qt::Key_Right);
    EXPECT_EQ(Announced(), "Einteilung X-Achse: „abc“ ist keine Zahl.");
    Form1->Edit3->SetText("1");
    Form1->Edit4->SetText("");
    Form3->Timer1Timer();
    Press(Qt::Key_Right);
    EXPECT_EQ(Announced(), "Einteilung Y-Achse: Das Feld ist leer.");
    EXPECT_TRUE(presenter.messages.empty());
}

// The pointer keeps the band while it is over the drawing area; leaving gives
// it back to the point. Closing the window takes the point away.
TEST_F(TracePointTest, PointerAndPointShareTheBand) {
    PlotFunction("x");
    Press(Qt::Key_Right);
    MoveTo(130, 730);
    EXPECT_EQ(Form3->ShownFailureText(), "x = 2; y = 1");
    Press(Qt::Key_Right);
    EXPECT_EQ(Announced(), "x = 1; f(x) = 1");
    EXPECT_EQ(Form3->ShownFailureText(), "x = 2; y = 1");
    Leave();
    EXPECT_EQ(Form3->ShownFailureText(), "x = 1; f(x) = 1");
    Form3->close();
    OpenPlot();
    EXPECT_EQ(Form3->ShownFailureText(), "");
    EXPECT_FALSE(Ring()->isVisible());
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
