/*
 * Steps an axis scale, written as text, up and down a ladder of 1, 2 and 5 times powers of ten. A
 * table of cases sends one text through StepScale in both directions and compares either the new
 * scale or the error's message, so a row can fail one way and succeed the other. Further tests
 * walk down the ladder and back at each step, and check that ZoomScales steps the chosen axes and
 * names the axis that fails.
 */
#include "plot/scale_steps.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/errors.h"

namespace kurvolat {
namespace {

struct StepCase {
    const char* name;
    const char* scale;
    char separator;
    const char* in;   // one step finer, or the error's message
    const char* out;  // one step coarser, or the error's message
};

// A value between two steps goes to its neighbours: 3 becomes 2 or 5, and -30 becomes -20 or -50,
// with the sign kept. A text beyond an end can still come back: 1E4000 zoomed in lands on 5E300,
// the coarsest step.
const StepCase kSteps[] = {
    {"One", "1", ',', "0,5", "2"},
    {"Half", "0,5", ',', "0,2", "1"},
    {"Fifth", "0,2", ',', "0,1", "0,5"},
    {"Two", "2", '.', "1", "5"},
    {"Five", "5", '.', "2", "10"},
    {"Ten", "10", '.', "5", "20"},
    {"Thousandth", "0.001", '.', "0.0005", "0.002"},
    {"WrittenOtherwise", "5E-1", '.', "0.2", "1"},
    {"TrailingZeros", "0,50", ',', "0,2", "1"},
    {"BetweenSteps", "3", '.', "2", "5"},
    {"JustAboveAStep", "1.0000001", '.', "1", "2"},
    {"JustBelowAStep", "0.9999999", '.', "0.5", "1"},
    {"SevenGoesToFiveOrTen", "7", '.', "5", "10"},
    {"NegativeKeepsItsSign", "-1", '.', "-0.5", "-2"},
    {"NegativeBetween", "-30", '.', "-20", "-50"},
    {"Large", "5E20", '.', "2E20", "1E21"},
    {"Small", "1E-7", '.', "5E-8", "2E-7"},
    {"DotUnderComma", "0.5", ',', "'0.5' is not a valid floating point value",
     "'0.5' is not a valid floating point value"},
    {"Empty", "", '.', "'' is not a valid floating point value", "'' is not a valid floating point value"},
    {"Zero", "0", '.', "Bei 0 gibt es nichts zu zoomen.", "Bei 0 gibt es nichts zu zoomen."},
    {"FinestEnd", "1E-300", '.', "Feiner als 1E-300 lässt sich die Einteilung nicht zoomen.", "2E-300"},
    {"CoarsestEnd", "5E300", '.', "2E300", "Gröber als 5E300 lässt sich die Einteilung nicht zoomen."},
    {"BeyondTheCoarsestEnd", "1E4000", '.', "5E300",
     "Gröber als 5E300 lässt sich die Einteilung nicht zoomen."},
    {"BeyondTheFinestEnd", "1E-4000", '.', "Feiner als 1E-300 lässt sich die Einteilung nicht zoomen.",
     "1E-300"},
};

// Gives the error's message in place of a scale, so both directions of a case compare as plain
// text. An exception of another type is not caught and fails the test.
std::string Stepped(const StepCase& c, Zoom zoom) {
    try {
        return StepScale(c.scale, zoom, c.separator);
    } catch (const Error& error) {
        return error.what();
    }
}

class ScaleStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(ScaleStepTest, StepsInAndOut) {
    EXPECT_EQ(Stepped(GetParam(), Zoom::kIn), GetParam().in);
    EXPECT_EQ(Stepped(GetParam(), Zoom::kOut), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleStepTest, ::testing::ValuesIn(kSteps),
                         [](const auto& row) { return std::string(row.param.name); });

// Every step of the ladder leads back where it came from, across many decades.
TEST(ScaleSteps, InThenOutComesBack) {
    std::string scale = "5E20";
    // Three steps make a decade (5, 2, 1, then 0,5), so 120 steps go down 40 decades, from 5E20 to
    // 5E-20.
    for (int i = 0; i < 120; ++i) {
        const std::string finer = StepScale(scale, Zoom::kIn, ',');
        ASSERT_EQ(StepScale(finer, Zoom::kOut, ','), scale) << finer;
        scale = finer;
    }
    EXPECT_EQ(scale, "5E-20");
}

TEST(ZoomScales, StepsTheChosenAxes) {
    const ScaleTexts start{"1", "0,5"};
    EXPECT_EQ(ZoomScales(start, ZoomAxes::kBoth, Zoom::kIn, ','), (ScaleTexts{"0,5", "0,2"}));
    EXPECT_EQ(ZoomScales(start, ZoomAxes::kX, Zoom::kOut, ','), (ScaleTexts{"2", "0,5"}));
    // Here 0,5 steps out to 1, so both texts end up alike while x was never touched.
    EXPECT_EQ(ZoomScales(start, ZoomAxes::kY, Zoom::kOut, ','), (ScaleTexts{"1", "1"}));
    // The axis that stays is not read: a bad text there does not stop the other.
    EXPECT_EQ(ZoomScales({"1", "abc"}, ZoomAxes::kX, Zoom::kIn, '.'), (ScaleTexts{"0.5", "abc"}));
}

// A scale that cannot step names its axis as the failure line does.
TEST(ZoomScales, FailuresNameTheAxis) {
    // In the second row x is valid, so with both axes chosen the failure has to come from y. The
    // empty field has wording of its own here, unlike the message StepScale gives for it.
    const struct {
        ScaleTexts scales;
        ZoomAxes axes;
        char separator;
        const char* message;
    } kFailures[] = {
        {{"abc", "1"}, ZoomAxes::kBoth, '.', "Einteilung X-Achse: „abc“ ist keine Zahl."},
        {{"1", "0.5"},
         ZoomAxes::kBoth,
         ',',
         "Einteilung Y-Achse: „0.5“ ist keine Zahl — das Dezimalzeichen ist hier das Komma (0,5)."},
        {{"1", ""}, ZoomAxes::kY, '.', "Einteilung Y-Achse: Das Feld ist leer."},
        {{"0", "1"}, ZoomAxes::kX, '.', "Einteilung X-Achse: Bei 0 gibt es nichts zu zoomen."},
    };
    for (const auto& failure : kFailures) {
        try {
            (void)ZoomScales(failure.scales, failure.axes, Zoom::kIn, failure.separator);
            // Without this a call that throws nothing would pass unnoticed.
            ADD_FAILURE() << "no error, expected: " << failure.message;
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), failure.message);
        }
    }
}

}  // namespace
}  // namespace kurvolat
