#pragma once

namespace kurvolat {

// The factor by which a window's content of `width` x `height` pixels is
// shown so that it fits into `room_width` x `room_height`: 1 where it fits
// as it is, otherwise the largest factor that fits on both axes, but not
// below kMinimumFitScale, under which its texts could no longer be read.
// A room without extent (no screen known) leaves the content as it is.
inline constexpr double kMinimumFitScale = 0.5;
double FitScale(int width, int height, int room_width, int room_height);

// A length of the unscaled content at `scale`, in whole pixels: rounded
// down, so that what is scaled to fit still fits, but not by the few ulps
// that dividing and multiplying back leave below a whole number.
int ScaledLength(int length, double scale);

}  // namespace kurvolat
