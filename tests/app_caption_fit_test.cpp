// Every caption of the main window and the keypad shows whole at its
// designed place and size in the window font: no label runs under a
// neighbouring control, no key or button cuts its caption off.

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>

#include <string>

#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/window_font.h"
#include "program_fixture.h"

namespace kurvolat {
namespace {

using CaptionFitTest = ProgramTest;

std::string Describe(const QWidget* widget) {
    return '"' + widget->property("text").toString().toStdString() + '"';
}

// A label's box, sized to its text, overlaps no other control beside it and
// stays inside the window or group it stands in.
void ExpectLabelsClear(const QWidget& form) {
    for (const Label* label : form.findChildren<Label*>()) {
        // What is never shown (a caption for a screen reader alone) takes no room.
        if (!label->isVisibleTo(&form)) continue;
        const QWidget* parent = label->parentWidget();
        EXPECT_TRUE(parent->rect().contains(label->geometry())) << Describe(label);
        for (const QObject* object : parent->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(object);
            if (sibling == nullptr || sibling == label || !sibling->isVisibleTo(&form)) continue;
            EXPECT_FALSE(label->geometry().intersects(sibling->geometry()))
                << Describe(label) << " runs under " << Describe(sibling);
        }
    }
}

// A key's caption fits inside its bevel.
void ExpectKeysFit(const QWidget& form) {
    for (const Panel* panel : form.findChildren<Panel*>()) {
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width())
            << Describe(panel);
    }
}

// A check box or radio button is at least as wide as the style needs to show
// its caption.
void ExpectChoicesFit(const QWidget& form) {
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (qobject_cast<const QPushButton*>(button) != nullptr) continue;
        EXPECT_LE(button->sizeHint().width(), button->width()) << Describe(button);
    }
}

TEST_F(CaptionFitTest, TheWindowsUseTheWindowFont) {
    EXPECT_EQ(QFontInfo(Form1->font()).family(), QString::fromLatin1(kWindowFontFamily));
    EXPECT_EQ(QFontInfo(Form1->font()).pixelSize(), kWindowFontPixelSize);
}

TEST_F(CaptionFitTest, MainWindowCaptionsShowWhole) {
    ExpectLabelsClear(*Form1);
    ExpectLabelsClear(*Form1->GroupBox1);
    ExpectChoicesFit(*Form1);
    // A push button widens itself when its caption needs more room.
    EXPECT_EQ(Form1->Button1->width(), 121);
    EXPECT_EQ(Form1->Button2->width(), 25);
}

TEST_F(CaptionFitTest, KeypadCaptionsShowWhole) {
    ExpectLabelsClear(*Form2);
    ExpectKeysFit(*Form2);
    ExpectChoicesFit(*Form2);
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
