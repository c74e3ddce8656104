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

}  // namespace
}  // namespace kurvolat
