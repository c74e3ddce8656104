#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>

namespace kurvolat {

// Qt's own German texts (qtbase_de from Qt's translations folder) for the
// file and print dialogs and the edit boxes' context menus, installed on the
// running application when `locale` is German; they stay installed as long
// as the result lives. Null for any other language, or when the translations
// are not there: Qt's dialogs then speak English, and nothing else changes.
std::unique_ptr<QTranslator> InstallQtTranslations(const QLocale& locale);

}  // namespace kurvolat
