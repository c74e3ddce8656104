#pragma once

namespace kurvolat {

// The face of every window and of the plot's labels. The frame places
// right-aligned labels by an estimate of 5 pixels per character, so the face
// must not be wider than that for digits, the separators and the minus sign,
// or a label's white cell would paint over the end of its tick mark.
// Liberation Sans Narrow (Debian's fonts-liberation) is the one sans-serif face
// at hand with 5-pixel digits at the 11-pixel height the layout was drawn for.
inline constexpr const char* kWindowFontFamily = "Liberation Sans Narrow";
inline constexpr int kWindowFontPixelSize = 11;

}  // namespace kurvolat
