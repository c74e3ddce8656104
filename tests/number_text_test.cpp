/*
 * Checks turning long doubles into text of at most 15 significant digits, reading text back, and
 * rounding a value to what its text says. Tables of chosen cases come first, then exact comparison
 * of scaled integers, then generated cases held against the slow reference, whose checks return an
 * empty string on agreement and a description otherwise. The generators have fixed seeds, so a
 * failing case comes up again on the next run. The last test covers the variant that accepts
 * typographic signs and spaces. Many expected values are hexadecimal literals for the x87 format
 * with its 64-bit significand, and they hold only where long double is that type.
 */
#include "numbers/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "numbers/errors.h"
#include "tests/number_text_reference.h"

namespace kurvolat {
namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

// One representable step towards plus infinity, so for a negative x the result is smaller in
// magnitude. At 1.0 the step is 2^-63.
long double Up(long double x) { return std::nextafter(x, kInfinity); }
long double Down(long double x) { return std::nextafter(x, -kInfinity); }

// One row of a writing table. The separator is not part of the row, since it is given once for the
// whole table.
struct WriteCase {
    const char* name;
    long double value;
    const char* text;
};

// Uses EXPECT, so a wrong row does not hide the rows after it. The message adds the value in
// hexadecimal, because neighbours that differ in the last bit can share their first 15 digits.
void ExpectWritten(const std::vector<WriteCase>& cases, char separator) {
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FloatToText(c.value, separator), c.text) << reference::Show(c.value);
    }
}

// Digits are chosen from the exact binary value, not from the decimal it was typed as. The long
// double nearest 2.000000000000005 is about 2.0000000000000049999, so its sixteenth digit is 4 and
// the text is "2". For 0.99999999999999995 the carry runs through all fifteen nines and gives "1".
// Negative zero is written without its sign.
TEST(NumberTextWriting, FifteenDigitsTrailingZerosDropped) {
    ExpectWritten(
        {
            {"zero", 0.0L, "0"},
            {"negative zero", -0.0L, "0"},
            {"one", 1.0L, "1"},
            {"negative", -2.5L, "-2.5"},
            {"0.1 is not exact but shows as typed", 0.1L, "0.1"},
            {"one third", 1.0L / 3, "0.333333333333333"},
            {"0.333333333333333 times three", 0xa.aaaaaaaaaaa7aa1p-5L * 3, "0.999999999999999"},
            {"pi", 0xc.90fdaa22168c235p-2L, "3.14159265358979"},
            {"sin 1", 0xd.76aa47848677021p-4L, "0.841470984807897"},
            {"18 digits", 123456789012345678.0L, "1.23456789012346E17"},
            {"2.000000000000005 lies below its decimal", 0x8.000000000005a12p-2L, "2"},
            {"0.99999999999999995 rounds up to a new digit", 0xf.ffffffffffffc66p-4L, "1"},
            {"99999999999999.95 lies below its decimal", 0xb.5e620f47fffe666p+43L, "99999999999999.9"},
            {"9.999999999999995 lies below its decimal", 0x9.fffffffffffe97bp+0L, "9.99999999999999"},
            {"no thousands separator", 1234567.0L, "1234567"},
            {"largest", LDBL_MAX, "1.18973149535723E4932"},
            {"largest negative", -LDBL_MAX, "-1.18973149535723E4932"},
            {"smallest normal", LDBL_MIN, "3.36210314311209E-4932"},
            {"smallest denormal", 0x1p-16445L, "3.64519953188247E-4951"},
            {"three smallest denormals", 0xcp-16447L, "1.09355985956474E-4950"},
        },
        '.');
}

