#pragma once

// The plot's picture, the same in the window, in every file and on paper:
// the drawing area's pixels, and the band below it that the window and the
// pictures of a failed pass add for the failure line.

namespace kurvolat {

inline constexpr int kPictureWidth = 1014;
inline constexpr int kPictureHeight = 814;
inline constexpr int kBandHeight = 18;

}  // namespace kurvolat
