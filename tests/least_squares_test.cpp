/*
 * Fits small value tables and compares the coefficients, R² and texts with expected strings, digit
 * for digit. Two tables of cases drive FitOneModel: kFits for fits that succeed, kRefusals for
 * tables that a model turns down. A refusal comes back inside the returned Fit, while text that
 * cannot be read or lies out of range is thrown as Error. Single tests at the end cover those
 * errors, the list of fits from FitAllModels, the keypad text, the drawn values and the model
 * keys.
 */
#include "regression/least_squares.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "numbers/errors.h"
#include "tabledata/table_text.h"

namespace kurvolat {
namespace {

// Pairs up by index and takes the length from x, so y needs at least as many texts as x; a longer
// y would be cut off without notice. The x text goes first in each TableLine.
std::vector<TableLine> Pairs(const std::vector<std::string>& x, const std::vector<std::string>& y) {
    std::vector<TableLine> lines;
    for (std::size_t i = 0; i < x.size(); ++i) lines.push_back({x[i], y[i]});
    return lines;
}

// Both ends are included: Integers(0, 12) gives 13 texts, which must match the number of y texts
// beside it. With from greater than to the result is empty.
std::vector<std::string> Integers(int from, int to) {
    std::vector<std::string> texts;
    for (int i = from; i <= to; ++i) texts.push_back(std::to_string(i));
    return texts;
}

// A series with measuring noise, 13 pairs; the expected digits come from an
// independent rational and 600-bit computation, rounded to 15 digits.
const std::vector<TableLine> kNoisy =
    Pairs({"0,5", "1,25", "2", "3,75", "4,5", "5", "6,125", "7", "8,5", "9", "10,25", "11", "12"},
          {"2,13", "3,87", "5,41", "9,02", "10,9", "11,7", "14,31", "16,2", "19,8", "20,65", "23,4", "25,09",
           "27,3"});

// y = 1 + x + … + x⁵ and y = 1 + 0,1·x + … + 0,00001·x⁵ at x = 0 … 12: the
// Wampler 1 and 2 polynomials of NIST's reference data, on 13 points.
std::vector<TableLine> Wampler(bool tenths) {
    std::vector<TableLine> lines;
    // Thirteen points against the six coefficients of a quintic, so the fit has to solve a true
    // least-squares problem and not merely pass through as many points as it has unknowns.
    for (long x = 0; x <= 12; ++x) {
        if (!tenths) {
            long y = 0;
            // Horner's scheme with all coefficients 1: for x = 2, y runs through 1, 3, 7, 15, 31
            // and 63, which is 1 + 2 + 4 + 8 + 16 + 32. The largest value, 271453 at x = 12, fits
            // a long of 32 bits too.
            for (int k = 5; k >= 0; --k) y = y * x + 1;
            lines.push_back({std::to_string(x), std::to_string(y)});
        } else {
            // Σ x^k 10^(5-k) / 10^5, written exactly.
            long scaled = 0;
            // The same scheme with 10^(5-k) as the coefficient of x^k. For x = 1 scaled runs
            // through 1, 11, 111, 1111, 11111 and 111111, which becomes the text 1,11111. Whole
            // numbers are used because 0,1 has no exact binary form.
            for (int k = 5; k >= 0; --k)
                scaled = scaled * x + [k] {
                    // Gives 10^(5-k) by one multiplication for each i from k to 4: 1 for k = 5,
                    // 100 for k = 3, 100000 for k = 0.
                    long p = 1;
                    for (int i = k; i < 5; ++i) p *= 10;
                    return p;
                }();
            std::string digits = std::to_string(scaled);
            // Five digits stay behind the comma. The position cannot fall below zero, since scaled
            // is at least 100000 (at x = 0, giving 1,00000) and so has six digits or more.
            digits.insert(digits.size() - 5, ",");
            lines.push_back({std::to_string(x), digits});
        }
    }
    return lines;
}

// The parabola (x − 10000006)² + 0,5 at x = 10000000 … 10000012: sums of x⁴
// near 10^29 make normal equations in doubles useless; exactly, c is the
// 16-digit 100000120000036,5, whose tie rounds away from zero.
std::vector<TableLine> FarParabola() {
    std::vector<TableLine> lines;
    for (int i = 0; i <= 12; ++i) {
        // The square is a whole number, so appending the half as text keeps y exact: i = 0 gives
        // 36,5, and i = 6 gives the lowest point, 0,5.
        lines.push_back({std::to_string(10000000 + i), std::to_string((i - 6) * (i - 6)) + ",5"});
    }
    return lines;
}

// One fit that must succeed. The coefficients stand in the order of the equation, for polynomials
// from the highest power down, with zeros kept: the cubic without a square term still lists four.
// Numbers are written with a comma because the test passes that separator.
struct FitCase {
    const char* name;
    FitModel model;
    std::vector<TableLine> pairs;
    std::vector<std::string> coefficients;
    std::string r_squared;
    std::string equation;