// Fixed notation covers magnitudes from 1E-4 up to but not including 1E15, and the choice is made
// after rounding to 15 digits. 999999999999999.5 is below 1E15, but its sixteenth digit is 5, so
// it rounds up to 1E15 and turns scientific. At the other end, values on the two sides of
// 9.999999999999995E-5 become "9.99999999999999E-5" and "0.0001".
TEST(NumberTextWriting, NotationFollowsTheDecimalExponent) {
    ExpectWritten(
        {
            {"0.0001 is fixed", 0xd.1b71758e219652cp-17L, "0.0001"},
            {"below 0.0001 is scientific", 0xd.1b71758e21947a8p-17L, "9.99999999999999E-5"},
            {"a little more rounds to 0.0001", Up(0xd.1b71758e21947a8p-17L) + 0x1p-70L, "0.0001"},
            {"1E-5", 0xa.7c5ac471b478423p-20L, "1E-5"},
            {"0.00001234", 0xc.f07e57c9c07ddf0p-20L, "1.234E-5"},
            {"0.00012345", 0.00012345L, "0.00012345"},
            {"0.001", 0.001L, "0.001"},
            {"15 whole digits", 123456789012345.0L, "123456789012345"},
            {"just below 1E15", 999999999999999.0L, "999999999999999"},
            {"999999999999999.4", 0xe.35fa9319fffd99ap+46L, "999999999999999"},
            {"999999999999999.5 rounds to 1E15", 999999999999999.5L, "1E15"},
            {"1E15", 1e15L, "1E15"},
            {"16 nines", 9999999999999999.0L, "1E16"},
            {"1.5E20", 1.5e20L, "1.5E20"},
            {"1E100", 0x9.24d692ca61be758p+329L, "1E100"},
            {"1E-100", 0xd.ff9772470297ebdp-336L, "1E-100"},
            {"1.25E-10", 0x8.9705f4136b4a597p-36L, "1.25E-10"},
            {"1E4932", 0xd.72cb2a95c7ef6cdp+16380L, "1E4932"},
            {"negative scientific", -1.5e-20L, "-1.5E-20"},
        },
        '.');
}

// Each neighbour one step below a tie shows that rounding happens once, on the exact value.
// Down(12345678901234.25) is about 12345678901234.249999; cutting it to 16 digits first would give
// back ...4.25 and then ".3", while the right text ends in ".2". The ties are exact in binary:
// 2^-22 is 2.384185791015625E-7, sixteen digits ending in 5.
TEST(NumberTextWriting, AFiveInTheSixteenthDigitRoundsAwayFromZero) {
    // Exact ties; round half to even would give ...44, ...000 and .2.
    ExpectWritten(
        {
            {"16-digit whole number", 1234567890123445.0L, "1.23456789012345E15"},
            {"just below it", Down(1234567890123445.0L), "1.23456789012344E15"},
            {"just above it", Up(1234567890123445.0L), "1.23456789012345E15"},
            {"negative", -1234567890123445.0L, "-1.23456789012345E15"},
            {"odd neighbour", 1234567890123455.0L, "1.23456789012346E15"},
            {"half", 100000000000000.5L, "100000000000001"},
            {"just below half", Down(100000000000000.5L), "100000000000000"},
            {"quarter", 12345678901234.25L, "12345678901234.3"},
            {"just below a quarter", Down(12345678901234.25L), "12345678901234.2"},
            {"three quarters negative", -12345678901234.75L, "-12345678901234.8"},
            {"tie times ten to the fifth", 1000000000000005e5L, "1.00000000000001E20"},
            {"tie times ten to the fifth, below", Down(1000000000000005e5L), "1E20"},
            {"2^-22, a tie at the 22nd decimal", 0x1p-22L, "2.38418579101563E-7"},
            {"just below 2^-22", Down(0x1p-22L), "2.38418579101562E-7"},
        },
        '.');
}

// The separator shows up only where there is a fraction, so "42" and "1E-5" are the same under
// either choice.
TEST(NumberTextWriting, TakesTheSeparatorItIsGiven) {
    ExpectWritten(
        {
            {"half", 0.5L, "0,5"},
            {"quarter tie", 12345678901234.25L, "12345678901234,3"},
            {"scientific", 1.5e20L, "1,5E20"},
            {"single digit scientific", 0xa.7c5ac471b478423p-20L, "1E-5"},
            {"whole", 42.0L, "42"},
            {"small fixed", -0.000123L, "-0,000123"},
        },
        ',');
}

