#pragma once

namespace kurvolat {

// How a window whose content of `width` x `height` pixels scrolls where it
// does not fit into `room_width` x `room_height`: the size the scrolled part
// takes, and which scroll bars (each `bar` pixels thick) it shows. A scroll
// bar takes room from the other direction, so it may call for the other
// one. A room without extent (no screen known) leaves the content as it is.
struct ScrollFit {
    int width;
    int height;
    bool horizontal_bar;
    bool vertical_bar;
    bool operator==(const ScrollFit&) const = default;
};
ScrollFit FitScrolling(int width, int height, int room_width, int room_height, int bar);

}  // namespace kurvolat