    // GoogleTest finds this function through the argument's type and prints the name when a case
    // fails; without it the struct would appear as a dump of bytes.
    friend void PrintTo(const FitCase& row, std::ostream* out) { *out << row.name; }
};

// Initialized in order of definition within this file, so kNoisy has to stay above this table,
// which copies it. NistNoInt2 can be checked by hand: Σxy = 56 and Σx² = 77 give 56/77 =
// 0,727272727272727, and R² is (56²/77) / Σy² = 40,727… / 41, measured against Σy² and not against
// the spread around the mean.
const FitCase kFits[] = {
    // Exact data of every model.
    {"ThroughOrigin",
     FitModel::kThroughOrigin,
     Pairs({"1", "2", "3", "4"}, {"2,5", "5", "7,5", "10"}),
     {"2,5"},
     "1",
     "y = 2,5·x"},
    {"Line",
     FitModel::kLine,
     Pairs({"-2", "0", "1", "3"}, {"7", "4", "2,5", "-0,5"}),
     {"-1,5", "4"},
     "1",
     "y = -1,5·x + 4"},
    {"Parabola",
     FitModel::kParabola,
     Pairs({"0", "1", "2", "3", "4"}, {"1", "-0,5", "-1", "-0,5", "1"}),
     {"0,5", "-2", "1"},
     "1",
     "y = 0,5·x² − 2·x + 1"},
    {"CubicWithoutSquare",
     FitModel::kCubic,
     Pairs({"-2", "-1", "0", "1", "2", "3"}, {"-4", "1", "0", "-1", "4", "21"}),
     {"1", "0", "-2", "0"},
     "1",
     "y = 1·x³ − 2·x"},
    {"Quartic",
     FitModel::kQuartic,
     Pairs({"-2", "-1", "0", "1", "2"}, {"16", "1", "0", "1", "16"}),
     {"1", "0", "0", "0", "0"},
     "1",
     "y = 1·x⁴"},
    {"Wampler1OnThirteenPoints",
     FitModel::kQuintic,
     Wampler(false),
     {"1", "1", "1", "1", "1", "1"},
     "1",
     "y = 1·x⁵ + 1·x⁴ + 1·x³ + 1·x² + 1·x + 1"},
    {"Wampler2OnThirteenPoints",
     FitModel::kQuintic,
     Wampler(true),
     {"1E-5", "0,0001", "0,001", "0,01", "0,1", "1"},
     "1",
     "y = 1E-5·x⁵ + 0,0001·x⁴ + 0,001·x³ + 0,01·x² + 0,1·x + 1"},
    {"Inverse",
     FitModel::kInverse,
     Pairs({"1", "2", "3", "-4", "6"}, {"12", "6", "4", "-3", "2"}),
     {"12"},
     "1",
     "y = 12 / x"},
    {"Power",
     FitModel::kPower,
     Pairs({"1", "2", "3", "4", "5"}, {"2", "16", "54", "128", "250"}),
     {"2", "3"},
     "1",
     "y = 2·x^3"},
    {"ExponentialThreeTimesTwoToTheX",
     FitModel::kExponential,
     Pairs(Integers(0, 12),
           {"3", "6", "12", "24", "48", "96", "192", "384", "768", "1536", "3072", "6144", "12288"}),
     {"3", "0,693147180559945"},
     "1",
     "y = 3·e^(0,693147180559945·x)"},
    {"ConstantOnTheLogarithmicScale",
     FitModel::kExponential,
     Pairs({"1", "2"}, {"0,7", "0,7"}),
     {"0,7", "0"},
     "1",
     "y = 0,7·e^(0·x)"},
    // NIST StRD NoInt1 and NoInt2, certified B1 and R² (without intercept).
    {"NistNoInt1",
     FitModel::kThroughOrigin,
     Pairs(Integers(60, 70), Integers(130, 140)),
     {"2,07438016528926"},
     "0,999365492298663",
     "y = 2,07438016528926·x"},
    {"NistNoInt2",
     FitModel::kThroughOrigin,
     Pairs({"4", "5", "6"}, {"3", "4", "4"}),
     {"0,727272727272727"},
     "0,993348115299335",
     "y = 0,727272727272727·x"},
    {"IllConditionedParabola",
     FitModel::kParabola,
     FarParabola(),
     {"1", "-20000012", "100000120000037"},
     "1",
     "y = 1·x² − 20000012·x + 100000120000037"},
    // Measured values with noise.
    {"NoisyThroughOrigin",
     FitModel::kThroughOrigin,
     kNoisy,
     {"2,3064360950992"},
     "0,999063317810468",
     "y = 2,3064360950992·x"},
    {"NoisyLine",
     FitModel::kLine,
     kNoisy,
     {"2,18886955061839", "0,981167314902904"},
     "0,999780793366374",
     "y = 2,18886955061839·x + 0,981167314902904"},
    {"NoisyParabola",
     FitModel::kParabola,
     kNoisy,
     {"0,00470036529100104", "2,13055179668217", "1,09993055396359"},
     "0,999828125047458",
     "y = 0,00470036529100104·x² + 2,13055179668217·x + 1,09993055396359"},
    {"NoisyQuintic",
     FitModel::kQuintic,
     kNoisy,
     {"0,000135418854147917", "-0,00440574349706895", "0,0507891152171385", "-0,240544229132246",
      "2,57799825433434", "0,90334999550116"},
     "0,999880944988419",
     "y = 0,000135418854147917·x⁵ − 0,00440574349706895·x⁴ + 0,0507891152171385·x³ − 0,240544229132246·x² + "
     "2,57799825433434·x + 0,90334999550116"},
    {"NoisyInverse",
     FitModel::kInverse,
     kNoisy,
     {"6,47607012044458"},
     "0,0600811053603376",
     "y = 6,47607012044458 / x"},
    {"NoisyPower",
     FitModel::kPower,
     kNoisy,
     {"3,31583341838551", "0,821659133261648"},
     "0,993472354887265",
     "y = 3,31583341838551·x^0,821659133261648"},
    {"NoisyExponential",
     FitModel::kExponential,
     kNoisy,
     {"3,46767382736653", "0,195630153833204"},
     "0,8983413525959",
     "y = 3,46767382736653·e^(0,195630153833204·x)"},
};

class LeastSquaresFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LeastSquaresFit, GivesTheRoundedExactCoefficients) {
    const FitCase& c = GetParam();
    const Fit fit = FitOneModel(c.model, c.pairs, ',');
    // A refused fit ends the case here and prints its reason, so the comparisons below do not bury
    // it under further failures.
    ASSERT_TRUE(fit.Fitted()) << fit.refusal;
    std::vector<std::string> texts;
    for (const auto& coefficient : fit.coefficients) texts.push_back(coefficient.text);
    // Comparing texts checks the notation as well as the value: 1E-5 and 0,00001 are the same
    // number but would not match. The vectors must also agree in length, so a missing zero
    // coefficient is noticed.
    EXPECT_EQ(texts, c.coefficients);
    EXPECT_EQ(fit.r_squared, c.r_squared);
    EXPECT_EQ(fit.equation, c.equation);
}

// The lambda names each case after its row, and GoogleTest needs these names to be unique within
// the suite. Without it the cases would be numbered 0, 1, 2 and so on.
INSTANTIATE_TEST_SUITE_P(Models, LeastSquaresFit, ::testing::ValuesIn(kFits),
                         [](const auto& row) { return std::string(row.param.name); });

// One table the model must refuse; reason is the whole expected message, not a part of it.
struct RefusalCase {
    const char* name;
    FitModel model;
    std::vector<TableLine> pairs;
    std::string reason;

