#pragma once

// A slow and plainly correct account of number text, to hold the fast one
// against: glibc's exact printf and correctly rounded strtold in the C locale
// for the values, a regular expression for the grammar. Also the generators of
// hard cases and the checks that both the unit test and the large check run.

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/number_text.h"

namespace kurvolat::reference {

inline locale_t CLocale() {
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return c_locale;
}

// |x| = 0.DIGITS * 10^point.
struct Digits {
    std::string digits;
    int point = 0;
};

// The first `count` significant digits of |x| (finite, non-zero), rounded by
// glibc; all of them, exactly, when count is at least ExactDigitCount(x).
inline Digits PrintDigits(long double x, int count) {
    std::vector<char> buffer(static_cast<std::size_t>(count) + 64);
    const locale_t previous = uselocale(CLocale());
    std::snprintf(buffer.data(), buffer.size(), "%.*Le", count - 1, std::fabs(x));
    uselocale(previous);
    const std::string text(buffer.data());
    const std::size_t e = text.find('e');
    Digits result;
    result.digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : std::string());
    result.point = std::stoi(text.substr(e + 1)) + 1;
    return result;
}

// An upper bound of the significant digits of the exact expansion of x.
inline int ExactDigitCount(long double x) {
    int exponent = 0;
    (void)std::frexp(x, &exponent);
    // x = m * 2^(exponent - 64) with a whole m below 2^64.
    const int binary = exponent - 64;
    return 30 + (binary < 0 ? (-binary * 7 + 9) / 10 : (binary * 31 + 99) / 100);
}

inline std::string ExactDigits(long double x, int& point) {
    Digits d = PrintDigits(x, ExactDigitCount(x));
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    point = d.point;
    return d.digits;
}

inline std::string Format(bool negative, std::string digits, int point, char separator) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int count = static_cast<int>(digits.size());
    std::string text = negative ? "-" : "";
    if (point >= -3 && point <= 15) {
        if (point <= 0) {
            text +=
                "0" + std::string(1, separator) + std::string(static_cast<std::size_t>(-point), '0') + digits;
        } else if (point < count) {
            text += digits.substr(0, static_cast<std::size_t>(point)) + separator +
                    digits.substr(static_cast<std::size_t>(point));
        } else {
            text += digits + std::string(static_cast<std::size_t>(point - count), '0');
        }
    } else {
        text += digits.substr(0, 1);
        if (count > 1) text += separator + digits.substr(1);
        text += "E" + std::to_string(point - 1);
    }
    return text;
}

