// Where a window stands on a screen smaller than its designed place needs.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "screen/window_placement.h"

namespace kurvolat {

void PrintTo(const ScreenRect& rect, std::ostream* out) {
    *out << '(' << rect.left << ", " << rect.top << ") " << rect.width << 'x' << rect.height;
}

namespace {

struct PlacementCase {
    const char* name;
    ScreenRect frame;
    ScreenRect area;
    ScreenRect placed;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, WithinTheArea) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(PlaceWithin(c.frame, c.area), c.placed);
}

// The plot window's frame (1014 x 832 and a title bar) at (180, 32), the main
// window's at (175, 453); areas of common screens, one with a panel on top.
INSTANTIATE_TEST_SUITE_P(
    Screen, Placement,
    ::testing::Values(
        PlacementCase{"FitsWhereDesigned", {180, 32, 1014, 856}, {0, 0, 1440, 900}, {180, 32, 1014, 856}},
        PlacementCase{"TouchesTheEdges", {0, 0, 1440, 900}, {0, 0, 1440, 900}, {0, 0, 1440, 900}},
        PlacementCase{"RunsOffTheRight", {175, 453, 1170, 262}, {0, 0, 1280, 720}, {110, 453, 1170, 262}},
        PlacementCase{"RunsOffTheBottom", {175, 600, 1170, 262}, {0, 0, 1366, 768}, {175, 506, 1170, 262}},
        PlacementCase{"HigherThanTheArea", {180, 32, 1014, 856}, {0, 0, 1366, 768}, {180, 0, 1014, 856}},
        PlacementCase{"BelowAPanel", {180, 10, 1014, 600}, {0, 27, 1366, 741}, {180, 27, 1014, 600}},
        PlacementCase{"WiderThanTheArea", {180, 32, 1014, 856}, {0, 27, 800, 573}, {0, 27, 1014, 856}},
        PlacementCase{
            "LeftOfASecondScreen", {100, 100, 300, 200}, {1440, 0, 1920, 1080}, {1440, 100, 300, 200}},
        PlacementCase{"EmptyArea", {180, 32, 1014, 856}, {0, 0, 0, 0}, {0, 0, 1014, 856}}),
    [](const ::testing::TestParamInfo<PlacementCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kurvolat