    friend void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.name; }
};

// Pairs are counted from 1 in the messages: InverseAtZero has its zero at index 1 and expects
// Wertepaar 2. Having enough pairs does not suffice: TooFewDistinctX has five, but only the x
// values 1, 2 and 3, where a cubic needs four different ones.
const RefusalCase kRefusals[] = {
    {"OnePairForALine", FitModel::kLine, Pairs({"1"}, {"2"}),
     "Zu wenige Wertepaare: nötig sind mindestens 2."},
    {"AllXEqual", FitModel::kLine, Pairs({"2", "2", "2"}, {"1", "2", "3"}), "Alle x-Werte sind gleich."},
    {"TooFewDistinctX", FitModel::kCubic, Pairs({"1", "2", "3", "3", "1"}, {"1", "2", "3", "4", "5"}),
     "Zu wenige verschiedene x-Werte: nötig sind mindestens 4."},
    {"QuinticFromFivePairs", FitModel::kQuintic, Pairs(Integers(1, 5), Integers(1, 5)),
     "Zu wenige Wertepaare: nötig sind mindestens 6."},
    {"OriginLineThroughXZero", FitModel::kThroughOrigin, Pairs({"0", "0"}, {"1", "2"}),
     "Alle x-Werte sind 0."},
    {"InverseAtZero", FitModel::kInverse, Pairs({"1", "0"}, {"1", "2"}),
     "Wertepaar 2 hat x = 0; dort ist y = a / x nicht definiert."},
    {"PowerOfNegativeX", FitModel::kPower, Pairs({"1", "-2"}, {"1", "2"}),
     "Der Logarithmus braucht positive Werte; Wertepaar 2 hat x ≤ 0."},
    {"ExponentialOfZeroY", FitModel::kExponential, Pairs({"1", "2", "3"}, {"1", "0", "2"}),
     "Der Logarithmus braucht positive Werte; Wertepaar 2 hat y ≤ 0."},
    {"ExponentialOfOnePair", FitModel::kExponential, Pairs({"1"}, {"1"}),
     "Zu wenige Wertepaare: nötig sind mindestens 2."},
    {"PowerWithAllXEqual", FitModel::kPower, Pairs({"3", "3"}, {"1", "2"}), "Alle x-Werte sind gleich."},
    // x values 1E-30 apart make b about 7E29 and a = e^(-7E29): a number no text could hold.
    {"ExponentialBeyondEveryNumber", FitModel::kExponential,
     Pairs({"1", "1,000000000000000000000000000001"}, {"1", "2"}),
     "Ein Koeffizient läge außerhalb von 1E-5000 bis 1E5000; so weit rechnet die Ausgleichskurve nicht."},
};

class LeastSquaresRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LeastSquaresRefusal, NamesTheReason) {
    const RefusalCase& c = GetParam();
    const Fit fit = FitOneModel(c.model, c.pairs, ',');
    // The refusal is a return value here, so nothing may be thrown; coefficients and equation must
    // stay empty so that no half-finished fit can be taken for a result.
    EXPECT_EQ(fit.refusal, c.reason);
    EXPECT_TRUE(fit.coefficients.empty());
    EXPECT_TRUE(fit.equation.empty());
}

INSTANTIATE_TEST_SUITE_P(Models, LeastSquaresRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LeastSquares, ReadsOnlyFilledPairsAndNamesAWrongOne) {
    // Half-filled columns are no pairs, as in the plot.
    const auto fit = FitOneModel(FitModel::kLine, {{"1", "1"}, {"5", ""}, {"", "7"}, {"2", "3"}}, ',');
    // Only (1, 1) and (2, 3) count, which gives slope 2 and intercept -1. If the empty halves were
    // read as 0, the points (5, 0) and (0, 7) would pull the line elsewhere.
    EXPECT_EQ(fit.equation, "y = 2·x − 1");
    try {
        // The empty second line is skipped but still counted, so the message names pair 3, the
        // place in the table and not the place among the filled pairs.
        FitAllModels({{"1", "1"}, {"", ""}, {"2", "drei"}}, ',');
        FAIL() << "a text that is no number was fitted";
    } catch (const Error& error) {
        // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(error.what(), "Wertepaar 3: „drei“ ist keine Zahl.");
    }
    // Values the plot could not draw, or with more digits than any
    // measurement, would make the exact sums huge.
    const struct {
        const char* x;
        const char* message;
    } out_of_range[] = {
        {"2E301",
         "Wertepaar 2: „2E301“ liegt außerhalb von 1E-300 bis 1E300, dem Bereich der Ausgleichskurve."},
        {"-1E-301",
         "Wertepaar 2: „-1E-301“ liegt außerhalb von 1E-300 bis 1E300, dem Bereich der Ausgleichskurve."},
        // Below every float: 0 as a float, 40 billion digits exactly.
        {"1E-40000000000",
         "Wertepaar 2: „1E-40000000000“ liegt außerhalb von 1E-300 bis 1E300, dem Bereich der "
         "Ausgleichskurve."},
        {"-1E-5000",
         "Wertepaar 2: „-1E-5000“ liegt außerhalb von 1E-300 bis 1E300, dem Bereich der Ausgleichskurve."},
        {"0,1234567890123456789012345678901234567890123456789012345678901",
         "Wertepaar 2: „0,1234567890123456789012345678901234567890123456789012345678901“ hat mehr als 60 "
         "Ziffern; "
         "so genau rechnet die Ausgleichskurve nicht."},
    };
    // The first pair is valid in each round, so the error has to name pair 2. ADD_FAILURE, unlike
    // FAIL, does not leave the test, and the remaining texts are still tried.
    for (const auto& value : out_of_range) {
        try {
            FitAllModels({{"1", "1"}, {value.x, "2"}}, ',');
            ADD_FAILURE() << value.x;
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), value.message);
        }
    }
    // The limits themselves belong to the range, for negative values too, and 0 is allowed
    // although its size is below 1E-300.
    EXPECT_TRUE(FitOneModel(FitModel::kLine, {{"-1E300", "0"}, {"1E-300", "1"}, {"0", "0"}}, ',').Fitted());
    try {
        // With no filled pair at all there is nothing to try a model on, so the whole call fails
        // with an Error instead of returning a list of refusals.
        FitAllModels({{"1", ""}, {"", ""}}, ',');
        FAIL() << "an empty table was fitted";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Die Wertetabelle hat kein ausgefülltes Wertepaar.");
    }
}