// NaN is written without a sign, while infinity keeps its own.
TEST(NumberTextWriting, InfinityAndNaN) {
    EXPECT_EQ(FloatToText(kInfinity), "INF");
    EXPECT_EQ(FloatToText(-kInfinity), "-INF");
    EXPECT_EQ(FloatToText(std::numeric_limits<long double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FloatToText(-std::numeric_limits<long double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FloatToText(std::numeric_limits<long double>::signaling_NaN(), ','), "NAN");
    // An exponent without the integer bit (an "unnormal") is no number to the x87 unit.
    const unsigned char unnormal_bytes[10] = {0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F};
    long double unnormal = 0;
    // A literal cannot spell this bit pattern, so the bytes are copied in. The x87 format occupies
    // ten bytes; what remains of the long double is padding.
    std::memcpy(&unnormal, unnormal_bytes, sizeof unnormal_bytes);
    EXPECT_EQ(FloatToText(unnormal), "NAN");
}

// One row of a reading table. Unlike in the writing tables, the separator belongs to the row, so
// one table can mix both.
struct ReadCase {
    const char* text;
    char separator;
    long double value;
};

// A number needs a digit or a separator before any exponent, so "." alone reads as zero, and "-."
// as negative zero. Underflow is no error: the two rows starting 1.82259976594123730 lie on either
// side of half the smallest denormal, and read as zero and as that denormal. An exponent too long
// for any integer type still has to give zero when the digits are zero or the exponent is
// negative.
TEST(NumberTextReading, Accepts) {
    const ReadCase cases[] = {
        {"0.5", '.', 0x1p-1L},
        {"0,5", ',', 0x1p-1L},
        {"12", '.', 12.0L},
        {"  12  ", '.', 12.0L},
        {"\t-3.25\t", '.', -3.25L},
        {"+7", '.', 7.0L},
        {"+.5", '.', 0.5L},
        {"-,5", ',', -0.5L},
        {"5.", '.', 5.0L},
        {".", '.', 0.0L},
        {",", ',', 0.0L},
        {"-.", '.', -0.0L},
        {".e5", '.', 0.0L},
        {"-0", '.', -0.0L},
        {"000123.4500", '.', 123.45L},
        {"1e5", '.', 100000.0L},
        {"1E+5", '.', 100000.0L},
        {"2.5e-3", '.', 0xa.3d70a3d70a3d70ap-12L},
        {"25E-4", '.', 0xa.3d70a3d70a3d70ap-12L},
        {"1e0005", '.', 100000.0L},
        {"0.1", '.', 0xc.ccccccccccccccdp-7L},
        {"0.1000000000000000000000000000000000000001", '.', 0xc.ccccccccccccccdp-7L},
        {"1.5E20", '.', 1.5e20L},
        {"1,5E20", ',', 1.5e20L},
        {"1E4932", '.', 0xd.72cb2a95c7ef6cdp+16380L},
        {"123456789012345678901234567890", '.', 0xc.77487fb61b9f077p+93L},
        // Too small for the extended range: a denormal or zero, no error.
        {"1e-5000", '.', 0.0L},
        {"-1e-5000", '.', -0.0L},
        {"3.64519953188247E-4951", '.', 0x1p-16445L},
        {"1.8225997659412373012642029668097e-4951", '.', 0.0L},
        {"1.8225997659412373012642029668098e-4951", '.', 0x1p-16445L},
        {"1e-4950", '.', 0xcp-16447L},
        // Just below the overflow threshold, halfway above the largest value.
        {"1.189731495357231765053511589829e4932", '.', LDBL_MAX},
        // Exponents far beyond any int.
        {"0e99999999999999", '.', 0.0L},
        {"0.000e999999999999999999999999", '.', 0.0L},
        {"1e-999999999999999999", '.', 0.0L},
        {"1e-99999999999999999999999999999999999999", '.', 0.0L},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects -1, so a call that reports success without storing a result fails the
        // comparison below.
        long double value = -1;
        // ASSERT_TRUE returns from the test body, so the first refused row also skips the rows
        // after it.
        ASSERT_TRUE(TryTextToFloat(c.text, c.separator, value));
        // Same also compares the sign of zero. Plain equality would take 0.0 for -0.0 and let a
        // lost sign through.
        EXPECT_TRUE(reference::Same(value, c.value)) << reference::Show(value);
        EXPECT_TRUE(reference::Same(TextToFloat(c.text, c.separator), c.value));
    }
}

// Both ways of reading must refuse the same texts: one by returning false, the other by throwing.
// Overflow is refused although underflow is not. The last row ends in ...58983 and exceeds by one
// unit in the thirtieth decimal the text ending in ...589829, which is still accepted as LDBL_MAX;
// the halfway point above LDBL_MAX lies between them.
TEST(NumberTextReading, RejectsWithTheConversionError) {
    struct RejectCase {
        const char* text;
        char separator;
    };
    const RejectCase cases[] = {
        {"", '.'},
        {" ", '.'},
        {"\t", '.'},
        {"+", '.'},
        {"-", '.'},
        {"e5", '.'},
        {"E", '.'},
        {"1e", '.'},
        {"1e+", '.'},
        {"1e-", '.'},
        {".e", '.'},
        {"--1", '.'},
        {"+-1", '.'},
        {"1.2.3", '.'},
        {"..", '.'},
        {"0.5", ','},
        {"0,5", '.'},
        {"1 2", '.'},
        {"1 e5", '.'},
        {"1e 5", '.'},
        {"- 1", '.'},
        {"0x10", '.'},
        {"1e5.5", '.'},
        {"1e5e5", '.'},
        {"inf", '.'},
        {"INF", '.'},
        {"-INF", '.'},
        {"NAN", '.'},
        {"nan", '.'},
        {"1_000", '.'},
        {"1'000", '.'},
        {"12a", '.'},
        {"a12", '.'},
        {"\xd9\xa1", '.'},
        {"1\n", '.'},
        {"1,000.5", '.'},
        {"1e5000", '.'},
        {"-1e5000", '.'},
        {"1e999999999999999999", '.'},
        {"1.18973149535723176505351158983e4932", '.'},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A marker that shows whether a failed reading wrote to its output.
        long double value = 42;
        EXPECT_FALSE(TryTextToFloat(c.text, c.separator, value));
        EXPECT_EQ(value, 42) << "a failed reading leaves the value alone";
        try {
            (void)TextToFloat(c.text, c.separator);
            // Reached only when nothing was thrown. An exception of another type passes the
            // handler below and is reported by GoogleTest as a failure of the whole test.
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.what(), "'" + std::string(c.text) + "' is not a valid floating point value");
            EXPECT_EQ(error.text(), c.text);
        }
    }
}

// Blanks around a number are skipped in reading but stay in the message. Catching Error instead of
// ConversionError also requires that the exception can be handled through that type.
TEST(NumberTextReading, TheErrorCarriesTheWholeTextWithItsBlanks) {
    try {
        (void)TextToFloat(" 12x ");
        FAIL();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "' 12x ' is not a valid floating point value");
    }
    // The literal is split because "\02" would be a single octal escape, and the length is passed
    // because the constructor would otherwise stop at the nul. A reader that stopped there too
    // would see "1" and accept it.
    const std::string embedded_nul(
        "1\0"
        "2",
        3);
    EXPECT_THROW((void)TextToFloat(embedded_nul), ConversionError);
}

