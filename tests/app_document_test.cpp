// The work as a document in the running program: saved, started anew and
// opened again it gives the same controls and the same picture; a file that
// is no document changes nothing; --export draws the window's picture
// without any window.

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "document/document_file.h"
#include "files/preferences.h"
#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "mainwindow/session_keeper.h"
#include "plot/plot_form.h"
#include "program_fixture.h"

namespace kurvolat {
namespace {

// Drives the real forms through saving, clearing, opening and restoring a document, then compares
// the controls and the plotted pixels with those from before. TypeWork fills the windows with one
// fixed piece of work and Plot makes a picture of it, and most tests start from one or both.
// Errors are read from the presenter, which collects messages that a user would otherwise see. The
// export tests start the program as a separate process and compare its files with what the window
// in this process draws.
bool SamePixels(const QImage& a, const QImage& b) {
    // QImage's comparison is false for images of different formats, and a PNG read back need not
    // have the format of the window's picture. Converting both to RGB32 leaves just size and
    // colours to compare.
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

class DocumentTest : public ProgramTest {
protected:
    DocumentTest() {
        // Recent documents and folders go to a config folder of the test's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    }

    QString PathOf(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    // Values, captions, a scale and the function 3*sin x handed over.
    static void TypeWork() {
        // Quotes and an umlaut are in the caption so that escaping and encoding are tested on the
        // way through the file.
        Form1->Edit1->SetText("Zeit \"t\" in ä");
        Form1->Edit3->SetText("0.5");
        Form1->ComboBox1->SetItemIndex(3);
        Form1->CheckBox1->SetChecked(false);
        // Boxes 0 and 1 are read back as (1, 0) and (1, 1), box 13 as (2, 0), so the second row of
        // the table starts at index 13.
        Form1->ValueTableBox(0)->SetText("1");
        Form1->ValueTableBox(13)->SetText("2");
        // The unfinished number "3," must come back exactly as typed, which shows that the
        // document keeps the text and not a parsed value.
        Form1->ValueTableBox(1)->SetText("3,");
        Form2->Edit1->SetText("3");
        // The order of the keys is the order of the formula: the number 3 from Edit1, then "*",
        // "sin" and "x". Panel14 comes last, since it hands the finished entry to the main window.
        Form2->Panel16Click();
        Form2->Panel3Click();
        Form2->Panel8Click();
        Form2->Panel17Click();
        Form2->Panel14Click();
    }

    static QImage Plot() {
        // The click opens the plot window, and the direct call of the timer's handler makes a pass
        // at once instead of waiting for the timer.
        Form1->Button1Click();
        Form3->Timer1Timer();
        // A deep copy, because later passes draw into the same picture and would change what the
        // test kept for comparison.
        return Form3->Picture().copy();
    }

    // Removed with all its contents when the fixture is destroyed, so each test starts with an
    // empty folder.
    QTemporaryDir folder;
};

TEST_F(DocumentTest, SavedNewAndOpenedAgainGivesTheSameWindowsAndPicture) {
    TypeWork();
    // TypeWork is not repeated for the second round. That round saves what the first one opened,
    // so a loss in the first would show up again here.
    for (const bool function : {false, true}) {
        SCOPED_TRACE(function ? "function" : "table");
        Form1->RadioButton2->SetChecked(function);
        Form1->RadioButton1->SetChecked(!function);
        const QImage picture = Plot();
        const QString path = PathOf("Übung.kurvolat");
        program.Documents().SaveTo(path);

        // Clearing first is what gives the checks after Open their meaning: without it the old
        // contents would still be in the controls.
        program.Documents().New();
        EXPECT_EQ(Form1->Edit1Text(), "");
        EXPECT_EQ(Form1->ValueTableText(1, 0), "");
        EXPECT_EQ(Form1->Label11->Caption(), "f(x)=");
        EXPECT_EQ(Form2->Label1->Caption(), "f(x)=");
        // The start state selects the table, so in the function round Open has to switch the
        // choice back.
        EXPECT_TRUE(Form1->RadioButton1Checked());

        program.Documents().Open(path);
        EXPECT_EQ(Form1->Edit1Text(), "Zeit \"t\" in ä");
        EXPECT_EQ(Form1->Edit3Text(), "0.5");
        EXPECT_EQ(Form1->ValueTableText(2, 0), "2");
        EXPECT_EQ(Form1->ValueTableText(1, 1), "3,");
        EXPECT_EQ(Form1->ComboBox1ItemIndex(), 3);
        EXPECT_FALSE(Form1->CheckBox1Checked());
        EXPECT_EQ(Form1->RadioButton2Checked(), function);
        EXPECT_EQ(Form1->Label11->Caption(), "f(x)=3*sinx");
        EXPECT_EQ(Form2->Label1->Caption(), "f(x)=3*sinx");
        EXPECT_EQ(program.Documents().Path(), path);
        EXPECT_TRUE(SamePixels(Plot(), picture));
    }
    EXPECT_TRUE(presenter.messages.empty());
}

TEST_F(DocumentTest, WhatIsNoDocumentChangesNothing) {
    TypeWork();
    const QString path = PathOf("kaputt.kurvolat");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The JSON is well formed and its caption "neu" is valid; only layout 7 is out of range. Were
    // fields applied as they are read, Edit1 would already hold "neu" when the error is found.
    file.write(R"({"format": "kurvolat", "version": 1, "x_caption": "neu", "layout": 7})");
    file.close();
    // The guard turns the failure into a false result and one message at the presenter.
    EXPECT_FALSE(application.RunGuarded([&] { program.Documents().Open(path); }));
    ASSERT_EQ(presenter.Texts().size(), 1U);
    EXPECT_EQ(presenter.Texts()[0],
              "Das Dokument konnte nicht geöffnet werden.\rDatei: " + path.toStdString() +
                  "\rGrund: Die Quadranten-Einteilung „7“ gibt es nicht (0 bis 3 oder null).");
    EXPECT_EQ(Form1->Edit1Text(), "Zeit \"t\" in ä");
    EXPECT_EQ(Form1->ComboBox1ItemIndex(), 3);
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=3*sinx");
    EXPECT_TRUE(program.Documents().Path().isEmpty());
}

TEST_F(DocumentTest, KeysAndContextMenu) {
    const QList<QAction*> actions = Form1->actions();
    const struct {
        const char* text;
        const char* keys;
    } entries[] = {{"Funktion als Text …", "Ctrl+T"},
                   {"Ausgleichskurve …", "Ctrl+R"},
                   {"Einteilung passend", "Ctrl+E"},
                   {"Rückgängig", "Ctrl+Z"},
                   {"Wiederholen", "Ctrl+Shift+Z"},
                   {"Neu", "Ctrl+N"},
                   {"Öffnen …", "Ctrl+O"},
                   {"Zuletzt geöffnet", ""},
                   {"Speichern", "Ctrl+S"},
                   {"Speichern unter …", "Ctrl+Shift+S"}};
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(entries)));
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const QAction* action = actions[static_cast<qsizetype>(i)];
        EXPECT_EQ(action->text().toStdString(), entries[i].text);
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromUtf8(entries[i].keys)));
    }
    program.Documents().AskToSave = [] { return QMessageBox::Discard; };
    EXPECT_EQ(Form1->contextMenuPolicy(), Qt::ActionsContextMenu);
    // Ctrl+N with the focus in a box of the window gives the start state.
    Form1->Edit1->SetText("weg");
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->Edit1->setFocus();
    QTest::keyClick(Form1->Edit1, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Form1->Edit1Text(), "");
}

