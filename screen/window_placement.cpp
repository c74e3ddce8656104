#include "screen/window_placement.h"

#include <algorithm>

namespace kurvolat {
namespace {

// The start of a span of `length` on an axis, moved into [begin, begin + room).
int PlaceOnAxis(int start, int length, int begin, int room) {
    if (length >= room) return begin;
    return std::clamp(start, begin, begin + room - length);
}

}  // namespace

ScreenRect PlaceWithin(const ScreenRect& frame, const ScreenRect& area) {
    return {PlaceOnAxis(frame.left, frame.width, area.left, area.width),
            PlaceOnAxis(frame.top, frame.height, area.top, area.height), frame.width, frame.height};
}

}  // namespace kurvolat