// Reading breaks ties to the even significand, unlike writing, which goes away from zero. 2^64 + 3
// lies between 2^64 + 2 and 2^64 + 4 and goes to + 4; 2^64 + 5 goes down to + 4 as well, but a 1
// thirty decimals further on lifts it to + 6. The first row is 2^53 + 1, which a detour through
// double would turn into 2^53.
TEST(NumberTextReading, RoundsToTheNearestTiesToEven) {
    const ReadCase cases[] = {
        {"9007199254740993", '.', 0x8.000000000000400p+50L},
        // 2^64 + 1, + 3 and + 5 lie halfway between neighbours 2 apart.
        {"18446744073709551617", '.', 0x1p64L},
        {"18446744073709551619", '.', 0x8.000000000000002p+61L},
        {"18446744073709551621", '.', 0x8.000000000000002p+61L},
        {"18446744073709551621.000000000000000000000000000001", '.', 0x8.000000000000003p+61L},
        {"18446744073709551620.999999999999999999999999999999", '.', 0x8.000000000000002p+61L},
        {"0.333333333333333", '.', 0xa.aaaaaaaaaaa7aa1p-5L},
        {"3.14159265358979", '.', 0xc.90fdaa2216887dep-2L},
        {"1.23456789012346E17", '.', 0xd.b4da5d3187a4800p+53L},
        {"1.23456789012346E-40", '.', 0xa.c12dab47fa11ba8p-136L},
        {"1.23456789012346E40", '.', 0x9.11f6d126622c853p+130L},
        // Just below a power of two: rounding up carries into the exponent.
        {"7410693711188236507e60", '.', 0x1p262L},
        {"9485687950320942729e62", '.', 0x1p269L},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(reference::Same(TextToFloat(c.text, c.separator), c.value))
            << reference::Show(TextToFloat(c.text, c.separator));
    }
}

