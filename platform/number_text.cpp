// Temporary: replaced by the exact implementation.
#include "platform/number_text.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "platform/errors.h"

namespace kurvolat {

std::string FloatToText(long double value, char decimal_separator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";
    char buf[64];
    // Rounds to 15 significant digits first (one before the point, 14 after); the exponent and the
    // digits below then come from the same rounded value.
    std::snprintf(buf, sizeof buf, "%.14Le", value);
    long double r = std::strtold(buf, nullptr);
    // The number of digits before the point: 123.45 gives 3, 0.000123 gives -3.
    int e = static_cast<int>(std::floor(std::log10(std::fabs(r)))) + 1;
    std::string s;
    // Fixed notation covers this range; 0.00001 has e = -4 and becomes 1E-5.
    if (e >= -3 && e <= 15) {
        // 15 - e decimals keep 15 significant digits: 123.45 is printed with 12, then loses its
        // trailing zeros.
        std::snprintf(buf, sizeof buf, "%.*Lf", 15 - e < 0 ? 0 : 15 - e, r);
        s = buf;
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
        }
    } else {
        std::snprintf(buf, sizeof buf, "%.14LE", r);
        std::string m(buf);
        auto epos = m.find('E');
        std::string mant = m.substr(0, epos);
        // atoi drops the plus sign and leading zeros, so E+15 ends as E15.
        int ex = std::atoi(m.c_str() + epos + 1);
        while (mant.back() == '0') mant.pop_back();
        if (mant.back() == '.') mant.pop_back();
        s = mant + "E" + std::to_string(ex);
    }
    for (char& c : s) if (c == '.') c = decimal_separator;
    return s;
}

bool TryTextToFloat(std::string_view text, char decimal_separator, long double& value) noexcept {
    std::string t(text);
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (t.empty()) return false;
    // With a comma as separator, "1,5" becomes "1.5", while "1.5" becomes "1,5", which the C
    // locale parse rejects.
    for (char& c : t) {
        if (c == decimal_separator) c = '.';
        else if (c == '.') c = ',';
    }
    static locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    char* end = nullptr;
    long double v = strtold_l(t.c_str(), &end, c_locale);
    // The whole text must be consumed; overflow, "INF" and "NAN" also fail, leaving value
    // untouched.
    if (end != t.c_str() + t.size() || std::isinf(v) || std::isnan(v)) return false;
    value = v;
    return true;
}

long double TextToFloat(std::string_view text, char decimal_separator) {
    long double v = 0;
    if (!TryTextToFloat(text, decimal_separator, v)) throw ConversionError(text);
    return v;
}

// Goes through the text form, so one third becomes 0.333333333333333; NaN and infinities do not
// parse back and give 0.
long double RoundToNumberText(long double value) noexcept {
    long double v = 0;
    TryTextToFloat(FloatToText(value, '.'), '.', v);
    return v;
}

}  // namespace kurvolat
