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

// The QT_SCALE_FACTOR to start with, given the one in the environment; empty
// leaves it as it is. Qt's painter draws nothing below a device pixel ratio
// of 1 at its size: its widgets then paint at full size into windows scaled
// down, clipped to their scaled rectangles, so controls go missing and clicks
// miss what is shown. A factor Qt would take that lies below 1 becomes 1;
// the plot window then scales itself down where the screen is too small.
std::string SupportedScaleFactor(std::string_view chosen_factor);
// The same for QT_SCREEN_SCALE_FACTORS, a list of factors separated by ";",
// each alone or after a screen's name and "=": every factor below 1 becomes 1.
std::string SupportedScreenScaleFactors(std::string_view chosen_factors);

}  // namespace kurvolat
