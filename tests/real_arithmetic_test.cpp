/*
 * Pins the long double arithmetic to exact results: which error a failing operation raises, what
 * underflow gives and which bits the elementary functions return. The comparisons have no
 * tolerance, so a change in the last bit fails. The plain functions are held against fixed values,
 * and the number-text forms against the plain functions rounded afterwards. The limits assume a
 * long double with a 64-bit significand and a largest value just below 2^16384.
 */
#include "numbers/real_arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "numbers/errors.h"
#include "numbers/number_text.h"

namespace kurvolat {
namespace {

using namespace real;

TEST(RealArithmetic, ErrorsCarryTheirMessages) {
    try {
        (void)Divide(1.0L, 0.0L);
        // FAIL returns from the test, so a missing error also skips the cases below; an error of
        // another type escapes the catch and fails the test too.
        FAIL();
    } catch (const DivisionByZeroError& error) {
        EXPECT_STREQ(error.what(), "Floating point division by zero");
    }
    // 0/0 has no defined quotient and must be told apart from 1/0 by its error type.
    try {
        (void)Divide(0.0L, 0.0L);
        FAIL();
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Invalid floating point operation");
    }
    // The product would be 2^32000, far beyond the largest long double.
    try {
        (void)Multiply(0x1p16000L, 0x1p16000L);
        FAIL();
    } catch (const OverflowError& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
}

TEST(RealArithmetic, UnderflowAndInexactPassSilently) {
    // 2^-32000 lies below half the smallest denormal, so it rounds to 0 without an error.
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
    // The true square is 2^20000. Together with the line above, this shows that the overflow
    // depends on the result and not on a spare squaring.
    EXPECT_THROW((void)Power(0x1p10000L, 2.0L), OverflowError);
    EXPECT_THROW((void)Power(0.0L, -1.0L), DivisionByZeroError);
    // A whole exponent beyond 2147483647 goes through the logarithm.
    EXPECT_THROW((void)Power(-2.0L, 4294967296.0L), InvalidOperationError);
    // The logarithm of 1 is exactly 0 and its exponential exactly 1, so even this route loses
    // nothing.
    EXPECT_EQ(Power(1.0L, 4294967296.0L), 1.0L);
    EXPECT_THROW((void)Power(0.0L, -0.5L), DivisionByZeroError);
    EXPECT_EQ(Power(0x1p-10000L, 2.0L), 0.0L);
    // The true result, 2^20000, would be an overflow. Division by zero is expected because the
    // square underflows to 0 before its reciprocal is taken.
    EXPECT_THROW((void)Power(0x1p-10000L, -2.0L), DivisionByZeroError);
}

TEST(RealArithmetic, TrigonometryAtHugeAngles) {
    // From an angle of 2^63 on, sine and cosine are both defined as 0 here, so their squares no
    // longer add up to 1. 2^62 is still computed, and the tangent has no such cut-off at 2^63.
    EXPECT_EQ(Sin(0x1p63L), 0.0L);
    EXPECT_EQ(Cos(-0x1p63L), 0.0L);
    EXPECT_NE(Sin(0x1p62L), 0.0L);
    EXPECT_EQ(Tan(0x1p63L), std::tan(0x1p63L));
}

// Inputs where glibc's logl, log2l, expl, sinl, cosl or tanl is off by an
// ulp, each with the correctly rounded result (from MPFR at 64 bits).
TEST(RealArithmetic, ElementaryFunctionsAreCorrectlyRounded) {
    struct Case {
        const char* name;
        long double (*function)(long double);
        long double argument;
        long double expected;
    };
    // Hexadecimal literals give the arguments and results bit for bit, which decimal ones would
    // leave to the compiler's rounding. In the subnormal row only 12 bits of the significand are
    // left, so rounding to 64 bits first and to 12 afterwards could go wrong.
    const Case cases[] = {
        {"Ln below 1", Ln, 0xe.2854a6be6b78e0ap-9L, -0xe.5a30e64d2d90dp-2L},
        {"Ln above 1", Ln, 0xf.b800815669ce826p+7L, 0xf.36b9a230ed8d557p-1L},
        {"Ln near 1", Ln, 0xf.79f5cdd9b5a39fcp-3L, 0xa.8ed949290a499c8p-4L},
        {"Log2 above 1", Log2, 0xb.a48bd4afa3c3f18p+11L, 0xe.8a96a2e456b109fp+0L},
        {"Log2 below 1", Log2, 0xe.26601b4f8fe3cf1p-10L, -0xc.5ac465b8d509123p-1L},
        {"Exp large", Exp, 0xe.261ff60a00fbdedp+1L, 0xe.2c86fc44d5d7836p+37L},
        {"Exp negative", Exp, -0xd.e0b2d66d69c7ccep-2L, 0xf.f0e34b40b9f0b57p-9L},
        {"Exp small", Exp, 0x9.8d346533407d4b8p-2L, 0xa.e3fae6f0f5bc5d7p+0L},
        {"Exp subnormal", Exp, -11390.5L, 0xfcep-16445L},
        {"Sin near -Pi", Sin, -0xc.a51b8ed56878104p-1L, -0xa.0e48c2a381ca9c4p-8L},
        {"Sin near Pi", Sin, 0xc.89bd06954ff0dfp-2L, 0xe.813f270a6175d91p-11L},
        {"Sin near 4 Pi", Sin, 0xc.82ad8e20974de2fp+0L, -0xe.4e3364354f2529ap-8L},
        {"Cos near Pi/2", Cos, 0x9.80ae2939669ec13p-1L, 0x9.f74fb960b4c3357p-8L},
        {"Cos near 3 Pi/2", Cos, -0xe.41f9c83d9f1eb24p+0L, -0xf.64a4de1439ee80fp-7L},
        {"Tan negative", Tan, -0xb.a10157799cf09b4p-3L, -0x8.7ea7cfe4dcf4e9dp+0L},
        {"Tan below Pi/2", Tan, 0x8.bb880eebefcaff5p-1L, 0xb.177201691b7d3afp-2L},
        {"Tan near 3 Pi/2", Tan, -0x8.723038b0398cfc5p-1L, -0xf.057c49ba2b7c775p-3L},
    };
    for (const Case& c : cases) EXPECT_EQ(c.function(c.argument), c.expected) << c.name;
    // The power rule's logarithm feeds its exponential as a value.
    EXPECT_EQ(Power(0xf.b800815669ce826p+7L, 0.5L), Exp(Multiply(0.5L, 0xf.36b9a230ed8d557p-1L)));
    // e^-11420 is below 2^-16446, half the smallest denormal, and becomes 0. The largest finite
    // exponent is about 11356.5, so 11357 overflows.
    EXPECT_EQ(Exp(-11420.0L), 0.0L);
    EXPECT_THROW((void)Exp(11357.0L), OverflowError);
    EXPECT_EQ(Ln(1.0L), 0.0L);
    EXPECT_EQ(Log2(0x1p-16445L), -16445.0L);
    // Zero is a pole and raises division by zero, while a negative argument is invalid, even one
    // as close to 0 as the smallest denormal.
    EXPECT_THROW((void)Ln(0.0L), DivisionByZeroError);
    EXPECT_THROW((void)Log2(-0x1p-16445L), InvalidOperationError);
}

// The number-text forms skip the correctly rounded value only where it
// cannot change the 15 digits. Arguments whose results lie next to a rounding
// boundary of the number text are where a wrong shortcut would show.
TEST(RealArithmetic, NumberTextFormsMatchTheCorrectlyRoundedValue) {
    // The inverse only has to land near the wanted argument, so the standard library's accuracy is
    // enough for it.
    struct Function {
        const char* name;
        long double (*to_number_text)(long double);
        long double (*correctly_rounded)(long double);
        long double (*inverse)(long double);
    };
    // Power takes two arguments, so these lambdas fix the base at e. They capture nothing and
    // therefore convert to the plain function pointers of the table.
    const auto exp_text = [](long double a) { return PowerToNumberText(2.718281828459045235L, a); };
    const auto exp_rounded = [](long double a) { return Power(2.718281828459045235L, a); };
    const Function functions[] = {
        {"Sin", SinToNumberText, Sin, [](long double y) { return std::asin(y); }},
        {"Cos", CosToNumberText, Cos, [](long double y) { return std::acos(y); }},
        {"Tan", TanToNumberText, Tan, [](long double y) { return std::atan(y); }},
        {"Power of e", exp_text, exp_rounded, [](long double y) { return std::log(y); }},
        {"Exp", ExpToNumberText, Exp, [](long double y) { return std::log(y); }},
        {"Ln", LnToNumberText, Ln, [](long double y) { return std::exp(y); }},
    };
    for (const Function& f : functions) {
        // The boundaries run from about 0.125 to 0.616, inside the domain of arcsine, arccosine
        // and logarithm. For k = 1 the boundary is 0.1246913569024685, half a unit beyond the 15th
        // digit.
        for (int k = 1; k < 400; ++k) {
            // Halfway between two 15-digit numbers, and the arguments around
            // the one whose result comes closest to it.
            const long double boundary = (0.123456789012345L + k * 0.001234567890123L) + 5e-16L;
            const long double a = f.inverse(boundary);
            for (int step = -3; step <= 3; ++step) {
                // |a| * 2^-63 is between one and two units in the last place of a, so each step
                // reaches a different neighbour.
                const long double near = a + step * std::fabs(a) * 0x1p-63L;
                const long double expected = RoundToNumberText(f.correctly_rounded(near));
                EXPECT_EQ(f.to_number_text(near), expected) << f.name << " " << static_cast<double>(near);
            }
        }
    }
    // Huge angles, where sine and cosine are 0, and the tangent's reduction.
    EXPECT_EQ(SinToNumberText(0x1p63L), 0.0L);
    EXPECT_EQ(TanToNumberText(0x1p62L), RoundToNumberText(Tan(0x1p62L)));
    // The exponent is not whole, and 2^20000.5 still has to be reported as an overflow.
    EXPECT_THROW((void)PowerToNumberText(2.0L, 20000.5L), OverflowError);
    EXPECT_EQ(PowerToNumberText(0.0L, 0.5L), 0.0L);
    EXPECT_THROW((void)ExpToNumberText(11357.0L), OverflowError);
    EXPECT_EQ(ExpToNumberText(-11420.0L), 0.0L);
    EXPECT_THROW((void)LnToNumberText(0.0L), DivisionByZeroError);
    EXPECT_THROW((void)LnToNumberText(-1.0L), InvalidOperationError);
}

TEST(RealArithmetic, RoundToInt64TiesToEvenAndRange) {
    struct Case {
        long double value;
        std::int64_t rounded;
    };
    // Ties go to the even neighbour: 42.5 falls to 42 while 67.5 rises to 68. The last two rows
    // are the ends of the int64 range, both exact in a 64-bit significand.
    const Case cases[] = {{42.5L, 42},
                          {67.5L, 68},
                          {-0.5L, 0},
                          {-1.5L, -2},
                          {2.4999L, 2},
                          {-0x1p63L, std::numeric_limits<std::int64_t>::min()},
                          {0x1p63L - 1.0L, std::numeric_limits<std::int64_t>::max()}};
    for (const Case& c : cases) EXPECT_EQ(RoundToInt64(c.value), c.rounded) << static_cast<double>(c.value);
    // One above the largest int64 and, in the next line, one below the smallest: the nearest whole
    // numbers that must be refused.
    EXPECT_THROW((void)RoundToInt64(0x1p63L), InvalidOperationError);
    EXPECT_THROW((void)RoundToInt64(-0x1p63L - 1.0L), InvalidOperationError);
    EXPECT_THROW((void)RoundToInt64(0x1p100L), InvalidOperationError);
}

TEST(RealArithmetic, ToDoubleRange) {
    // The extra digit 7 is less than half a unit of a double's last place, so the value rounds
    // down to the largest double. With 8 it is exactly half, the tie goes to the even neighbour
    // 2^1024, and that overflows.
    EXPECT_EQ(ToDouble(0x1.fffffffffffff7p1023L), 0x1.fffffffffffffp1023);
    EXPECT_THROW((void)ToDouble(0x1.fffffffffffff8p1023L), OverflowError);
    EXPECT_THROW((void)ToDouble(-0x1p1100L), OverflowError);
    // Underflow to double is silent, as in the arithmetic: 2^-1100 becomes 0, while 2^-1074, the
    // smallest double above 0, survives.
    EXPECT_EQ(ToDouble(0x1p-1100L), 0.0);
    EXPECT_EQ(ToDouble(0x1p-1074L), 0x1p-1074);
}

}  // namespace
}  // namespace kurvolat
