#include "screen/scroll_fit.h"

#include <algorithm>

namespace kurvolat {

ScrollFit FitScrolling(int width, int height, int room_width, int room_height, int bar) {
    if (room_width <= 0 || room_height <= 0) return {width, height, false, false};
    bool horizontal = width > room_width;
    bool vertical = height > room_height;
    // Twice: a bar that the first bar called for may call for the first.
    for (int pass = 0; pass < 2; ++pass) {
        vertical = vertical || (horizontal && height + bar > room_height);
        horizontal = horizontal || (vertical && width + bar > room_width);
    }
    return {std::min(room_width, width + (vertical ? bar : 0)),
            std::min(room_height, height + (horizontal ? bar : 0)), horizontal, vertical};
}

}  // namespace kurvolat
