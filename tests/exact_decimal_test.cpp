/*
 * Checks exact fractions against their decimal text in both directions. The rounding cases build a
 * fraction from integers and a power of ten and compare its text of at most 15 significant digits.
 * The reading cases go from text to a fraction in lowest terms, and the last test expects a
 * ConversionError. The decimal separator is a comma throughout.
 */
#include "regression/exact_decimal.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "numbers/errors.h"
#include "regression/flint_values.h"

namespace kurvolat {
namespace {

// Keeping the power of ten apart lets a long describe values far outside a double, such as 5 /
// 10^4000.
struct RoundCase {
    const char* name;
    long numerator;
    long denominator;
    long power_of_ten;  // the fraction times 10^power_of_ten
    std::string text;

    // GoogleTest finds this by argument-dependent lookup; without it a failing row would be
    // printed as raw bytes.
    friend void PrintTo(const RoundCase& row, std::ostream* out) { *out << row.name; }
};

// clang-format off
const RoundCase kRounds[] = {
    {"Zero", 0, 1, 0, "0"},
    {"OneThird", 1, 3, 0, "0,333333333333333"},
    {"TwoThirdsRoundUp", 2, 3, 0, "0,666666666666667"},
    {"NegativeTwoThirds", -2, 3, 0, "-0,666666666666667"},
    {"SmallestFixed", 12345, 1, -8, "0,00012345"},
    {"BelowFixed", 1, 1, -5, "1E-5"},
    {"LargestFixed", 999999999999999, 1, 0, "999999999999999"},
    {"TieAwayFromZero", 1000000000000005, 1, -15, "1,00000000000001"},
    {"NegativeTieAwayFromZero", -1000000000000005, 1, -15, "-1,00000000000001"},
    {"TieCarriesIntoTheNextPower", 9999999999999995, 1, -1, "1E15"},
    {"JustBelowTheTie", 1000000000000004999, 1, -18, "1"},
    {"Scientific", 123456789012345678, 1, 0, "1,23456789012346E17"},
    {"FarOutside", 5, 1, -4000, "5E-4000"},
};
// clang-format on

class ExactRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(ExactRounding, WritesFifteenCorrectlyRoundedDigits) {
    const RoundCase& c = GetParam();
    Rational value;
    fmpq_set_si(value.get(), c.numerator, static_cast<ulong>(c.denominator));
    Integer power;
    // The exponent parameter is unsigned, so the magnitude goes in here and the sign picks
    // division or multiplication below: 12345 with -8 becomes 12345 / 10^8.
    fmpz_ui_pow_ui(power.get(), 10,
                   static_cast<ulong>(c.power_of_ten < 0 ? -c.power_of_ten : c.power_of_ten));
    if (c.power_of_ten < 0) {
        fmpq_div_fmpz(value.get(), value.get(), power.get());
    } else {
        fmpq_mul_fmpz(value.get(), value.get(), power.get());
    }
    // Ties go away from zero: 1,000000000000005 has 16 digits and becomes 1,00000000000001, while
    // 1,000000000000004999 falls back to 1.
    EXPECT_EQ(ExactToNumberText(value.get(), ','), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, ExactRounding, ::testing::ValuesIn(kRounds),
                         [](const auto& row) { return std::string(row.param.name); });

// The 23-decimal case would lose its last digit if the text passed through a double.
TEST(ExactDecimal, ReadsTheDigitsAsWritten) {
    const struct {
        const char* text;
        const char* fraction;
    } reads[] = {
        {"0,1", "1/10"},
        {" -1,5E-3 ", "-3/2000"},
        {"+2e2", "200"},
        {",5", "1/2"},
        {"0,30000000000000000000001", "30000000000000000000001/100000000000000000000000"},
        {"-0", "0"},
        {"12,", "12"},
    };
    for (const auto& read : reads) {
        Rational value;
        ReadExactDecimal(value.get(), read.text, ',');
        // Given no buffer, FLINT allocates the string, hence flint_free below. A whole number is
        // written without a denominator, so "+2e2" gives "200".
        char* written = fmpq_get_str(nullptr, 10, value.get());
        EXPECT_EQ(std::string(written), read.fraction) << read.text;
        flint_free(written);
    }
}

// "0.5" is refused because the separator is a comma, and "1E99999" although its form is that of a
// number.
TEST(ExactDecimal, RefusesWhatNumberTextRefuses) {
    for (const char* text : {"", "0.5", "1E", "zwei", "1E99999"}) {
        Rational value;
        EXPECT_THROW(ReadExactDecimal(value.get(), text, ','), ConversionError) << text;
    }
}

}  // namespace
}  // namespace kurvolat
