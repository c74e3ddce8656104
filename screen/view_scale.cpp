/*
 * Computes the scale that fits content into a room, the tighter axis deciding, and applies it to
 * lengths.
 */
#include "screen/view_scale.h"

#include <algorithm>
#include <cmath>

namespace kurvolat {

double FitScale(int width, int height, int room_width, int room_height) {
    if (width <= 0 || height <= 0 || room_width <= 0 || room_height <= 0) return 1;
    const double scale =
        std::min({1.0, static_cast<double>(room_width) / width, static_cast<double>(room_height) / height});
    return std::max(scale, kMinimumFitScale);
}

int ScaledLength(int length, double scale) {
    // 100 * 0.29 comes out just below 29, which floor alone would turn into 28.
    return static_cast<int>(std::floor(static_cast<double>(length) * scale + 1e-9));
}

}  // namespace kurvolat
