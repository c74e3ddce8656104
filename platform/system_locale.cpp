/*
 * Narrows the locale's decimal point, a string in Qt, to one printable ASCII char that a plain
 * char can hold.
 */
#include "platform/system_locale.h"

#include <QLocale>
#include <QString>

namespace kurvolat {

char SystemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() > 0x20 && point.at(0).unicode() < 0x7f) {
        return static_cast<char>(point.at(0).unicode());
    }
    return '.';
}

}  // namespace kurvolat