// The recent documents: the latest first, each once, at most eight.
TEST_F(DocumentTest, RecentDocumentsKeepTheLastEight) {
    QStringList expected;
    for (int i = 0; i < 10; ++i) {
        const QString path = folder.filePath(QStringLiteral("d%1.kurvolat").arg(i));
        program.Documents().SaveTo(path);
        expected.prepend(path);
    }
    program.Documents().Open(folder.filePath(QStringLiteral("d5.kurvolat")));
    expected.removeAll(folder.filePath(QStringLiteral("d5.kurvolat")));
    expected.prepend(folder.filePath(QStringLiteral("d5.kurvolat")));
    expected.resize(8);
    QMenu* recent = nullptr;
    for (const QAction* action : Form1->actions()) {
        if (action->text() == QStringLiteral("Zuletzt geöffnet")) recent = action->menu();
    }
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();
    QStringList shown;
    for (const QAction* entry : recent->actions()) shown << entry->text();
    EXPECT_EQ(shown, expected);
}

// The state file: what was typed comes back, with the document's name and
// whether it had unsaved changes; a broken one is moved aside and said once.
TEST_F(DocumentTest, SessionComesBackAndABrokenOneIsMovedAside) {
    qputenv("XDG_STATE_HOME", QFile::encodeName(folder.filePath(QStringLiteral("state"))));
    SessionKeeper keeper(application, program.Documents());
    const QString document = PathOf("Blatt.kurvolat");
    program.Documents().SaveTo(document);
    EXPECT_FALSE(program.Documents().Unsaved());
    TypeWork();
    EXPECT_TRUE(program.Documents().Unsaved());
    keeper.Keep();
    ASSERT_TRUE(QFile::exists(keeper.StatePath()));

    program.Documents().New();
    EXPECT_EQ(Form1->Edit1Text(), "");
    keeper.Restore();
    EXPECT_EQ(Form1->Edit1Text(), "Zeit \"t\" in ä");
    EXPECT_EQ(Form2->Label1->Caption(), "f(x)=3*sinx");
    EXPECT_EQ(program.Documents().Path(), document);
    EXPECT_TRUE(program.Documents().Unsaved());
    EXPECT_TRUE(presenter.messages.empty());

    QFile state(keeper.StatePath());
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write("{kaputt");
    state.close();
    program.Documents().New();
    keeper.Restore();
    ASSERT_EQ(presenter.Texts().size(), 1U);
    EXPECT_TRUE(presenter.Texts()[0].starts_with("Der zuletzt hinterlassene Stand ließ sich nicht lesen"));
    EXPECT_FALSE(QFile::exists(keeper.StatePath()));
    const QStringList aside = QDir(QFileInfo(keeper.StatePath()).absolutePath())
                                  .entryList({QStringLiteral("sitzung.kurvolat.defekt-*")}, QDir::Files);
    EXPECT_EQ(aside.size(), 1);
    EXPECT_EQ(Form1->Edit1Text(), "");
}

