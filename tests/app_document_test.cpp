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
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "mainwindow/session_keeper.h"
#include "plot/plot_form.h"
#include "program_fixture.h"

namespace kurvolat {
namespace {

bool SamePixels(const QImage& a, const QImage& b) {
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
        Form1->Edit1->SetText("Zeit \"t\" in ä");
        Form1->Edit3->SetText("0.5");
        Form1->ComboBox1->SetItemIndex(3);
        Form1->CheckBox1->SetChecked(false);
        Form1->ValueTableBox(0)->SetText("1");
        Form1->ValueTableBox(13)->SetText("2");
        Form1->ValueTableBox(1)->SetText("3,");
        Form2->Edit1->SetText("3");
        Form2->Panel16Click();
        Form2->Panel3Click();
        Form2->Panel8Click();
        Form2->Panel17Click();
        Form2->Panel14Click();
    }

    static QImage Plot() {
        Form1->Button1Click();
        Form3->Timer1Timer();
        return Form3->Picture().copy();
    }

    QTemporaryDir folder;
};

TEST_F(DocumentTest, SavedNewAndOpenedAgainGivesTheSameWindowsAndPicture) {
    TypeWork();
    for (const bool function : {false, true}) {
        SCOPED_TRACE(function ? "function" : "table");
        Form1->RadioButton2->SetChecked(function);
        Form1->RadioButton1->SetChecked(!function);
        const QImage picture = Plot();
        const QString path = PathOf("Übung.kurvolat");
        program.Documents().SaveTo(path);

        program.Documents().New();
        EXPECT_EQ(Form1->Edit1Text(), "");
        EXPECT_EQ(Form1->ValueTableText(1, 0), "");
        EXPECT_EQ(Form1->Label11->Caption(), "f(x)=");
        EXPECT_EQ(Form2->Label1->Caption(), "f(x)=");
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
    file.write(R"({"format": "kurvolat", "version": 1, "x_caption": "neu", "layout": 7})");
    file.close();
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

// The program as a batch tool, with no X server to talk to.
class ExportTest : public DocumentTest {
protected:
    int Export(const QStringList& arguments, QByteArray* errors) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KURVOLAT_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        *errors = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // `caption`, when given, is the x axis's.
    void ExpectWindowsPicture(bool function, const char* caption = nullptr);
};

// The window's first pass: later passes draw over what the earlier drew.
void ExportTest::ExpectWindowsPicture(bool function, const char* caption) {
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

TEST_F(ExportTest, CaptionBeyondBothFacesIsTheWindowsPicture) { ExpectWindowsPicture(true, "Zeit → 時間"); }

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

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
