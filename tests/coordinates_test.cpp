/*
 * Checks how a pixel of the plot becomes the text of its coordinates. Each row of the pointer
 * table fills a FakePlotInputs with layout, scales and separator, and PointerText reads its
 * settings from there. An Error is caught and its message compared like any other text, so good
 * and bad inputs share one table. A second test gives PixelValueText a value and a pixel width
 * directly, to pin down the rounding by itself.
 */
#include "plot/coordinates.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_plot_inputs.h"
#include "numbers/errors.h"

namespace kurvolat {
namespace {

struct PointerCase {
    const char* name;
    int layout;
    const char* x_scale;
    const char* y_scale;
    char separator;
    std::int64_t column;
    std::int64_t row;
    const char* text;  // or the error's message
};

// In layout 0 the origin is at column 30, row 780, and rows count downwards. Column 147 is 117
// pixels to the right, 117 * 0.02 = 2.34; row 720 is 60 pixels up, 60 * 0.02 = 1.2. A scale of
// 5000 makes a pixel 100 wide, so 3 pixels give 300.
const PointerCase kPointer[] = {
    // One pixel of a scale of 1 is 0,02: two decimals, as many as it tells.
    {"Origin", 0, "1", "1", ',', 30, 780, "x = 0; y = 0"},
    {"WholeDivisions", 0, "1", "1", ',', 130, 730, "x = 2; y = 1"},
    {"TwoDecimals", 0, "1", "1", ',', 147, 720, "x = 2,34; y = 1,2"},
    {"PointSeparator", 0, "1", "1", '.', 147, 720, "x = 2.34; y = 1.2"},
    {"LeftOfAndBelowTheOrigin", 3, "1", "1", ',', 383, 460, "x = -2,34; y = -1,2"},
    // A pixel of 0,1 (a scale of 5) tells one decimal, of 0,2 (10) too.
    {"ScaleFive", 0, "5", "10", ',', 31, 779, "x = 0,1; y = 0,2"},
    {"ScaleHalf", 0, "0,5", "0,2", ',', 31, 779, "x = 0,01; y = 0,004"},
    // Pixels wider than 1 tell no decimals; wider than 10 not even units.
    {"ScaleHundred", 0, "100", "1000", ',', 31, 779, "x = 2; y = 20"},
    {"ScaleFiveThousand", 0, "5000", "5000", ',', 33, 777, "x = 300; y = 300"},
    {"TinyScale", 0, "1E-8", "1", ',', 31, 780, "x = 2E-10; y = 0"},
    {"HugeScale", 0, "1E20", "1", ',', 1000, 780, "x = 1,94E21; y = 0"},
    {"ScaleBetweenSteps", 0, "3", "7", ',', 31, 779, "x = 0,06; y = 0,1"},
    {"MirroredScale", 0, "-1", "1", ',', 80, 780, "x = -1; y = 0"},
    {"ScaleZero", 0, "0", "1", ',', 500, 730, "x = 0; y = 1"},
    {"NoLayout", -1, "1", "1", ',', 30, 780, "Bitte einen Quadranten wählen!"},
    {"ScaleNoNumber", 0, "1", "eins", ',', 30, 780, "'eins' is not a valid floating point value"},
};

class PointerTextTest : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerTextTest, NamesThePixelsValues) {
    const PointerCase& c = GetParam();
    FakePlotInputs inputs;
    inputs.layout = c.layout;
    inputs.x_scale = c.x_scale;
    inputs.y_scale = c.y_scale;
    inputs.separator = c.separator;
    std::string text;
    try {
        text = PointerText(inputs, c.column, c.row);
    } catch (const Error& error) {
        text = error.what();
    }
    EXPECT_EQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointerTextTest, ::testing::ValuesIn(kPointer),
                         [](const auto& row) { return std::string(row.param.name); });

// The digits follow the pixel's width, rounding what lies between its steps.
TEST(PixelValueText, RoundsToThePixelsDecimal) {
    // The number of digits changes at powers of ten: a width of 0.1 gives one decimal, 0.099
    // already two, and 20 rounds 1234.5 to tens. A small negative value becomes "0" without a
    // sign, and a width of zero gives "0" too.
    const struct {
        double value;
        long double width;
        const char* text;
    } kCases[] = {
        {2.3456, 0.02L, "2,35"}, {-2.3456, 0.02L, "-2,35"}, {2.3456, 0.1L, "2,3"},   {2.3456, 0.099L, "2,35"},
        {0.004, 0.02L, "0"},     {-0.004, 0.02L, "0"},      {1234.5, 20.0L, "1230"}, {1e300, 1e290L, "1E300"},
        {0.25, 0.0L, "0"},       {1.9999, 0.01L, "2"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(PixelValueText(c.value, c.width, ','), c.text)
            << c.value << " at " << static_cast<double>(c.width);
    }
}

}  // namespace
}  // namespace kurvolat