// For each point the reader gets the exact midpoint to the next value, a text just below it, one
// just above it, and the midpoint followed by up to 20000 zeros and a 1. Dropping the tail of a
// long text would turn that last one into a tie. The points stop at Down(LDBL_MAX), because above
// LDBL_MAX comes infinity and there is no midpoint to write.
TEST(NumberTextReading, LongTextsAndMidpointsBetweenNeighbours) {
    // The exact midpoints decide by their last digit, thousands of places on.
    const long double points[] = {0.0L,    0x1p-16445L, 0x1.fffffffep-16400L, LDBL_MIN, 1.0L,
                                  0x1p64L, 1e300L,      Down(LDBL_MAX)};
    reference::Cases cases(7);
    for (const long double x : points) {
        for (const std::string& text : cases.MidpointTexts(x)) {
            SCOPED_TRACE(reference::Show(x));
            EXPECT_EQ(reference::CheckText(text, '.'), "");
        }
    }
    // Digit position and exponent are both far out of range here but cancel: a 1 in decimal place
    // 100001 times 10^100000 is 0.1. Limiting the exponent before counting the zeros would give a
    // wrong result. These texts are compared with fixed values because the reference refuses an
    // exponent in texts over 300 characters.
    const std::string zeros(100000, '0');
    EXPECT_EQ(TextToFloat("0." + zeros + "1e100000"), 0xc.ccccccccccccccdp-7L);
    EXPECT_EQ(TextToFloat("1" + zeros + "e-100000"), 1.0L);
    EXPECT_THROW((void)TextToFloat("1" + zeros), ConversionError);
    EXPECT_EQ(TextToFloat("0," + zeros, ','), 0.0L);
}

