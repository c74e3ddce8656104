// How far a window too large for the room the screen leaves it is scaled.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "screen/view_scale.h"

namespace kurvolat {
namespace {

struct ScaleCase {
    const char* name;
    int room_width;
    int room_height;
    double scale;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << "room " << c.room_width << 'x' << c.room_height;
}

class Scale : public ::testing::TestWithParam<ScaleCase> {};

// The plot window's client area, 1014 x 832, in the room of common screens.
TEST_P(Scale, FitsTheRoom) {
    const ScaleCase& c = GetParam();
    const double scale = FitScale(1014, 832, c.room_width, c.room_height);
    EXPECT_DOUBLE_EQ(scale, c.scale);
    if (scale > kMinimumFitScale && scale < 1) {
        // Scaled, it fills the room on the tighter axis to the pixel.
        EXPECT_LE(ScaledLength(1014, scale), c.room_width);
        EXPECT_LE(ScaledLength(832, scale), c.room_height);
        EXPECT_TRUE(ScaledLength(1014, scale) == c.room_width || ScaledLength(832, scale) == c.room_height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screen, Scale,
    ::testing::Values(ScaleCase{"Fits", 1440, 900, 1}, ScaleCase{"FitsExactly", 1014, 832, 1},
                      ScaleCase{"Laptop", 1366, 768, 768.0 / 832}, ScaleCase{"Hd", 1280, 720, 720.0 / 832},
                      ScaleCase{"UnderATitleBar", 1366, 741, 741.0 / 832},
                      ScaleCase{"Narrow", 800, 1200, 800.0 / 1014}, ScaleCase{"Tiny", 400, 300, 0.5},
                      ScaleCase{"NoScreen", 0, 0, 1}, ScaleCase{"NoHeight", 1366, 0, 1}),
    [](const ::testing::TestParamInfo<ScaleCase>& row) { return std::string(row.param.name); });

// Every whole length of the room comes back whole after scaling down to it,
// not one pixel short.
TEST(ScaledLength, GivesBackTheRoom) {
    for (int room = 416; room <= 832; ++room) {
        EXPECT_EQ(ScaledLength(832, FitScale(1014, 832, 2000, room)), room) << room;
    }
    EXPECT_EQ(ScaledLength(1014, 720.0 / 832), 877);  // 877.5 rounds down
    EXPECT_EQ(ScaledLength(18, 1), 18);
}

}  // namespace
}  // namespace kurvolat
