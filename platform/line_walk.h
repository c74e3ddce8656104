#pragma once

// The one walk by which both canvases paint a line, so that the picture on
// screen, in a file and in a vector picture has the same pixels.

#include <cstdint>
#include <optional>

#include "platform/canvas.h"

namespace kurvolat {

// Differences of two 64-bit coordinates and their products need 128 bits.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

inline UInt128 Magnitude(Int128 value) {
    return value < 0 ? static_cast<UInt128>(-value) : static_cast<UInt128>(value);
}

inline Int128 Max(Int128 a, Int128 b) { return a > b ? a : b; }
inline Int128 Min(Int128 a, Int128 b) { return a < b ? a : b; }

// A line from one point up to, but not including, another, on an image of
// `width` x `height` pixels. It steps along its major axis "a" and follows
// on its minor axis "b": step i lies at a0 + a_step * i, and its minor offset
// is i * rise / steps rounded to the nearest integer, a tie towards the start.
struct LineWalk {
    bool x_major = true;
    Int128 a0 = 0;
    Int128 b0 = 0;
    Int128 a_step = 1;
    Int128 b_step = 1;
    Int128 b_limit = 0;
    UInt128 steps = 0;  // at least 1, below 2^64
    UInt128 rise = 0;   // at most steps
    // The steps inside the image on the major axis.
    Int128 first = 0;
    Int128 last = 0;

    // Nothing when the line is a single point or misses the image's extent
    // on its major axis.
    static std::optional<LineWalk> Plan(CanvasPoint from, CanvasPoint to, Int128 width, Int128 height) {
        const Int128 dx = Int128{to.x} - from.x;
        const Int128 dy = Int128{to.y} - from.y;
        if (dx == 0 && dy == 0) return std::nullopt;
        LineWalk line;
        line.x_major = Magnitude(dx) >= Magnitude(dy);
        line.a0 = line.x_major ? from.x : from.y;
        line.b0 = line.x_major ? from.y : from.x;
        const Int128 da = line.x_major ? dx : dy;
        const Int128 db = line.x_major ? dy : dx;
        const Int128 a_limit = line.x_major ? width : height;
        line.b_limit = line.x_major ? height : width;
        line.a_step = da > 0 ? 1 : -1;
        line.b_step = db >= 0 ? 1 : -1;
        line.steps = Magnitude(da);
        line.rise = Magnitude(db);
        const Int128 last_step = static_cast<Int128>(line.steps) - 1;
        line.first = line.a_step > 0 ? Max(0, -line.a0) : Max(0, line.a0 - (a_limit - 1));
        line.last = line.a_step > 0 ? Min(last_step, a_limit - 1 - line.a0) : Min(last_step, line.a0);
        if (line.first > line.last) return std::nullopt;
        return line;
    }

    // Calls visit(a, b, quotient, remainder) for each step from `first` to
    // `last` whose minor coordinate b lies inside the image, where the exact
    // minor offset is quotient + remainder / steps; it stops once the line
    // has left the image on its minor axis. Only the first step needs a
    // division; each further step adds rise / steps.
    template <class Visit>
    void Walk(Visit&& visit) const {
        const UInt128 product = static_cast<UInt128>(first) * rise;  // below 2^128
        UInt128 quotient = product / steps;
        UInt128 remainder = product % steps;
        for (Int128 i = first; i <= last; ++i) {
            const Int128 offset = static_cast<Int128>(quotient) + (2 * remainder > steps ? 1 : 0);
            const Int128 b = b0 + b_step * offset;
            if (b >= 0 && b < b_limit) {
                visit(a0 + a_step * i, b, quotient, remainder);
            } else if ((b_step > 0 && b >= b_limit) || (b_step < 0 && b < 0)) {
                break;  // past the image on the minor axis, and moving away
            }
            remainder += rise;
            if (remainder >= steps) {
                remainder -= steps;
                ++quotient;
            }
        }
    }
};

}  // namespace kurvolat
