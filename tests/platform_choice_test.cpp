// Which Qt platform the program asks for, from QT_QPA_PLATFORM and DISPLAY.

#include <gtest/gtest.h>

#include <string>

#include "screen/platform_choice.h"

namespace kurvolat {
namespace {

TEST(PlatformChoice, XServerFirstUnlessTheUserChose) {
    struct Case {
        const char* chosen;
        const char* display;
        const char* preferred;
    };
    const Case cases[] = {
        {"", ":0", "xcb;wayland"},  // a Wayland desktop with Xwayland, or plain X
        {"", "", ""},               // Wayland alone, or no display: Qt decides
        {"wayland", ":0", ""},      // the user's own choice stands
        {"xcb", "", ""},
        {"offscreen", ":1", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreferredQtPlatform(c.chosen, c.display), c.preferred) << c.chosen << " / " << c.display;
    }
}

TEST(PlatformChoice, ScaleFactorBelowOneBecomesOne) {
    struct Case {
        const char* chosen;
        const char* used;  // empty: left as it is
    };
    const Case cases[] = {
        {"0.8", "1"}, {" 0.5\n", "1"}, {"0.999", "1"}, {"1e-1", "1"}, {"1", ""},    {"1.25", ""}, {"2", ""},
        {"", ""},     {"0", ""},       {"-0.8", ""},   {"0,8", ""},   {"0.8x", ""}, {"abc", ""},  {"nan", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SupportedScaleFactor(c.chosen), c.used) << '"' << c.chosen << '"';
}

TEST(PlatformChoice, ScreenScaleFactorsBelowOneBecomeOne) {
    struct Case {
        const char* chosen;
        const char* used;  // empty: left as it is
    };
    const Case cases[] = {
        {"0.8", "1"},       {"1.5;0.75", "1.5;1"}, {"HDMI-1=0.8;eDP-1=2", "HDMI-1=1;eDP-1=2"},
        {"eDP-1=1.25", ""}, {"1;2", ""},           {"", ""},
        {";", ""},          {"HDMI-1=;0", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SupportedScreenScaleFactors(c.chosen), c.used) << '"' << c.chosen << '"';
    }
}

}  // namespace
}  // namespace kurvolat