// A later Kurvolat's state is kept aside under a name that says so, with
// the reason and where it went.
TEST_F(DocumentTest, NewerStateIsKeptAsideWithItsReason) {
    qputenv("XDG_STATE_HOME", QFile::encodeName(folder.filePath(QStringLiteral("state"))));
    SessionKeeper keeper(application, program.Documents());
    const QString path = keeper.StatePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile state(path);
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write(R"({"format": "kurvolat", "version": 7, "x_caption": "später"})");
    state.close();
    keeper.Restore();
    const QStringList aside =
        QDir(QFileInfo(path).absolutePath())
            .entryList({QStringLiteral("sitzung.kurvolat.neuere-Version-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    ASSERT_EQ(presenter.Texts().size(), 1U);
    EXPECT_EQ(presenter.Texts()[0],
              "Der zuletzt hinterlassene Stand ließ sich nicht lesen; Kurvolat beginnt leer.\rDatei: " +
                  path.toStdString() +
                  "\rGrund: Das Dokument hat die Version 7; diese Ausgabe von Kurvolat liest Dokumente bis "
                  "Version " +
                  std::to_string(DocumentFile::kVersion) + ".\rDie Datei liegt nun unter: " +
                  QDir(QFileInfo(path).absolutePath()).filePath(aside[0]).toStdString());
    EXPECT_EQ(Form1->Edit1Text(), "");
}

// A state folder that cannot be written: said once, without a box to
// close, however often the work changes and the state is tried again; the
// work goes on, and once the folder can be written the state is kept again
// and said so once.
TEST_F(DocumentTest, UnwritableStateFolderIsSaidOnceAndRecovers) {
    const QString state = folder.filePath(QStringLiteral("state"));
    qputenv("XDG_STATE_HOME", QFile::encodeName(state));
    const QString home = state + QStringLiteral("/kurvolat");
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    SessionKeeper keeper(application, program.Documents());
    for (int change = 0; change < 5; ++change) {
        Form1->Edit1->SetText("Zeit " + std::to_string(change));
        EXPECT_TRUE(application.RunGuarded([&] { keeper.Keep(); }));
    }
    EXPECT_TRUE(presenter.messages.empty());
    ASSERT_EQ(presenter.notices.size(), 1U);
    EXPECT_EQ(
        presenter.notices[0].text,
        "Der Stand der Arbeit konnte nicht festgehalten werden.\rDatei: " + keeper.StatePath().toStdString() +
            "\rGrund: Der Ordner ist schreibgeschützt.\rDie Arbeit geht weiter; Kurvolat versucht es im "
            "Hintergrund wieder und sagt Bescheid, sobald es gelingt.");
    EXPECT_EQ(Form1->Edit1Text(), "Zeit 4");
    EXPECT_FALSE(QFile::exists(keeper.StatePath()));

    ASSERT_TRUE(QFile::setPermissions(
        home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    keeper.Keep();
    keeper.Keep();
    ASSERT_EQ(presenter.notices.size(), 2U);
    EXPECT_EQ(presenter.notices[1].text,
              "Der Stand der Arbeit wird wieder festgehalten.\rDatei: " + keeper.StatePath().toStdString());
    program.Documents().New();
    keeper.Restore();
    EXPECT_EQ(Form1->Edit1Text(), "Zeit 4");
    EXPECT_TRUE(presenter.messages.empty());
}

// Preferences that cannot be written are said once, and the document is
// saved all the same.
TEST_F(DocumentTest, UnwritablePreferencesAreSaidOnce) {
    // A folder in the file's place stops the superuser too. Qt keeps the
    // settings' folder from the first use in a program, so it is asked.
    const QString file = QSettings(QStringLiteral("kurvolat"), QStringLiteral("kurvolat")).fileName();
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    program.Documents().SaveTo(PathOf("a.kurvolat"));
    program.Documents().SaveTo(PathOf("b.kurvolat"));
    EXPECT_TRUE(QFile::exists(PathOf("b.kurvolat")));
    EXPECT_TRUE(presenter.messages.empty());
    ASSERT_EQ(presenter.notices.size(), 1U);
    EXPECT_EQ(presenter.notices[0].text,
              "Die Einstellungen (zuletzt geöffnete Dokumente und Ordner) konnten nicht gespeichert "
              "werden.\rDatei: " +
                  file.toStdString() + "\rGrund: An dieser Stelle ist ein Ordner.");
    ASSERT_TRUE(QDir(file).removeRecursively());
    program.Documents().SaveTo(PathOf("c.kurvolat"));
    EXPECT_EQ(presenter.notices.size(), 1U);
    EXPECT_EQ(Preferences::RecentDocuments().value(0), PathOf("c.kurvolat"));
}

// The program as a batch tool, with no X server to talk to.
class ExportTest : public DocumentTest {
protected:
    int Export(const QStringList& arguments, QByteArray* errors, QByteArray* output = nullptr,
               const char* loader_debug = nullptr) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (loader_debug != nullptr)
            environment.insert(QStringLiteral("LD_DEBUG"), QString::fromLatin1(loader_debug));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KURVOLAT_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        *errors = process.readAllStandardError();
        if (output != nullptr) *output = process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // `caption`, when given, is the x axis's; `lean` whether the plot's face covers it.
    void ExpectWindowsPicture(bool function, const char* caption = nullptr, bool lean = true);
};

// The window's first pass: later passes draw over what the earlier drew.
void ExportTest::ExpectWindowsPicture(bool function, const char* caption, bool lean) {
    TypeWork();
    if (caption != nullptr) Form1->Edit1->SetText(caption);
    Form1->RadioButton2->SetChecked(function);
    Form1->RadioButton1->SetChecked(!function);
    const QImage picture = Plot();
    const QString document = PathOf("Blatt.kurvolat");
    program.Documents().SaveTo(document);
    QByteArray errors;
    EXPECT_EQ(Export({QStringLiteral("--export"), PathOf("a.png"), QStringLiteral("--export"),
                      PathOf("a.svg"), document},
                     &errors),
              0)
        << errors.toStdString();
    const QImage exported(PathOf("a.png"));
    EXPECT_TRUE(SamePixels(exported, picture));
    EXPECT_EQ(exported.text(QStringLiteral("Title")),
              function ? QStringLiteral("f(x)=3*sinx") : QStringLiteral("Wertetabelle"));
    QFile svg(PathOf("a.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_EQ(svg.readAll(), Form3->Export().Svg());

    // A PNG alone, where the plot's face covers every text, is drawn without
    // Qt Gui (no platform plugin is loaded): the very same file. Where it
    // does not, the export draws with Qt's fonts as above.
    EXPECT_EQ(Export({QStringLiteral("--export"), PathOf("b.png"), document}, &errors, nullptr, "files"), 0);
    EXPECT_EQ(errors.contains("plugins/platforms/"), !lean) << (lean ? "drawn with Qt Gui" : "drawn without");
    QFile with_qt(PathOf("a.png"));
    QFile without(PathOf("b.png"));
    ASSERT_TRUE(with_qt.open(QIODevice::ReadOnly));
    ASSERT_TRUE(without.open(QIODevice::ReadOnly));
    EXPECT_EQ(without.readAll(), with_qt.readAll());
}

TEST_F(ExportTest, PngOfATableIsTheWindowsPicture) { ExpectWindowsPicture(false); }

TEST_F(ExportTest, PngOfAFunctionIsTheWindowsPicture) { ExpectWindowsPicture(true); }

// The export reads the plot's faces from their files alone where they hold
// every character of the document, and asks fontconfig for a fallback face
// where not: either way it draws what the window draws.
TEST_F(ExportTest, GreekAndCyrillicCaptionIsTheWindowsPicture) {
    ExpectWindowsPicture(true, "Δs in m² — Время");
}

TEST_F(ExportTest, ExtendedLatinCaptionIsTheWindowsPicture) { ExpectWindowsPicture(true, "Łódź „x“ …"); }

TEST_F(ExportTest, CaptionBeyondBothFacesIsTheWindowsPicture) {
    ExpectWindowsPicture(true, "Zeit → 時間", false);
}

// The two failures differ in status and in what is left behind. A pass that fails gives 1 and
// still writes a picture, while a document that cannot be read gives 2 and writes none.
TEST_F(ExportTest, FailingPassAndUnreadableDocument) {
    Form1->RadioButton2->SetChecked(true);  // nothing entered on the keypad
    Form1->RadioButton1->SetChecked(false);
    const QString document = PathOf("leer.kurvolat");
    program.Documents().SaveTo(document);
    QByteArray errors;
    EXPECT_EQ(Export({QStringLiteral("--export"), PathOf("b.png"), document}, &errors), 1);
    EXPECT_TRUE(errors.contains("f(x) bei x = 0: Die Funktion ist leer oder unvollständig."))
        << errors.toStdString();
    EXPECT_FALSE(QImage(PathOf("b.png")).isNull());

    EXPECT_EQ(Export({QStringLiteral("--export"), PathOf("c.png"), PathOf("fehlt.kurvolat")}, &errors), 2);
    EXPECT_TRUE(errors.contains("Grund: Die Datei gibt es nicht.")) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(PathOf("c.png")));
}

// Every picture is tried, whatever happens to the one before; the status
// says whether all were written. A named pipe is neither read nor replaced,
// and "-" is standard output.
TEST_F(ExportTest, EveryPictureIsTriedAndPipesAreNeverReplaced) {
    TypeWork();
    const QString document = PathOf("Blatt.kurvolat");
    program.Documents().SaveTo(document);
    const QString pipe = PathOf("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    QByteArray errors;
    QByteArray output;
    EXPECT_EQ(Export({QStringLiteral("--export"), PathOf("a.gif"), QStringLiteral("--export"), pipe,
                      QStringLiteral("--export"), PathOf("b.svg"), QStringLiteral("--export"),
                      QStringLiteral("-"), document},
                     &errors, &output),
              2);
    EXPECT_TRUE(
        errors.contains("Grund: Die Endung „.gif“ kennt Kurvolat nicht; es schreibt .png, .svg und .pdf."))
        << errors.toStdString();
    EXPECT_TRUE(errors.contains("Grund: Die Datei ist eine benannte Pipe, keine gewöhnliche Datei."))
        << errors.toStdString();
    EXPECT_FALSE(QFile::exists(PathOf("a.gif")));
    struct stat still {};
    EXPECT_EQ(::lstat(QFile::encodeName(pipe).constData(), &still), 0);
    EXPECT_TRUE(S_ISFIFO(still.st_mode));
    EXPECT_TRUE(QFile::exists(PathOf("b.svg")));
    EXPECT_TRUE(output.startsWith("\x89PNG")) << output.left(16).toHex().toStdString();

    // A pipe in place of the document is refused at once, never waited on.
    EXPECT_EQ(Export({QStringLiteral("--export"), PathOf("c.png"), pipe}, &errors), 2);
    EXPECT_TRUE(errors.contains("Grund: Die Datei ist eine benannte Pipe, keine gewöhnliche Datei."))
        << errors.toStdString();
}

// Captions beyond the 32 767 characters of Qt's edit boxes stay whole
// through saving and opening.
TEST_F(DocumentTest, LongCaptionsStayWhole) {
    std::string caption;
    while (caption.size() < (std::size_t{4} << 20)) caption += "Zeit ab dem Start ";
    Form1->Edit1->SetText(caption);
    Form1->ComboBox1->setCurrentIndex(-1);
    Form1->ComboBox1->setEditText(QString::fromStdString(caption));
    const QString path = PathOf("lang.kurvolat");
    program.Documents().SaveTo(path);
    program.Documents().New();
    program.Documents().Open(path);
    EXPECT_EQ(Form1->Edit1Text().size(), caption.size());
    EXPECT_EQ(Form1->Edit1Text(), caption);
    EXPECT_EQ(Form1->ComboBox1->Text(), caption);
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
