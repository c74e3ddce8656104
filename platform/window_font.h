#pragma once

namespace kurvolat {

// The face of every window's controls.
// Liberation Sans Narrow (Debian's fonts-liberation) is the one sans-serif face
// at hand with 5-pixel digits at the 11-pixel height the layout was drawn for.
inline constexpr const char* kWindowFontFamily = "Liberation Sans Narrow";
inline constexpr int kWindowFontPixelSize = 11;
// Where Debian's package puts the face's file.
inline constexpr const char* kWindowFontFile =
    "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf";

// The face of the plot's captions and value labels, drawn without
// anti-aliasing. The frame places right-aligned labels by an estimate of 5
// pixels per character, so digits, the separators and the minus sign must
// not be wider than that, or a label's white cell would paint over the end of
// its tick mark. Roboto Condensed (Debian's fonts-roboto-unhinted) keeps its
// letters apart at 11 pixels, where the narrow face of the controls runs "i",
// "n" and "t" together and gives its "x" the look of a "%".
inline constexpr const char* kPlotFontFamily = "Roboto Condensed";
inline constexpr int kPlotFontPixelSize = 11;
inline constexpr const char* kPlotFontFile =
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf";
// Pixels added to every space of a plot text: the face's own 3-pixel space
// reads as no space at all between short words such as "t in s".
inline constexpr int kPlotWordGap = 4;
// The glyphs of a plot text stand this many pixels left of its white cell.
// The face's digits carry their 1-pixel gap on the left; moved over, the gap
// falls on the right, so a right-aligned label ending at a tick mark keeps a
// white column before it.
inline constexpr int kPlotGlyphShift = 1;

}  // namespace kurvolat
