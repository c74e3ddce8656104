#pragma once

#include <string>
#include <string_view>

namespace kurvolat {

// The Qt platform to start on, given the environment's QT_QPA_PLATFORM and
// DISPLAY; empty leaves the choice to Qt. Where an X server is reachable
// (through Xwayland on a Wayland desktop too) the program runs on it first,
// because only there do the windows keep their designed places and their
// fixed frames; Wayland stays the fallback should that server refuse. A
// platform the user named is kept as it is.
std::string PreferredQtPlatform(std::string_view chosen_platform, std::string_view display);

}  // namespace kurvolat
