// A window's content that scrolls where the screen is too small for it.

#include <gtest/gtest.h>

#include "screen/scroll_fit.h"

namespace kurvolat {
namespace {

TEST(ScrollFitTest, ScrollBarsWhereTheContentDoesNotFit) {
    // A bar takes 15 from the other direction. A room 1020 wide is too narrow for 1171, so the
    // content needs 243 + 15 = 258 in height; with 250 that no longer fits and the second bar
    // comes too.
    const struct {
        const char* name;
        int room_width;
        int room_height;
        ScrollFit fit;
    } rows[] = {
        {"room to spare", 1400, 800, {1171, 243, false, false}},
        {"exactly the content", 1171, 243, {1171, 243, false, false}},
        {"too narrow", 1020, 700, {1020, 258, true, false}},
        {"too narrow, the bar's height fits just", 1020, 258, {1020, 258, true, false}},
        {"too narrow, the bar's height does not fit", 1020, 250, {1020, 250, true, true}},
        {"too low", 1400, 200, {1186, 200, false, true}},
        {"too low, the bar's width does not fit", 1180, 200, {1180, 200, true, true}},
        {"too small both ways", 1000, 200, {1000, 200, true, true}},
        {"no screen known", 0, 0, {1171, 243, false, false}},
    };
    for (const auto& row : rows) {
        // A room of 0 by 0 counts as unknown and gives the full content size without bars.
        EXPECT_EQ(FitScrolling(1171, 243, row.room_width, row.room_height, 15), row.fit) << row.name;
    }
}

}  // namespace
}  // namespace kurvolat