// Number text of x: 15 digits, half away from zero on the exact value.
inline std::string FloatToText(long double x, char separator = '.') {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    if (x == 0) return "0";
    // Forty digits rounded by printf show the first sixteen exactly unless a
    // carry ran up from the fortieth, which leaves the digits after the
    // sixteenth all zero; then take the whole expansion.
    Digits d = PrintDigits(x, 40);
    if (d.digits.find_first_not_of('0', 16) == std::string::npos) d = PrintDigits(x, ExactDigitCount(x));
    std::string digits = d.digits.substr(0, 15);
    int point = d.point;
    if (d.digits[15] >= '5') {
        int i = 14;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            digits = "1" + digits.substr(0, 14);
            ++point;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    return Format(std::signbit(x), digits, point, separator);
}

// Number text read, or nothing for a text that is not one.
inline std::optional<long double> TextToFloat(std::string_view text, char separator = '.') {
    static const std::regex dot("[ \\t]*([+-]?)([0-9]*)([.]([0-9]*))?([eE][+-]?[0-9]+)?[ \\t]*");
    static const std::regex comma("[ \\t]*([+-]?)([0-9]*)([,]([0-9]*))?([eE][+-]?[0-9]+)?[ \\t]*");
    bool negative = false;
    std::string whole;
    std::string fraction;
    std::string exponent;
    if (text.size() > 300) {
        // libstdc++'s regex recurses once per character; the long texts the
        // checks make are plain digits with one separator.
        const std::size_t at = text.find(separator);
        if (text.find_first_not_of(std::string("0123456789") + separator) != std::string_view::npos ||
            at == std::string_view::npos || text.find(separator, at + 1) != std::string_view::npos) {
            return std::nullopt;
        }
        whole = text.substr(0, at);
        fraction = text.substr(at + 1);
    } else {
        const std::string s(text);
        std::smatch match;
        if (!std::regex_match(s, match, separator == ',' ? comma : dot)) return std::nullopt;
        if (match[2].length() == 0 && !match[3].matched) return std::nullopt;
        negative = match[1] == "-";
        whole = match[2].str();
        fraction = match[4].str();
        exponent = match[5].str();
    }
    if ((whole + fraction).find_first_not_of('0') == std::string::npos) return negative ? -0.0L : 0.0L;
    const std::string canonical = whole + "." + fraction + exponent;
    char* end = nullptr;
    const long double value = strtold_l(canonical.c_str(), &end, CLocale());
    if (end != canonical.c_str() + canonical.size() || std::isinf(value)) return std::nullopt;
    return negative ? -value : value;
}

inline bool Same(long double a, long double b) {
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

inline std::string Show(long double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%La (%.21Lg)", x, x);
    return buffer;
}

// The exact decimal text of the midpoint of two adjacent non-negative finite
// long doubles.
inline std::string MidpointText(long double low, long double high) {
    int low_point = 0;
    int high_point = 0;
    const std::string b = ExactDigits(high, high_point);
    const std::string a = low == 0 ? "0" : ExactDigits(low, low_point);
    if (low == 0) low_point = high_point;
    // Both as whole numbers of the unit 10^-scale, with a spare digit at each
    // end: in front for the carry, behind for the halving.
    const int scale =
        std::max({static_cast<int>(a.size()) - low_point, static_cast<int>(b.size()) - high_point, 0}) + 1;
    const int top = std::max({low_point, high_point, 0}) + 1;
    auto widen = [&](const std::string& digits, int point) {
        std::string whole(static_cast<std::size_t>(top - point), '0');
        whole += digits;
        whole.resize(static_cast<std::size_t>(top) + static_cast<std::size_t>(scale), '0');
        return whole;
    };
    std::string sum = widen(a, low_point);
    const std::string other = widen(b, high_point);
    int carry = 0;
    for (std::size_t i = sum.size(); i-- > 0;) {
        const int digit = (sum[i] - '0') + (other[i] - '0') + carry;
        sum[i] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    int remainder = 0;
    for (char& c : sum) {
        const int value = remainder * 10 + (c - '0');
        c = static_cast<char>('0' + value / 2);
        remainder = value % 2;
    }
    std::string text =
        sum.substr(0, static_cast<std::size_t>(top)) + "." + sum.substr(static_cast<std::size_t>(top));
    text.erase(0, std::min(text.find_first_not_of('0'), text.find('.') - 1));
    while (text.back() == '0') text.pop_back();
    return text;
}

// The decimal text one unit in its last place below `text` (digits and a separator).
inline std::string OneUnitBelow(std::string text) {
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.') continue;
        if (text[i] != '0') {
            --text[i];
            break;
        }
        text[i] = '9';
    }
    return text;
}

// Sources of hard values and texts.
class Cases {
public:
    explicit Cases(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Bits() { return random_(); }
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Any finite long double, denormals included, from random bits.
    long double AnyFinite() {
        for (;;) {
            std::uint64_t significand = random_();
            const auto sign_exponent = static_cast<unsigned>(random_() & 0xFFFF);
            const unsigned biased = sign_exponent & 0x7FFF;
            if (biased == 0x7FFF) continue;
            if (biased != 0)
                significand |= std::uint64_t{1} << 63;
            else
                significand &= ~(std::uint64_t{1} << 63);
            const long double magnitude = std::ldexp(static_cast<long double>(significand),
                                                     static_cast<int>(biased == 0 ? 1 : biased) - 16383 - 63);
            return (sign_exponent & 0x8000) != 0 ? -magnitude : magnitude;
        }
    }

    // A value with magnitude between 1E-30 and 1E40, the range the program lives in.
    long double Everyday() {
        const long double magnitude = std::ldexp(
            static_cast<long double>(random_() | (std::uint64_t{1} << 63)), Uniform(-100, 133) - 63);
        return (random_() & 1) != 0 ? -magnitude : magnitude;
    }

    // A value that is exactly (d + 1/2) * 10^k for a 15-digit d: a 5 in the
    // sixteenth digit and nothing after it. These exist for -21 <= k <= 5.
    long double Tie() {
        const int k = Uniform(-21, 5);
        long double magnitude = 0;
        if (k >= 0) {
            const std::uint64_t d = RandomDigits();
            std::uint64_t odd = 2 * d + 1;
            for (int i = 0; i < k; ++i) odd *= 5;
            magnitude = std::ldexp(static_cast<long double>(odd), k - 1);
        } else {
            std::uint64_t five_power = 1;
            for (int i = 0; i < -k; ++i) five_power *= 5;
            // 2d + 1 = c * 5^-k with c odd, d of 15 digits.
            const std::uint64_t low = (200000000000000u + five_power - 1) / five_power;
            const std::uint64_t high = (2000000000000000u - 1) / five_power;
            std::uint64_t c = std::uniform_int_distribution<std::uint64_t>(low, high)(random_) | 1;
            if (c > high) c -= 2;
            magnitude = std::ldexp(static_cast<long double>(c), k - 1);
        }
        return (random_() & 1) != 0 ? -magnitude : magnitude;
    }

    // 15 digits, now and then with trailing zeros.
    std::uint64_t RandomDigits() {
        std::uint64_t d =
            std::uniform_int_distribution<std::uint64_t>(100000000000000u, 999999999999999u)(random_);
        const int zeros = Uniform(0, 20) - 6;
        for (int i = 0; i < zeros; ++i) d = d / 10 * 10;
        return d;
    }

    // A decimal text in every shape the grammar allows, and now and then one it does not.
    std::string DecimalText(char separator) {
        std::string text;
        if (Uniform(0, 9) == 0)
            text += std::string(static_cast<std::size_t>(Uniform(1, 2)), Uniform(0, 1) ? ' ' : '\t');
        const int sign = Uniform(0, 3);
        if (sign == 1) text += '-';
        if (sign == 2) text += '+';
        const int leading_zeros = Uniform(0, 6) == 0 ? Uniform(1, 30) : 0;
        text += std::string(static_cast<std::size_t>(leading_zeros), '0');
        const int whole_digits = Uniform(0, 6) == 0 ? Uniform(0, 45) : Uniform(0, 19);
        for (int i = 0; i < whole_digits; ++i) text += static_cast<char>('0' + Uniform(i == 0 ? 1 : 0, 9));
        if (whole_digits == 0 || Uniform(0, 2) != 0) {
            text += separator;
            const int fraction_zeros = Uniform(0, 5) == 0 ? Uniform(1, 40) : 0;
            text += std::string(static_cast<std::size_t>(fraction_zeros), '0');
            const int fraction_digits = Uniform(0, 6) == 0 ? Uniform(0, 45) : Uniform(0, 19);
            for (int i = 0; i < fraction_digits; ++i) text += static_cast<char>('0' + Uniform(0, 9));
        }
        const int exponent_kind = Uniform(0, 5);
        if (exponent_kind != 0) {
            text += Uniform(0, 1) ? 'e' : 'E';
            const int exponent_sign = Uniform(0, 2);
            int exponent = exponent_kind == 1 ? Uniform(0, 5100) : Uniform(0, 40);
            if (exponent_sign == 0) {
                text += '-';
            } else if (exponent_sign == 1) {
                text += '+';
            }
            if (Uniform(0, 9) == 0) text += std::string(static_cast<std::size_t>(Uniform(1, 25)), '0');
            text += std::to_string(exponent);
        }
        if (Uniform(0, 9) == 0)
            text += std::string(static_cast<std::size_t>(Uniform(1, 2)), Uniform(0, 1) ? ' ' : '\t');
        return text;
    }

    // A short string over the characters number text is made of, and a few others.
    std::string Garbage() {
        static constexpr std::string_view kAlphabet = "  \t+-0123456789.,eEx";
        std::string text;
        const int length = Uniform(0, 8);
        for (int i = 0; i < length; ++i) {
            text += kAlphabet[static_cast<std::size_t>(Uniform(0, static_cast<int>(kAlphabet.size()) - 1))];
        }
        return text;
    }

    // The exact midpoint above a non-negative finite x, just below and above
    // it, and far behind it.
    std::vector<std::string> MidpointTexts(long double x) {
        const long double next = std::nextafter(x, std::numeric_limits<long double>::infinity());
        const std::string exact = MidpointText(x, next);
        const std::string below = OneUnitBelow(exact) + "9999999999";
        return {exact, below, exact + "0000000001",
                exact + std::string(static_cast<std::size_t>(Uniform(1, 20000)), '0') + "1"};
    }

private:
    std::mt19937_64 random_;
};

// Empty when writing x, rounding it and reading the text back all agree with
// the reference; otherwise what went wrong.
inline std::string CheckValue(long double x) {
    const std::string expected = FloatToText(x, '.');
    const std::string written = kurvolat::FloatToText(x, '.');
    if (written != expected) return "FloatToText(" + Show(x) + ") = " + written + ", expected " + expected;
    std::string expected_comma = expected;
    for (char& c : expected_comma) {
        if (c == '.') c = ',';
    }
    if (kurvolat::FloatToText(x, ',') != expected_comma) return "FloatToText(" + Show(x) + ", ',') differs";
    if (!std::isfinite(x)) return {};
    const long double rounded = *TextToFloat(expected);
    const long double fast_rounded = kurvolat::RoundToNumberText(x);
    if (!Same(fast_rounded, rounded)) {
        return "RoundToNumberText(" + Show(x) + ") = " + Show(fast_rounded) + ", expected " + Show(rounded);
    }
    long double read = 0;
    if (!kurvolat::TryTextToFloat(written, '.', read) || !Same(read, rounded)) {
        return "reading " + written + " gives " + Show(read) + ", expected " + Show(rounded);
    }
    if (kurvolat::FloatToText(rounded, '.') != written) return "round trip of " + written + " is not stable";
    return {};
}

// Empty when reading `text` agrees with the reference.
inline std::string CheckText(std::string_view text, char separator) {
    const std::optional<long double> expected = TextToFloat(text, separator);
    long double value = 0;
    const bool read = kurvolat::TryTextToFloat(text, separator, value);
    const std::string shown = "'" + std::string(text.substr(0, 200)) + (text.size() > 200 ? "...'" : "'");
    if (read != expected.has_value()) {
        return "reading " + shown + (read ? " succeeds with " + Show(value) : std::string(" fails")) +
               ", expected " + (expected ? Show(*expected) : std::string("failure"));
    }
    if (read && !Same(value, *expected))
        return "reading " + shown + " gives " + Show(value) + ", expected " + Show(*expected);
    return {};
}

}  // namespace kurvolat::reference
