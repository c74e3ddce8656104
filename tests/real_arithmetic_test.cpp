#include "numbers/real_arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "numbers/errors.h"

namespace kurvolat {
namespace {

using namespace real;

TEST(RealArithmetic, ErrorsCarryTheirMessages) {
    try {
        (void)Divide(1.0L, 0.0L);
        FAIL();
    } catch (const DivisionByZeroError& error) {
        EXPECT_STREQ(error.what(), "Floating point division by zero");
    }
    try {
        (void)Divide(0.0L, 0.0L);
        FAIL();
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Invalid floating point operation");
    }
    try {
        (void)Multiply(0x1p16000L, 0x1p16000L);
        FAIL();
    } catch (const OverflowError& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
}

TEST(RealArithmetic, UnderflowAndInexactPassSilently) {
    EXPECT_EQ(Multiply(0x1p-16000L, 0x1p-16000L), 0.0L);
    EXPECT_EQ(Multiply(0x1p-16000L, 0x1p-445L), 0x1p-16445L);  // the smallest denormal
    EXPECT_EQ(Divide(1.0L, 3.0L), 1.0L / 3.0L);
}

TEST(RealArithmetic, PowerRule) {
    EXPECT_EQ(Power(0.0L, 0.0L), 1.0L);
    EXPECT_EQ(Power(0.0L, 2.5L), 0.0L);
    EXPECT_EQ(Power(-2.0L, 3.0L), -8.0L);
    EXPECT_EQ(Power(2.0L, -1.0L), 0.5L);
    // Squaring stops after the highest bit: no overflow for nothing.
    EXPECT_EQ(Power(0x1p10000L, 1.0L), 0x1p10000L);
    EXPECT_THROW((void)Power(0x1p10000L, 2.0L), OverflowError);
    EXPECT_THROW((void)Power(0.0L, -1.0L), DivisionByZeroError);
    // A whole exponent beyond 2147483647 goes through the logarithm.
    EXPECT_THROW((void)Power(-2.0L, 4294967296.0L), InvalidOperationError);
    EXPECT_EQ(Power(1.0L, 4294967296.0L), 1.0L);
    EXPECT_THROW((void)Power(0.0L, -0.5L), DivisionByZeroError);
    EXPECT_EQ(Power(0x1p-10000L, 2.0L), 0.0L);
    EXPECT_THROW((void)Power(0x1p-10000L, -2.0L), DivisionByZeroError);
}

TEST(RealArithmetic, TrigonometryAtHugeAngles) {
    EXPECT_EQ(Sin(0x1p63L), 0.0L);
    EXPECT_EQ(Cos(-0x1p63L), 0.0L);
    EXPECT_NE(Sin(0x1p62L), 0.0L);
    EXPECT_EQ(Tan(0x1p63L), std::tan(0x1p63L));
}

TEST(RealArithmetic, RoundToInt64TiesToEvenAndRange) {
    struct Case {
        long double value;
        std::int64_t rounded;
    };
    const Case cases[] = {{42.5L, 42},
                          {67.5L, 68},
                          {-0.5L, 0},
                          {-1.5L, -2},
                          {2.4999L, 2},
                          {-0x1p63L, std::numeric_limits<std::int64_t>::min()},
                          {0x1p63L - 1.0L, std::numeric_limits<std::int64_t>::max()}};
    for (const Case& c : cases) EXPECT_EQ(RoundToInt64(c.value), c.rounded) << static_cast<double>(c.value);
    EXPECT_THROW((void)RoundToInt64(0x1p63L), InvalidOperationError);
    EXPECT_THROW((void)RoundToInt64(-0x1p63L - 1.0L), InvalidOperationError);
    EXPECT_THROW((void)RoundToInt64(0x1p100L), InvalidOperationError);
}

TEST(RealArithmetic, ToDoubleRange) {
    EXPECT_EQ(ToDouble(0x1.fffffffffffff7p1023L), 0x1.fffffffffffffp1023);
    EXPECT_THROW((void)ToDouble(0x1.fffffffffffff8p1023L), OverflowError);
    EXPECT_THROW((void)ToDouble(-0x1p1100L), OverflowError);
    EXPECT_EQ(ToDouble(0x1p-1100L), 0.0);
    EXPECT_EQ(ToDouble(0x1p-1074L), 0x1p-1074);
}

}  // namespace
}  // namespace kurvolat
