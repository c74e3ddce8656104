#include "screen/platform_choice.h"

namespace kurvolat {

std::string PreferredQtPlatform(std::string_view chosen_platform, std::string_view display) {
    if (!chosen_platform.empty() || display.empty()) return {};
    return "xcb;wayland";
}

}  // namespace kurvolat
