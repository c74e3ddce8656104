/*
 * Turns the text of Qt's start-up settings into the values to start with, working only on the
 * strings passed in and setting nothing itself. An empty result means that no change is needed.
 * The list function hands the factor of each entry to SupportedScaleFactor and puts the list
 * together again around the answers.
 */
#include "screen/platform_choice.h"

#include <charconv>
#include <cstddef>
#include <system_error>

namespace kurvolat {

std::string PreferredQtPlatform(std::string_view chosen_platform, std::string_view display) {
    if (!chosen_platform.empty() || display.empty()) return {};
    return "xcb;wayland";
}

std::string SupportedScaleFactor(std::string_view chosen_factor) {
    // Qt reads the factor as a number with blanks around it allowed and
    // ignores one that is not a positive number.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!chosen_factor.empty() && blank(chosen_factor.front())) chosen_factor.remove_prefix(1);
    while (!chosen_factor.empty() && blank(chosen_factor.back())) chosen_factor.remove_suffix(1);
    double factor = 0;
    const char* const end = chosen_factor.data() + chosen_factor.size();
    const auto [stop, error] = std::from_chars(chosen_factor.data(), end, factor);
    // Text after the number, as in "0.5x", leaves `stop` short of `end` and counts as no factor.
    // The range test is written so that NaN fails it too.
    if (error != std::errc() || stop != end || !(factor > 0 && factor < 1)) return {};
    return "1";
}

std::string SupportedScreenScaleFactors(std::string_view chosen_factors) {
    std::string factors;
    bool changed = false;
    // "HDMI-1=0.8;1.5" becomes "HDMI-1=1;1.5": screen names, empty entries and factors of 1 or
    // more pass through unchanged.
    for (std::size_t start = 0;;) {
        const std::size_t end = chosen_factors.find(';', start);
        const std::string_view entry =
            chosen_factors.substr(start, end == std::string_view::npos ? end : end - start);
        const std::size_t equals = entry.find('=');
        const std::size_t value_start = equals == std::string_view::npos ? 0 : equals + 1;
        const std::string supported = SupportedScaleFactor(entry.substr(value_start));
        changed = changed || !supported.empty();
        factors += supported.empty() ? entry : std::string(entry.substr(0, value_start)) + supported;
        if (end == std::string_view::npos) break;
        factors += ';';
        start = end + 1;
    }
    return changed ? factors : std::string();
}

}  // namespace kurvolat