// The rounded value must equal, bit for bit, what reading the written text gives. LDBL_MAX can
// take part because its 15 digits are rounded down, so its text does not overflow.
TEST(NumberTextRounding, IsReadingTheWrittenText) {
    const long double values[] = {1.0L / 3,
                                  0xd.76aa47848677021p-4L,
                                  -123456789012345678.0L,
                                  1234567890123445.0L,
                                  0.1L,
                                  1e-30L,
                                  1e40L,
                                  0x1.23456789abcdef01p-4000L,
                                  0x1.23456789abcdef01p+16000L,
                                  0x1p-16445L,
                                  0x1.fffffffffffffffep-16383L,
                                  LDBL_MAX,
                                  -LDBL_MIN};
    for (const long double x : values) {
        SCOPED_TRACE(reference::Show(x));
        EXPECT_TRUE(reference::Same(RoundToNumberText(x), TextToFloat(FloatToText(x))));
    }
    EXPECT_EQ(RoundToNumberText(1.0L / 3), 0xa.aaaaaaaaaaa7aa1p-5L);
    // Negative zero is written as "0", so its sign is gone after rounding. Infinity and NaN are
    // tested directly, as the reader refuses their texts.
    EXPECT_TRUE(reference::Same(RoundToNumberText(-0.0L), 0.0L));
    EXPECT_EQ(RoundToNumberText(-kInfinity), -kInfinity);
    EXPECT_TRUE(std::isnan(RoundToNumberText(std::numeric_limits<long double>::quiet_NaN())));
}

// Around midpoints between two 15-digit numbers, in steps of 2^-62 of the
// value: within 2^-60 of a midpoint a value is never clear of it, and from
// 2^-59 on it is, with the same number text as RoundToNumberText.
TEST(NumberTextRounding, ClearOfBoundaryOnlyOutsideTheMargin) {
    reference::Cases cases(11);
    for (int i = 0; i < 400; ++i) {
        // One digit, fourteen more and a final 5 make sixteen digits, which is exactly halfway
        // between two 15-digit numbers.
        std::string midpoint = std::to_string(cases.Uniform(1, 9)) + ".";
        for (int digit = 0; digit < 14; ++digit) midpoint += std::to_string(cases.Uniform(0, 9));
        midpoint += "5E" + std::to_string(cases.Uniform(-4000, 4000));
        // The midpoint is rarely exact in binary, so boundary is the nearest long double, off by
        // at most 2^-64 of its value, a quarter of a step. Adding the offset below can round by
        // about as much again. Three steps therefore stay within 2^-60, which is four steps, and
        // nine stay beyond 2^-59, which is eight. The steps from four to eight are left untested.
        const long double boundary = (i % 2 == 0 ? 1 : -1) * TextToFloat(midpoint);
        SCOPED_TRACE(midpoint);
        for (const int step : {-3, -2, -1, 0, 1, 2, 3}) {
            const long double x = boundary + std::ldexp(boundary, -62) * step;
            EXPECT_FALSE(RoundToNumberTextClearOfBoundary(x, 60).has_value()) << step;
        }
        for (const int step : {-40, -16, -9, 9, 16, 40}) {
            const long double x = boundary + std::ldexp(boundary, -62) * step;
            const std::optional<long double> clear = RoundToNumberTextClearOfBoundary(x, 60);
            // Has to be an ASSERT, since the next line dereferences the optional.
            ASSERT_TRUE(clear.has_value()) << step;
            EXPECT_TRUE(reference::Same(*clear, RoundToNumberText(x))) << step;
        }
    }
    // Zero, the infinities and NaN give no result even though RoundToNumberText handles them, so
    // an empty optional does not always mean that a boundary is near.
    const long double kNotClear[] = {0.0L, kInfinity, -kInfinity,
                                     std::numeric_limits<long double>::quiet_NaN()};
    for (const long double x : kNotClear) EXPECT_FALSE(RoundToNumberTextClearOfBoundary(x, 60).has_value());
    EXPECT_EQ(RoundToNumberTextClearOfBoundary(0.1L, 60), RoundToNumberText(0.1L));
    // 1/3 lies a sixth of a last digit from the boundary: clear of it with a
    // margin of 2^-56 of the value, not with one of 2^-32.
    EXPECT_EQ(RoundToNumberTextClearOfBoundary(-1.0L / 3, 56), RoundToNumberText(-1.0L / 3));
    // The distance is a sixth of 1E-15, or 5E-16 of the value, about 2^-51. That is more than
    // 2^-56 and less than 2^-32.
    EXPECT_FALSE(RoundToNumberTextClearOfBoundary(-1.0L / 3, 32).has_value());
}

