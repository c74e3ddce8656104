// The plot put into words and values for a screen reader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/plot_reading.h"
#include "fake_plot_inputs.h"
#include "numbers/errors.h"

namespace kurvolat {
namespace {

// The fake starts out as a value table, so a function plot needs both flags switched. Its scales
// stay at 1 until a test sets them.
FakePlotInputs FunctionInputs() {
    FakePlotInputs inputs;
    inputs.table = false;
    inputs.function = true;
    return inputs;
}

std::vector<std::string> Xs(const ValueReading& reading) {
    std::vector<std::string> xs;
    for (const ValueRow& row : reading.rows) xs.push_back(row.x);
    return xs;
}

TEST(DescribePicture, FunctionWithLayoutAxesAndJoining) {
    FakePlotInputs inputs = FunctionInputs();
    inputs.x_caption = "Zeit";
    inputs.y_caption = "Weg";
    inputs.x_scale = "0,5";
    inputs.join = false;
    EXPECT_EQ(DescribePicture(inputs, "f(x)=x hoch 2", "4 Quadranten", ""),
              "Funktion f(x)=x hoch 2. Quadranten: 4 Quadranten. x-Achse „Zeit“, eine Einheit 0,5. "
              "y-Achse „Weg“, eine Einheit 1. Punkte nicht verbunden.");
}

TEST(DescribePicture, TablePairsAndFailure) {
    FakePlotInputs inputs;
    inputs.SetPoint(0, "1", "2");
    inputs.SetPoint(4, "3,5", "");  // half a pair is not drawn
    inputs.SetPoint(12, "-1", "4");
    const std::string text = DescribePicture(inputs, "f(x)=x", "1 Quadrant",
                                             "Einteilung X-Achse: 'a' is not a valid floating point value");
    // A backward search from position 0 can match only at position 0, so the result 0 means that
    // the text begins with these words. Of the three points set, the one in column 4 is missing
    // from the list.
    EXPECT_EQ(text.rfind("Wertetabelle mit den Wertepaaren (1; 2) (-1; 4). Quadranten: 1 Quadrant.", 0), 0U)
        << text;
    EXPECT_NE(
        text.find("Punkte verbunden. Fehler: Einteilung X-Achse: 'a' is not a valid floating point value"),
        std::string::npos)
        << text;
    EXPECT_EQ(
        DescribePicture(FakePlotInputs(), "", "1 Quadrant", "").rfind("Wertetabelle ohne Wertepaare.", 0),
        0U);
}

TEST(ReadValues, TablePairsInColumnOrder) {
    FakePlotInputs inputs;
    // The points go in out of order, yet the rows follow the column number. Column 1 has no x and
    // gives no row, so the second row is column 3's pair (7; 12).
    inputs.SetPoint(3, "7", "12");
    inputs.SetPoint(0, "1", "1");
    inputs.SetPoint(1, "", "5");
    const ValueReading reading = ReadValues(inputs, "");
    ASSERT_EQ(reading.rows.size(), 2U);
    EXPECT_EQ(reading.rows[0].x, "1");
    EXPECT_EQ(reading.rows[1].x, "7");
    EXPECT_EQ(reading.rows[1].y, "12");
    EXPECT_TRUE(reading.failure.empty());
}

// The ticks of the x axis from column 30 to 1000, whatever the origin.
TEST(ReadValues, FunctionAtEveryTickOfTheDrawnRange) {
    struct Case {
        const char* name;
        int layout;
        const char* scale;
        char separator;
        const char* first;
        const char* last;
        std::size_t count;
    };
    // Ticks lie 50 columns apart, with the origin at column 30 or 500. From 30 they run from 0 to
    // 19 units (column 980), from 500 they run from -9 (column 50) to 10 (column 1000), 20 ticks
    // either way. The scale multiplies the units: 10 times 0.5 ends at 5, and 19 times -2 ends at
    // -38.
    const Case cases[] = {
        {"one quadrant", 0, "1", '.', "0", "19", 20},
        {"four quadrants", 3, "1", '.', "-9", "10", 20},
        {"half steps, comma", 2, "0,5", ',', "-4,5", "5", 20},
        {"mirrored", 1, "-2", '.', "0", "-38", 20},
    };
    for (const Case& c : cases) {
        FakePlotInputs inputs = FunctionInputs();
        inputs.layout = c.layout;
        inputs.x_scale = c.scale;
        inputs.separator = c.separator;
        inputs.funktion = [](double x) { return x * x; };
        const ValueReading reading = ReadValues(inputs, "");
        // This has to stop the test on a wrong count, since front() and back() must not be called
        // on an empty vector.
        ASSERT_EQ(reading.rows.size(), c.count) << c.name;
        EXPECT_EQ(reading.rows.front().x, c.first) << c.name;
        EXPECT_EQ(reading.rows.back().x, c.last) << c.name;
    }
    FakePlotInputs inputs = FunctionInputs();
    inputs.separator = ',';
    inputs.x_scale = "0,5";
    inputs.funktion = [](double x) { return x / 4; };
    const ValueReading reading = ReadValues(inputs, "");
    // Row 1 is the tick one unit right of the origin, so x = 0.5 and y = 0.5 / 4 = 0.125. The
    // separator applies to both texts.
    EXPECT_EQ(reading.rows[1].x, "0,5");
    EXPECT_EQ(reading.rows[1].y, "0,125");
}

TEST(ReadValues, ErrorsAtATickAndFailedPasses) {
    FakePlotInputs inputs = FunctionInputs();
    inputs.layout = 3;
    inputs.funktion = [](double x) -> double {
        if (x == 0) throw DivisionByZeroError();
        return 1 / x;
    };
    const ValueReading reading = ReadValues(inputs, "");
    // In layout 3 the rows run from x = -9 to 10, which puts x = 0 at index 9. The error replaces
    // the value of that row alone: the next tick still reads 1 / 1 = 1.
    ASSERT_EQ(Xs(reading)[9], "0");
    EXPECT_EQ(reading.rows[9].y, "Floating point division by zero");
    EXPECT_EQ(reading.rows[10].y, "1");

    // Where the domain rule gives its 0, the row says so instead of 0.
    inputs.defined = [](double x) -> std::optional<double> {
        if (x == 0) return std::nullopt;
        return 1 / x;
    };
    EXPECT_EQ(ReadValues(inputs, "").rows[9].y, "nicht definiert");
    inputs.defined = nullptr;

    // A failed pass shows no values, only why.
    const ValueReading failed = ReadValues(inputs, "Bitte einen Quadranten wählen!");
    EXPECT_TRUE(failed.rows.empty());
    EXPECT_EQ(failed.failure, "Bitte einen Quadranten wählen!");

    // Settings that fail without a failure line yet give their error.
    inputs.x_scale = "abc";
    const ValueReading unreadable = ReadValues(inputs, "");
    EXPECT_TRUE(unreadable.rows.empty());
    EXPECT_EQ(unreadable.failure, "'abc' is not a valid floating point value");
    inputs.x_scale = "1";
    // The scale is made readable again first, so that the missing layout is the only cause left
    // for the failure.
    inputs.layout = -1;
    EXPECT_EQ(ReadValues(inputs, "").failure, "Bitte einen Quadranten wählen!");
}

}  // namespace
}  // namespace kurvolat
