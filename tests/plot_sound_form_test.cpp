// The plot window's sound: played by H and stopped by Space, with the one
// German notice where there is no audio device, and saved as WAV through
// the save dialog.

#include <QAudioDevice>
#include <QByteArray>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMediaDevices>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mainwindow/main_form.h"
#include "modal_dialog.h"
#include "plot/form_plot_inputs.h"
#include "plot/plot_form.h"
#include "program_fixture.h"
#include "sound/audio_output.h"
#include "sound/plot_sound.h"
#include "sound/wav_file.h"

namespace kurvolat {
namespace {

// What the window asked of its audio output.
struct OutputLog {
    int plays = 0;
    int stops = 0;
    bool playing = false;
    // A copy of the sound, so that a test can compare its samples after the key press has been
    // handled.
    PlotSound last;
};

// The window takes ownership of its output, so a test cannot ask the object itself afterwards. The
// output writes into a log that the test holds, and keeps only a reference to it.
class RecordingOutput final : public AudioOutput {
public:
    explicit RecordingOutput(OutputLog& log) : log_(log) {}
    // Reports a successful start on a machine with or without a device. Nothing ends by itself
    // here: the log says playing until Stop is called.
    Start Play(const PlotSound& sound) override {
        ++log_.plays;
        log_.last = sound;
        log_.playing = true;
        return Start::kPlaying;
    }
    // Counts a call even when nothing is playing, so tests compare the count before and after a
    // step and read the state from playing.
    void Stop() override {
        ++log_.stops;
        log_.playing = false;
    }

private:
    OutputLog& log_;
};

class PlotSoundTest : public ProgramTest {
public:
    // The folder the save dialog remembers is the test's own.
    PlotSoundTest() {
        // The member folder is constructed before this body runs, so its path already exists here.
        // On Linux, Qt takes the place for its settings from this variable.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    }

    // f(x) = x in "4 Quadranten", the plot window active.
    static void PlotIdentity() {
        PlotX();
        Form3->activateWindow();
        // A fatal assertion returns only from the function it stands in, so after a failure here
        // the calling test still runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
    }

    QTemporaryDir folder;
};

TEST_F(PlotSoundTest, WithoutAnAudioDeviceHSaysSoOnce) {
    // The notice appears only where no device is found, so a machine that has one cannot show this
    // case.
    if (!QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "this machine has an audio device";
    PlotIdentity();
    QTest::keyClick(Form3, Qt::Key_H);
    ASSERT_EQ(presenter.Texts().size(), 1U);
    EXPECT_EQ(presenter.Texts()[0],
              "Diagramm anhören: Hier gibt es kein Gerät für die Tonausgabe.\r"
              "„Klang speichern …“ (Strg+Umschalt+H) speichert den Klang als WAV-Datei.");
    // Nothing plays, so Space has nothing to stop, and the window goes on.
    QTest::keyClick(Form3, Qt::Key_Space);
    // Runs the timer's handler directly instead of waiting for the timer. The count of messages
    // must stay at 1, and the missing device must not count as a failure of the plot.
    Form3->Timer1Timer();
    EXPECT_EQ(presenter.Texts().size(), 1U);
    EXPECT_EQ(Form3->FailureText(), "");
}

TEST_F(PlotSoundTest, HPlaysTheCurveWithTicksAndSpaceStopsIt) {
    OutputLog log;
    // The recorder goes in before H is pressed, so the test behaves the same with and without a
    // real device.
    Form3->UseAudioOutput(std::make_unique<RecordingOutput>(log));
    PlotIdentity();
    QTest::keyClick(Form3, Qt::Key_H);
    EXPECT_TRUE(presenter.Texts().empty());
    ASSERT_EQ(log.plays, 1);
    EXPECT_TRUE(log.playing);
    // The same sound as the core's, with the analysis's zero at x = 0 ticking
    // in column 500.
    const PlotSound plain = SoundOfPlot(FormPlotInputs(application));
    // Ticks are mixed into the columns and do not lengthen the sound, which lets the two be
    // compared sample by sample.
    ASSERT_EQ(log.last.samples.size(), plain.samples.size());
    EXPECT_EQ(WavFile(log.last), WavFile(Form3->Sound()));
    std::size_t first_difference = 0;
    // Stops at the first sample where the tick changes the plain sound. Without a tick the index
    // would run to the end, which is column 1001, and the check below would fail.
    while (first_difference < plain.samples.size() &&
           log.last.samples[first_difference] == plain.samples[first_difference]) {
        ++first_difference;
    }
    // Dividing by the channels turns the sample index into a frame, and dividing by the frames of
    // a column gives the column: sample 176000 is frame 88000, and 88000 / 176 = 500. Integer
    // division accepts a first difference anywhere within the column.
    EXPECT_EQ(first_difference / PlotSound::kChannels / PlotSound::kSamplesPerColumn, 500U)
        << "the tick's column";
    QTest::keyClick(Form3, Qt::Key_Space);
    EXPECT_FALSE(log.playing);
    // Closing the window stops the sound too.
    QTest::keyClick(Form3, Qt::Key_H);
    // Space has already been counted as a stop, so only calls made after this point show that
    // closing the window stops the sound.
    const int stops = log.stops;
    Form3->close();
    EXPECT_GT(log.stops, stops);
    EXPECT_FALSE(log.playing);
}

TEST_F(PlotSoundTest, HOnAPlotThatFailsSaysTheFailureLine) {
    OutputLog log;
    Form3->UseAudioOutput(std::make_unique<RecordingOutput>(log));
    // The entry is no number, and it is set before plotting so that the plot itself fails. H then
    // has to give the window's own failure line and leave the output alone.
    Form1->Edit4->SetText("eins");
    PlotIdentity();
    QTest::keyClick(Form3, Qt::Key_H);
    EXPECT_EQ(log.plays, 0);
    ASSERT_EQ(presenter.Texts().size(), 1U);
    EXPECT_EQ(presenter.Texts()[0], Form3->FailureText());
}

TEST_F(PlotSoundTest, CtrlShiftHSavesTheWavThroughTheDialog) {
    PlotIdentity();
    QString title;
    QStringList filters;
    QString offered;
    // The first function opens the dialog, the second works on it while it is open. What it shows
    // is copied into the variables above and checked once the dialog is gone.
    WithModalDialog<QFileDialog>(
        [] { QTest::keyClick(Form3, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier); },
        [&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            filters = dialog.nameFilters();
            // This is the object name of the name field in Qt's own file dialog. If it is not
            // found, the dialog is rejected so that it does not stay open, and the checks below
            // fail on the empty name.
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name == nullptr) {
                dialog.reject();
                return;
            }
            offered = name->text();
            // Without a suffix the name gets the dialog's.
            name->setText(folder.filePath(QStringLiteral("Klang")));
            // QFileDialog makes accept() protected, while QDialog has it public. The call through
            // the base class is virtual and still runs the file dialog's version.
            static_cast<QDialog&>(dialog).accept();
        });
    EXPECT_EQ(title, QStringLiteral("Klang speichern"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("WAV-Klang (*.wav)")});
    EXPECT_EQ(offered, QStringLiteral("Diagramm.wav"));
    EXPECT_TRUE(presenter.Texts().empty());
    QFile saved(folder.filePath(QStringLiteral("Klang.wav")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), WavFile(Form3->Sound()));
}

TEST_F(PlotSoundTest, AFileThatCannotBeWrittenIsSaidAndNothingIsLeft) {
    PlotIdentity();
    try {
        // The folder "fehlt" does not exist, so the file cannot be created in it. The last check
        // makes sure that saving does not create the folder either.
        Form3->SaveSound(folder.filePath(QStringLiteral("fehlt/Klang.wav")));
        ADD_FAILURE() << "no failure";
    } catch (const Error& error) {
        // Only the beginning is compared, because the path after it contains the name of the
        // temporary folder, which differs from run to run.
        EXPECT_EQ(std::string(error.what()).rfind("Der Klang konnte nicht gespeichert werden.\rDatei: ", 0),
                  0U)
            << error.what();
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("fehlt"))));
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
