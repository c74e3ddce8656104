#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

namespace kurvolat {

std::unique_ptr<QTranslator> InstallQtTranslations(const QLocale& locale) {
    // The program's own texts are German whatever the locale, so Qt's are
    // translated only where the user asked for German too.
    if (locale.language() != QLocale::German) return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
    return translator;
}

}  // namespace kurvolat
