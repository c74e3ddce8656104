#pragma once

namespace kurvolat {

// A rectangle on the screen in device-independent pixels.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenRect&) const = default;
};

// Where a window whose frame is `frame` (its designed place, frame
// included) stands within the screen's available area `area`: where it is
// when it fits there, otherwise moved the least distance that brings it
// inside. A frame wider or higher than the area keeps its top left corner
// at the area's on that axis, so the title bar and the start of the content
// stay reachable.
ScreenRect PlaceWithin(const ScreenRect& frame, const ScreenRect& area);

}  // namespace kurvolat