TEST(LeastSquares, ListsEveryModelAndCopiesTheList) {
    const auto fits = FitAllModels(Pairs({"1", "2", "3"}, {"2", "4", "6"}), '.');
    // Has to hold before the fixed indexes up to 8 are used below, hence ASSERT.
    ASSERT_EQ(fits.size(), static_cast<std::size_t>(kFitModelCount));
    EXPECT_EQ(fits[1].equation, "y = 2·x");
    EXPECT_EQ(fits[1].function_text, "2*x");
    // Three pairs are enough for the line at index 1, but the cubic at index 3 needs four. Its
    // refusal sits in the list beside the fits that succeeded.
    EXPECT_EQ(fits[3].refusal, "Zu wenige Wertepaare: nötig sind mindestens 4.");
    // The exponent is written out even when it is 1; the text is not shortened to 2*x.
    EXPECT_EQ(fits[7].function_text, "2*x^1");
    // Where a fit has no keypad text, no_hand_over must be filled instead.
    EXPECT_TRUE(fits[8].function_text.empty());
    EXPECT_FALSE(fits[8].no_hand_over.empty());
    const std::string text = FitListText(fits);
    // A fitted model takes one line with name, equation and R², separated by tabs. A refused one
    // shows its general formula and then the reason.
    EXPECT_NE(text.find("Gerade\ty = 2·x\tR² = 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Polynom 3. Grades\ty = a·x³ + b·x² + c·x + d\tZu wenige Wertepaare"),
              std::string::npos);
    EXPECT_NE(text.find("Σy²"), std::string::npos);
}

