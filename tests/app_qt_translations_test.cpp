// Qt's own dialogs speak German under a German locale, through Qt's
// translations, and English under any other.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLocale>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "platform/qt_translations.h"
#include "plot/picture_dialog.h"
#include "plot/plot_form.h"
#include "program_fixture.h"
#include "window_test_main.h"

namespace kurvolat {
namespace {

// The texts a modal dialog shows on its buttons and column headers, read
// while `open` runs it; the dialog is then cancelled.
QStringList DialogTexts(const std::function<void()>& open) {
    // Opens the print and file dialogs with and without Qt's German translations and compares the
    // words they show. Each dialog blocks its caller until it is closed, so a timer running inside
    // the dialog's own event loop reads the texts and then cancels it. The object returned by
    // InstallQtTranslations keeps the translations in force: one test holds it while the dialogs
    // are open, another drops it at once.
    QStringList texts;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Until the dialog is up there is no active modal widget, and the next tick tries again.
        if (dialog == nullptr) return;
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && !button->text().isEmpty()) texts << button->text();
        }
        for (const QHeaderView* header : dialog->findChildren<QHeaderView*>()) {
            const QAbstractItemModel* model = header->model();
            if (model == nullptr || !header->isVisible()) continue;
            for (int section = 0; section < header->count(); ++section) {
                // A header holds no texts of its own; the model supplies them for each section and
                // orientation.
                texts << model->headerData(section, header->orientation()).toString();
            }
        }
        // Stopped before the dialog is closed, so that no further tick can add the same texts
        // twice.
        poll.stop();
        dialog->reject();
    });
    // Has to come before open(), which returns only after the timer's handler has rejected the
    // dialog. The handler's references stay valid because the locals outlive that call.
    poll.start();
    open();
    return texts;
}

class QtTranslationsTest : public ProgramTest {
protected:
    QStringList PrintDialogTexts() {
        return DialogTexts([] { Form3->PrintClick(); });
    }
    QStringList FileDialogTexts() {
        // The dialog is cancelled, so the returned path is of no interest and nothing is written.
        return DialogTexts([] { AskPicturePath(nullptr, QDir::tempPath()); });
    }
};

TEST_F(QtTranslationsTest, GermanLocaleTranslatesPrintAndFileDialogs) {
    // Kept in a named variable to the end of the test, since the translations go when it is
    // destroyed.
    const auto translations = InstallQtTranslations(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_NE(translations, nullptr) << "qtbase_de is missing from Qt's translations folder";

    const QStringList print = PrintDialogTexts();
    // The "&" marks the key for keyboard access and is part of the button's text, so it has to be
    // in the expected words too.
    for (const char* text : {"Abbrechen", "&Eigenschaften", "&Einstellungen >>"}) {
        EXPECT_TRUE(print.contains(QString::fromUtf8(text)))
            << text << ": " << print.join(u'|').toStdString();
    }
    // Finding the German words is not enough: a leftover "Cancel" would mean that a button stayed
    // untranslated.
    EXPECT_FALSE(print.contains(QStringLiteral("Cancel"))) << print.join(u'|').toStdString();

    const QStringList file = FileDialogTexts();
    for (const char* text : {"Name", "Größe", "Typ", "Änderungsdatum"}) {
        EXPECT_TRUE(file.contains(QString::fromUtf8(text))) << text << ": " << file.join(u'|').toStdString();
    }
    EXPECT_FALSE(file.contains(QStringLiteral("Size"))) << file.join(u'|').toStdString();
}

TEST_F(QtTranslationsTest, OtherLanguagesKeepQtsEnglish) {
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::French), QLocale::c()}) {
        // A null result means that nothing was installed. French gets none either, just like
        // English and the C locale.
        EXPECT_EQ(InstallQtTranslations(locale), nullptr) << locale.name().toStdString();
    }
    const QStringList print = PrintDialogTexts();
    EXPECT_TRUE(print.contains(QStringLiteral("&Options >>"))) << print.join(u'|').toStdString();
}

TEST_F(QtTranslationsTest, TranslationsGoWithTheirOwner) {
    // The result is not kept, so it is destroyed at the end of this statement, before the dialog
    // opens. If a translator stayed installed, "Abbrechen" would appear below.
    InstallQtTranslations(QLocale(QLocale::German, QLocale::Austria));
    const QStringList print = PrintDialogTexts();
    EXPECT_FALSE(print.contains(QStringLiteral("Abbrechen"))) << print.join(u'|').toStdString();
}

}  // namespace
}  // namespace kurvolat
