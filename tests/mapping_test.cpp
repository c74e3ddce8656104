/*
 * Checks the conversion between values on the axes and pixel positions, in both directions and
 * over four layouts. Most of it is one table of cases: Map picks the function a case asks for, and
 * MapsOrFails compares either the exact result or the message of the thrown Error. Scales are
 * passed as text and parsed with the given separator, so a bad scale shows up as an error of the
 * mapping. The last test uses the overloads that take a set of inputs and counts how often these
 * read a scale.
 */
#include "plot/mapping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fake_plot_inputs.h"
#include "numbers/errors.h"

namespace kurvolat {
namespace {

// The first two lead from a value to a pixel, the last two from a pixel back to a value; the test
// compares the two kinds differently.
enum class Mapping { kToColumn, kToRow, kToValue, kRowToValue };

struct MappingCase {
    const char* name;
    Mapping mapping;
    int layout;
    const char* scale;
    char separator;
    // long double lets one field hold values as well as 64-bit positions. Where it has 64 bits of
    // mantissa, 9000000000000000030 is kept exactly, while a double would round it.
    long double input;     // a value, or a column for kToValue, a row for kRowToValue
    long double expected;  // a column, a row, or a value
    // A null pointer means the mapping must succeed. When a message is given, expected is not
    // looked at.
    const char* error;     // the message when the mapping fails
};

// One division is 50 pixels, and layout 0 has its origin at column 30, row 780. With scale 1, x =
// 1 gives 30 + 50 = 80, and y = 15 gives 780 - 750 = 30, as rows count downwards. In layout 3 with
// x scale 2, -4 gives 500 - 4/2·50 = 400. Values are divided by the scale on the way to pixels and
// multiplied on the way back, so a scale of 0 fails one way and gives 0 the other. At the far end,
// 1.8e17·50 = 9e18 still fits 64 bits, 2e17·50 = 1e19 does not.
const MappingCase kCases[] = {
    // Origins and divisions of the four layouts.
    {"L0_XOfZeroIsOrigin", Mapping::kToColumn, 0, "1", '.', 0, 30, nullptr},
    {"L0_XOfOne", Mapping::kToColumn, 0, "1", '.', 1, 80, nullptr},
    {"L0_XOfNineteen", Mapping::kToColumn, 0, "1", '.', 19, 980, nullptr},
    {"L0_YOfZeroIsOrigin", Mapping::kToRow, 0, "1", '.', 0, 780, nullptr},
    {"L0_YOfFifteen", Mapping::kToRow, 0, "1", '.', 15, 30, nullptr},
    {"L0_Column30IsZero", Mapping::kToValue, 0, "1", '.', 30, 0, nullptr},
    {"L0_Column1000", Mapping::kToValue, 0, "1", '.', 1000, 19.4, nullptr},
    {"L0_Column31IsOneFiftieth", Mapping::kToValue, 0, "1", '.', 31, 0x1.47ae147ae147bp-6, nullptr},
    {"L1_YOfZero", Mapping::kToRow, 1, "1", '.', 0, 400, nullptr},
    {"L1_YOfMinusSeven", Mapping::kToRow, 1, "1", '.', -7, 750, nullptr},
    {"L2_XOfZero", Mapping::kToColumn, 2, "1", '.', 0, 500, nullptr},
    {"L2_YOfZero", Mapping::kToRow, 2, "1", '.', 0, 780, nullptr},
    {"L3_XScale2_XOfMinusFour", Mapping::kToColumn, 3, "2", '.', -4, 400, nullptr},
    {"L3_XScale2_Column30", Mapping::kToValue, 3, "2", '.', 30, -18.8, nullptr},
    {"L3_XScale2_Column1000", Mapping::kToValue, 3, "2", '.', 1000, 20, nullptr},
    // Rows back to values, the way the pointer's row is read.
    {"L0_Row780IsZero", Mapping::kRowToValue, 0, "1", '.', 780, 0, nullptr},
    {"L0_Row30IsFifteen", Mapping::kRowToValue, 0, "1", '.', 30, 15, nullptr},
    {"L0_Row800IsBelowTheAxis", Mapping::kRowToValue, 0, "1", '.', 800, -0.4, nullptr},
    {"L3_YScale2_Row0", Mapping::kRowToValue, 3, "2", '.', 0, 16, nullptr},
    {"L1_CommaScale_Row450", Mapping::kRowToValue, 1, "0,5", ',', 450, -0.5, nullptr},
    {"NegativeYScaleMirrorsBack", Mapping::kRowToValue, 0, "-1", '.', 730, -1, nullptr},
    {"YScaleZeroGivesValueZero", Mapping::kRowToValue, 0, "0", '.', 30, 0, nullptr},
    {"WordYScaleBack", Mapping::kRowToValue, 0, "eins", '.', 30, 0,
     "'eins' is not a valid floating point value"},
    {"NoLayoutRowValue", Mapping::kRowToValue, -1, "1", '.', 30, 0, nullptr},

    // Halfway positions go to the even neighbour.
    {"Tie_42_5_To42", Mapping::kToColumn, 0, "1", '.', 0.25, 42, nullptr},
    {"Tie_67_5_To68", Mapping::kToColumn, 0, "1", '.', 0.75, 68, nullptr},
    {"Tie_767_5_To768", Mapping::kToRow, 0, "1", '.', 0.25, 768, nullptr},
    {"Tie_742_5_To742", Mapping::kToRow, 0, "1", '.', 0.75, 742, nullptr},
    {"Tie_487_5_To488", Mapping::kToColumn, 3, "1", '.', -0.25, 488, nullptr},
    {"Tie_Minus7_5_ToMinus8", Mapping::kToColumn, 0, "1", '.', -0.75, -8, nullptr},

    // Scales: the locale's separator, a mirrored axis, scales of 0.
    {"CommaScaleWithCommaSeparator", Mapping::kToColumn, 0, "0,5", ',', 1, 130, nullptr},
    {"DotScaleWithCommaSeparator", Mapping::kToColumn, 0, "0.5", ',', 1, 0,
     "'0.5' is not a valid floating point value"},
    {"CommaValueWithCommaSeparator", Mapping::kToValue, 0, "0,5", ',', 130, 1, nullptr},
    {"NegativeScaleMirrors", Mapping::kToColumn, 0, "-1", '.', 1, -20, nullptr},
    {"NegativeYScaleMirrors", Mapping::kToRow, 0, "-1", '.', 1, 830, nullptr},
    {"ScaleWithBlanksAndExponent", Mapping::kToColumn, 0, " 1E-1 ", '.', 1, 530, nullptr},
    {"XScaleZeroDividesByZero", Mapping::kToColumn, 0, "0", '.', 1, 0, "Floating point division by zero"},
    {"XScaleZeroOfZeroIsInvalid", Mapping::kToColumn, 0, "0", '.', 0, 0, "Invalid floating point operation"},
    {"YScaleZeroDividesByZero", Mapping::kToRow, 0, "0", '.', -3, 0, "Floating point division by zero"},
    {"YScaleZeroOfZeroIsInvalid", Mapping::kToRow, 0, "0", '.', 0, 0, "Invalid floating point operation"},
    {"XScaleZeroGivesValueZero", Mapping::kToValue, 0, "0", '.', 1000, 0, nullptr},
    {"XScaleZeroGivesValueZeroLeftOfOrigin", Mapping::kToValue, 0, "0", '.', -7, 0, nullptr},

    // Scale texts that are not numbers.
    {"EmptyXScale", Mapping::kToColumn, 0, "", '.', 1, 0, "'' is not a valid floating point value"},
    {"WordYScale", Mapping::kToRow, 0, "eins", '.', 1, 0, "'eins' is not a valid floating point value"},
    {"WordXScaleBack", Mapping::kToValue, 0, "1/2", '.', 30, 0, "'1/2' is not a valid floating point value"},

    // Far off: kept exactly as far as 64 bits reach, an error beyond.
    {"FarAboveTheWindow", Mapping::kToRow, 0, "1", '.', 100, -4220, nullptr},
    {"BeyondInt32Kept", Mapping::kToColumn, 0, "1", '.', 1e9, 50000000030, nullptr},
    {"FarLeftKept", Mapping::kToColumn, 0, "1", '.', -1e15, -49999999999999970, nullptr},
    {"LargestKept", Mapping::kToColumn, 0, "1", '.', 1.8e17, 9000000000000000030, nullptr},
    {"FarBelowKept", Mapping::kToRow, 0, "1", '.', -1.8e17, 9000000000000000780, nullptr},
    {"BeyondInt64Column", Mapping::kToColumn, 0, "1", '.', 2e17, 0, "Invalid floating point operation"},
    {"BeyondInt64Row", Mapping::kToRow, 0, "1", '.', -2e17, 0, "Invalid floating point operation"},
    {"TinyScaleOverflows", Mapping::kToColumn, 0, "1E-4900", '.', 1e300, 0, "Floating point overflow"},
    {"ValueBeyondDouble", Mapping::kToValue, 0, "1E4000", '.', 1000, 0, "Floating point overflow"},
    {"ColumnBeyondInt32", Mapping::kToValue, 0, "1", '.', 5000000030, 1e8, nullptr},

    // No layout selected: towards pixels the layout is checked before the
    // scale is read; the value of a column is 0, whatever the scale.
    {"NoLayoutColumn", Mapping::kToColumn, -1, "1", '.', 1, 0, "Bitte einen Quadranten wählen!"},
    {"NoLayoutRow", Mapping::kToRow, -1, "1", '.', 1, 0, "Bitte einen Quadranten wählen!"},
    {"NoLayoutValue", Mapping::kToValue, -1, "1", '.', 1000, 0, nullptr},
    {"LayoutFourValueWithBadScale", Mapping::kToValue, 4, "x", '.', 30, 0, nullptr},
    {"NoLayoutBeforeBadScale", Mapping::kToColumn, -1, "x", '.', 1, 0, "Bitte einen Quadranten wählen!"},
    {"LayoutFourIsNone", Mapping::kToRow, 4, "1", '.', 1, 0, "Bitte einen Quadranten wählen!"},
};

class MappingTest : public ::testing::TestWithParam<MappingCase> {};

// Narrows the input to the type the chosen function takes, a double for values and a 64-bit
// integer for pixels. Errors are not caught here but pass on to the test.
long double Map(const MappingCase& c) {
    switch (c.mapping) {
        case Mapping::kToColumn:
            return static_cast<long double>(
                RealToPixelx(c.layout, c.scale, static_cast<double>(c.input), c.separator));
        case Mapping::kToRow:
            return static_cast<long double>(
                RealToPixely(c.layout, c.scale, static_cast<double>(c.input), c.separator));
        case Mapping::kToValue:
            return PixelToRealx(c.layout, c.scale, static_cast<std::int64_t>(c.input), c.separator);
        case Mapping::kRowToValue:
            return PixelToRealy(c.layout, c.scale, static_cast<std::int64_t>(c.input), c.separator);
    }
    // Not reached for the four enumerators; it gives the function a defined result on every path.
    return 0;
}

TEST_P(MappingTest, MapsOrFails) {
    const MappingCase& c = GetParam();
    if (c.error == nullptr) {
        if (c.mapping == Mapping::kToValue || c.mapping == Mapping::kRowToValue) {
            // Both sides are brought to double and compared without tolerance, so the result has
            // to be the very double nearest to the expected number, such as 0.02 for column 31.
            EXPECT_EQ(static_cast<double>(Map(c)), static_cast<double>(c.expected));
        } else {
            // Compared as 64-bit integers, so that even the last digit of the far-off positions
            // counts.
            EXPECT_EQ(static_cast<std::int64_t>(Map(c)), static_cast<std::int64_t>(c.expected));
        }
        // What follows is for cases that must fail.
        return;
    }
    try {
        Map(c);
        // Reached only if Map returned normally. An exception of another type is not caught below
        // and makes GoogleTest report the case as failed.
        ADD_FAILURE() << "no error, expected: " << c.error;
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), c.error);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MappingTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(MappingFromInputs, ReadsTheScaleAtEveryCall) {
    FakePlotInputs inputs;
    // Relies on the fake's initial settings acting as layout 0 with scale 1: 30 + 50 = 80.
    EXPECT_EQ(RealToPixelx(inputs, 1), 80);
    inputs.x_scale = "0,5";
    inputs.separator = ',';
    // The scale changed between two calls on the same object. One division is now 0,5, so x = 1
    // lies two divisions out, at 30 + 100 = 130; a remembered scale would still give 80.
    EXPECT_EQ(RealToPixelx(inputs, 1), 130);
    EXPECT_EQ(PixelToRealx(inputs, 130), 1.0);
    inputs.layout = 3;
    inputs.y_scale = "2";
    // The horizontal axis of layout 3 lies at row 400, and 2 is one division at scale 2, so the
    // result is 400 - 50 = 350.
    EXPECT_EQ(RealToPixely(inputs, 2), 350);
    // Three calls for x and one for y: each reads its own axis's scale once and leaves the other
    // one alone.
    EXPECT_EQ(inputs.x_scale_reads, 3);
    EXPECT_EQ(inputs.y_scale_reads, 1);
}

}  // namespace
}  // namespace kurvolat