// The result is the sign of a * 2^p - b * 10^q for arguments (a, p, b, q). It has to be exact even
// where a side such as 10^-5000 is outside the range of long double.
TEST(NumberTextExactComparison, ComparesWithPowersOfTwoAndTen) {
    using number_text_detail::CompareWithPowers;
    EXPECT_EQ(CompareWithPowers(5, -1, 25, -1), 0);  // 2.5 against 2.5
    EXPECT_EQ(CompareWithPowers(5, -1, 26, -1), -1);
    EXPECT_EQ(CompareWithPowers(5, -1, 24, -1), 1);
    EXPECT_EQ(CompareWithPowers(1, 10, 1024, 0), 0);
    EXPECT_EQ(CompareWithPowers(1, 0, 1, -5000), 1);
    EXPECT_EQ(CompareWithPowers(1, 16000, 3, 4816), 1);  // 2^16000 = 3.03E4816
    EXPECT_EQ(CompareWithPowers(1, 16000, 4, 4816), -1);
    // Zero on both sides is equal whatever the powers are.
    EXPECT_EQ(CompareWithPowers(0, 5, 0, 7), 0);
    EXPECT_EQ(CompareWithPowers(0, 5, 1, -5000), -1);
    // 10^-4950 = 5^-4950 * 2^-4950 against the smallest denormal, and a tie in between.
    EXPECT_EQ(CompareWithPowers(1, -16445, 1, -4951), 1);
    // The smallest denormal is about 3.65E-4951, so it falls between 1E-4951 and 4E-4951.
    EXPECT_EQ(CompareWithPowers(1, -16445, 4, -4951), -1);
    // 1234567890123445 * 2 = (2 * 123456789012344 + 1) * 10
    EXPECT_EQ(CompareWithPowers(1234567890123445u, 1, 246913578024689u, 1), 0);
    // Multiplying by 4 while the power of two drops from 1 to -1 keeps the value, so the 1 taken
    // off or added moves the left side by only a half out of 2469135780246890.
    EXPECT_EQ(CompareWithPowers(1234567890123445u * 4 - 1, -1, 246913578024689u, 1), -1);
    EXPECT_EQ(CompareWithPowers(1234567890123445u * 4 + 1, -1, 246913578024689u, 1), 1);
    // 2^-22 = 5^22 * 10^-22
    EXPECT_EQ(CompareWithPowers(1, -22, 2384185791015625u, -22), 0);
    EXPECT_EQ(CompareWithPowers(1, -22, 2384185791015626u, -22), -1);
    EXPECT_EQ(CompareWithPowers(1, -22, 2384185791015624u, -22), 1);
}

// A sample of the large check, small enough for a debug build under the
// sanitizers; bench/number_text_check_bench.cpp runs millions.
class NumberTextAgainstReference : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each one starts from this seed and
    // its cases do not depend on which tests ran before.
    reference::Cases cases_{20240601};
};

// Random bits spread the exponent over the whole range, so few of those values have an ordinary
// size; the second loop draws from about 1E-30 to 1E40. The first disagreement ends the test, with
// its description as the message.
TEST_F(NumberTextAgainstReference, AnyBitPattern) {
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(reference::CheckValue(cases_.AnyFinite()), "");
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(reference::CheckValue(cases_.Everyday()), "");
}