TEST(LeastSquares, HandsTheEquationOverAsKeypadText) {
    const auto fit =
        FitOneModel(FitModel::kParabola, Pairs({"0", "1", "2", "3"}, {"1", "-0,5", "-1", "-0,5"}), ',');
    // Same numbers as in the equation, but in plain characters: * for the dot, ^2 for the raised
    // digit, an ordinary minus sign and no blanks. The decimal separator stays the one passed in.
    EXPECT_EQ(fit.function_text, "0,5*x^2-2*x+1");
    EXPECT_EQ(FitOneModel(FitModel::kInverse, Pairs({"1", "2"}, {"-1,5", "-0,75"}), ',').function_text,
              "-1,5/x");
}

TEST(LeastSquares, DrawsWithTheRoundedCoefficients) {
    const auto parabola =
        FitOneModel(FitModel::kParabola, Pairs({"0", "1", "2", "3"}, {"1", "-0,5", "-1", "-0,5"}), ',');
    // x = 4 lies beyond the table: 0,5·16 − 2·4 + 1 = 1. The comparison can be exact because 0,5,
    // -2 and 1 have exact binary forms.
    EXPECT_EQ(FitValue(parabola, 4), 1.0L);
    const auto exponential = FitOneModel(FitModel::kExponential, Pairs({"0", "1"}, {"3", "6"}), ',');
    // The curve is 3·2^x, so x = 3 gives 24. The exponent's factor is ln 2 rounded to 15 digits;
    // that shifts the result by roughly 2e-14, well within the tolerance.
    EXPECT_NEAR(static_cast<double>(FitValue(exponential, 3)), 24.0, 1e-12);
    const auto power = FitOneModel(FitModel::kPower, Pairs({"1", "4"}, {"1", "2"}), ',');
    // Through (1, 1) and (4, 2) the power curve is the square root, so x = 9 gives 3.
    EXPECT_NEAR(static_cast<double>(FitValue(power, 9)), 3.0, 1e-12);
}

TEST(LeastSquares, ModelKeysGoBothWays) {
    // The cast relies on the models being numbered from 0 without gaps up to kFitModelCount - 1.
    // Two models sharing a key would fail here, as the key could lead back to only one of them.
    for (int i = 0; i < kFitModelCount; ++i) {
        const auto model = static_cast<FitModel>(i);
        EXPECT_EQ(FitModelFromKey(FitModelKey(model)), model);
    }
    // An unknown key gives an empty optional, not some default model.
    EXPECT_FALSE(FitModelFromKey("spline").has_value());
}

}  // namespace
}  // namespace kurvolat