// The tie itself must round away from zero, and one of its neighbours must round the other way.
// For a negative tie that neighbour is Up(tie).
TEST_F(NumberTextAgainstReference, TiesAndTheirNeighbours) {
    for (int i = 0; i < 600; ++i) {
        const long double tie = cases_.Tie();
        ASSERT_EQ(reference::CheckValue(tie), "");
        ASSERT_EQ(reference::CheckValue(Up(tie)), "");
        ASSERT_EQ(reference::CheckValue(Down(tie)), "");
    }
}

TEST_F(NumberTextAgainstReference, PowersOfTenAndTheirNeighbours) {
    // The last exponent reached is 4928, so neither text in the loop overflows and both optionals
    // hold a value. 1e-4951 is less than half the smallest denormal and reads as zero, so its
    // neighbours are the smallest denormals of either sign.
    for (int e = -4951; e <= 4932; e += 37) {
        const long double power = *reference::TextToFloat("1e" + std::to_string(e));
        for (const long double x : {power, Up(power), Down(power)}) ASSERT_EQ(reference::CheckValue(x), "");
        // Sixteen digits ending in 5: next to this value the result flips between fifteen nines
        // and the next power of ten.
        const long double nines = *reference::TextToFloat("9.999999999999995e" + std::to_string(e));
        for (const long double x : {nines, Up(nines), Down(nines)}) ASSERT_EQ(reference::CheckValue(x), "");
    }
    // Both ends of the range, the border between denormal and normal values, and the places where
    // the notation changes.
    for (const long double x :
         {0x1p-16445L, 0x2p-16445L, Down(LDBL_MIN), LDBL_MIN, Up(LDBL_MIN), LDBL_MAX, Down(LDBL_MAX), 1e15L,
          Down(1e15L), 999999999999999.5L, Down(999999999999999.5L), 0.0001L, Down(0.0001L), Up(0.0001L)}) {
        ASSERT_EQ(reference::CheckValue(x), "");
    }
}

// Generated texts need not be valid. For those that are not, agreement means that both readers
// refuse.
TEST_F(NumberTextAgainstReference, Texts) {
    for (int i = 0; i < 1500; ++i) {
        const char separator = i % 2 == 0 ? '.' : ',';
        ASSERT_EQ(reference::CheckText(cases_.DecimalText(separator), separator), "");
        ASSERT_EQ(reference::CheckText(cases_.Garbage(), separator), "");
    }
    for (int i = 0; i < 12; ++i) {
        // The sign is removed because MidpointTexts works only for non-negative values.
        for (const std::string& text : cases_.MidpointTexts(std::fabs(cases_.AnyFinite()))) {
            ASSERT_EQ(reference::CheckText(text, '.'), "");
        }
    }
}

// The table reads what spreadsheets and word processors write: the minus
// sign U+2212 and non-breaking, narrow and thin spaces around the number.
TEST(TableTextToFloat, ReadsTypographicForms) {
    // The literals are split after an escape because a hexadecimal escape takes in every hex digit
    // that follows, so "\x923" would be one escape. The third row shows that U+2212 also counts as
    // the sign of an exponent: 1,5E-2 is 0.015.
    const struct {
        const char* text;
        long double value;
    } reads[] = {
        {"\xE2\x88\x92"
         "3",
         -3.0L},
        {"\xC2\xA0"
         "2,5\xE2\x80\xAF",
         2.5L},
        {"\xE2\x80\x89+1,5E\xE2\x88\x92"
         "2 ",
         0.015L},
        {"+4", 4.0L},
    };
    for (const auto& read : reads) EXPECT_EQ(TableTextToFloat(read.text, ','), read.value) << read.text;
    // Inside a number they are still no part of it, and the error names the text as written.
    for (const char* text : {"1\xC2\xA0"
                             "000",
                             "\xE2\x88\x92",
                             "3\xE2\x88\x92"
                             "2"}) {
        // The lone minus sign is refused for another reason than the other two: no digit or
        // separator follows it.
        try {
            (void)TableTextToFloat(text, ',');
            ADD_FAILURE() << text;
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.text(), text);
        }
    }
}

}  // namespace
}  // namespace kurvolat
