/*
 * Checks that function text typed or pasted into a KeypadEntry leaves it in the state that the
 * matching key presses would, and that the grid built this way computes the expected values. Three
 * tables drive the parameterized tests: forms are held against a key script, stops against an
 * error message and the part that stays entered, values against an exact result at one x. The
 * later tests try the ends of the number range, sweep e^x and ln x against MPFR, and send random
 * key sequences through the display text and back. A new KeypadEntry is built for each text
 * entered, so no case sees the state of another.
 */
#include "function/function_text.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "function/evaluator.h"
#include "fuzz/keypad_script.h"
#include "numbers/errors.h"
#include "numbers/number_text.h"

namespace kurvolat {
namespace {

// The grid with the blanks around each token dropped: a number typed as
// " 5" and read back as "5" is the same operand.
struct TrimmedGrid {
    ExpressionGrid grid;

    // Works on its own copy of the grid, so the entry under test keeps its blanks and can still be
    // asked for its display line.
    explicit TrimmedGrid(const ExpressionGrid& from) : grid(from) {
        for (ExpressionGrid::Row& row : grid.Tokens) {
            for (std::string& token : row) {
                const auto first = token.find_first_not_of(' ');
                // A token of blanks alone becomes empty; without that case substr would be called
                // with npos and throw. Otherwise the length counts both ends: "  5 " has its first
                // and last non-blank at index 2, so 2 - 2 + 1 = 1 character is kept.
                token = first == std::string::npos
                            ? std::string()
                            : token.substr(first, token.find_last_not_of(' ') - first + 1);
            }
        }
    }

    // Compares the cursor fields and the parent chain as well as the tokens, so two entries that
    // look alike but would take the next key differently count as different. A field added to
    // ExpressionGrid has to be added here too, or a difference in it goes unnoticed.
    friend bool operator==(const TrimmedGrid& a, const TrimmedGrid& b) {
        return a.grid.Tokens == b.grid.Tokens && a.grid.OperandComplete == b.grid.OperandComplete &&
               a.grid.CurrentSlot == b.grid.CurrentSlot && a.grid.CurrentLevel == b.grid.CurrentLevel &&
               a.grid.LevelCounter == b.grid.LevelCounter && a.grid.SavedSlot == b.grid.SavedSlot &&
               a.grid.ParentLevel == b.grid.ParentLevel;
    }
};

// Gives the expected side of a comparison: the script is replayed key by key on a new entry. The
// separator must be the one the text is read with, because the numbers in the script are written
// with it, as in "#2,5\n".
KeypadEntry Pressed(std::string_view script, char separator) {
    KeypadEntry entry;
    for (const fuzz::KeyPress& press : fuzz::ReadKeyScript(script))
        entry.Press(press.key, press.typed, separator);
    return entry;
}

// One text and the key script that must give the same entry. For example "2sqrt(x)" is paired with
// "#2\n*#2\nw(x)": the number 2, the product sign that the text leaves out, then the degree 2 in
// front of the root key.
struct FormCase {
    const char* name;
    std::string text;
    char separator;
    std::string keys;  // as fuzz/keypad_script.h writes them

    // GoogleTest finds this by argument-dependent lookup and prints the row's name in its
    // messages, where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const FormCase& row, std::ostream* out) { *out << row.name; }
};

// clang-format off
const FormCase kForms[] = {
    {"Written", "x^2/4 - 3*sin(x)", '.', "x^#2\n/#4\n-#3\n*s(x)"},
    {"DisplayRoot", "3[Wurzel]x", '.', "#3\nwx"},
    {"DisplaySin", "sinx", '.', "sx"},
    {"DisplayLog", "2log8", '.', "#2\nl#8\n"},
    {"DisplayPi", "Pi*x", '.', "p*x"},
    {"DisplayLineWithItsStart", "f(x)=2,5*x", ',', "#2,5\n*x"},
    {"Pi", "\xCF\x80*x", '.', "p*x"},
    {"Squared", "x\xC2\xB2", '.', "x^#2\n"},
    {"Cubed", "x\xC2\xB3+1", '.', "x^#3\n+#1\n"},
    {"SquareRoot", "\xE2\x88\x9Ax", '.', "#2\nwx"},
    {"SquareRootOfAParenthesis", "\xE2\x88\x9A(x+1)", '.', "#2\nw(x+#1\n)"},
    {"ThirdRoot", "3\xE2\x88\x9Ax", '.', "#3\nwx"},
    {"DotCrossAndObelus", "2\xC2\xB7x\xC3\x97" "3\xC3\xB7" "4", '.', "#2\n*x*#3\n/#4\n"},
    {"MinusSign", "x\xE2\x88\x92" "1", '.', "x-#1\n"},
    {"MinusSignBeforeANumber", "\xE2\x88\x92" "1,5*x", ',', "#-1,5\n*x"},
    {"DoubleStar", "x**2", '.', "x^#2\n"},
    {"CaseIsNoMatter", "SIN(X)+PI+cos(LOG(X))", '.', "s(x)+p+c(#10\nl(x))"},
    {"SignedNumberWithExponent", "x*-3E-2", '.', "x*#-3E-2\n"},
    {"ExponentNeedsDigits", "2E", '.', "#2\n"},
    {"LoneSeparatorIsZero", ",*x", ',', "#,\n*x"},
    {"Nested", "cos(tan(x/(x+1)))", '.', "c(t(x/(x+#1\n)))"},
    // Roots and logarithms as school writes them, spelled with the keys.
    {"SquareRootCall", "sqrt(x)", '.', "#2\nw(x)"},
    {"SquareRootCallAfterANumber", "2sqrt(x)", '.', "#2\n*#2\nw(x)"},
    {"SquareRootWord", "Wurzel(x)", '.', "#2\nw(x)"},
    {"CubeRootCall", "cbrt(x+1)", '.', "#3\nw(x+#1\n)"},
    {"CubeRootSign", "\xE2\x88\x9Bx", '.', "#3\nwx"},
    {"CubeRootSignAfterANumber", "2\xE2\x88\x9Bx", '.', "#2\n*#3\nwx"},
    {"LogIsToBaseTen", "log(x)", '.', "#10\nl(x)"},
    {"LgIsToBaseTen", "lg x", '.', "#10\nlx"},
    {"LgAfterAnOperand", "2lg(x)", '.', "#2\n*#10\nl(x)"},
    {"LogWithItsBase", "log_2(x)", '.', "#2\nl(x)"},
    {"LogWithItsBaseWritten", "log2(8)", '.', "#2\nl(#8\n)"},
    {"LogToBaseX", "log_x(8)", '.', "xl(#8\n)"},
    {"LogAsTheHelpWritesIt", "3[log]5", '.', "#3\nl#5\n"},
    // Products written without "*".
    {"NumberTimesX", "2x", '.', "#2\n*x"},
    {"NumberTimesParenthesis", "2(x+1)", '.', "#2\n*(x+#1\n)"},
    {"ParenthesisTimesParenthesis", "(x+1)(x\xE2\x88\x92" "1)", '.', "(x+#1\n)*(x-#1\n)"},
    {"NumberTimesFunction", "3sin(x)", '.', "#3\n*s(x)"},
    {"NumberTimesPi", "2\xCF\x80", '.', "#2\n*p"},
    {"XTimesParenthesis", "x(x-1)", '.', "x*(x-#1\n)"},
    {"ProductBindsAsWritten", "3x^2", '.', "#3\n*x^#2\n"},
    {"XTimesPowerOfE", "x e^x", '.', "x*e^x"},
    // e, exp, ln and |u|.
    {"Euler", "e", '.', "e"},
    {"NumberTimesEuler", "2e", '.', "#2\n*e"},
    {"EulerInAProduct", "e*x", '.', "e*x"},
    {"PowerOfE", "e^(2x)", '.', "e^(#2\n*x)"},
    {"PowerOfEWithBlanks", "e ^ x", '.', "e^x"},
    {"ESquared", "e\xC2\xB2", '.', "e^#2\n"},
    {"ExpIsThePowerOfE", "exp(x)", '.', "E(x)"},
    {"NumberTimesExp", "2exp(x)", '.', "#2\n*E(x)"},
    {"NaturalLogarithm", "ln(x)", '.', "n(x)"},
    {"NaturalLogarithmAsShown", "lnx", '.', "nx"},
    {"AbsoluteValueBars", "|x|", '.', "|x)"},
    {"AbsoluteValueCall", "abs(x-1)", '.', "|x-#1\n)"},
    {"AbsoluteValueClosedByParenthesis", "|x)", '.', "|x)"},
    {"NumberTimesAbsoluteValue", "2|x|", '.', "#2\n*|x)"},
    {"AbsoluteValuesSideBySide", "|x||x|", '.', "|x)*|x)"},
    {"AbsoluteValueInOne", "||x|-1|", '.', "||x)-#1\n)"},
    {"ParenthesisInAbsoluteValue", "|(x)|", '.', "|(x))"},
    // A minus where an operand is expected negates the term after it.
    {"NegationAtTheStart", "-x^2+4", '.', "#0\n-x^#2\n+#4\n"},
    {"NegationOfAnExponent", "2^-x", '.', "#2\n^(#0\n-x)"},
    {"NegationKeepsThePowerInside", "2^-x^2", '.', "#2\n^(#0\n-x^#2\n)"},
    {"NegationEndsAtTheProduct", "2*-x*3", '.', "#2\n*(#0\n-x)*#3\n"},
    {"NegationOfAParenthesis", "-(x+1)", '.', "#0\n-(x+#1\n)"},
    {"NegationInAParenthesis", "(2^-x)+1", '.', "(#2\n^(#0\n-x))+#1\n"},
    {"NegationOfAParenthesisAfterAPower", "2^-(x+1)", '.', "#2\n^(#0\n-(x+#1\n))"},
    {"NegationTwice", "--x", '.', "#0\n-(#0\n-x)"},
    {"NegationByTheMinusSign", "\xE2\x88\x92x", '.', "#0\n-x"},
    {"NegationOfAFunction", "x*-sin(x)", '.', "x*(#0\n-s(x))"},
    {"NegationInAnExponentOfE", "e^-x^2", '.', "e^(#0\n-x^#2\n)"},
    {"NegationInAnAbsoluteValue", "|-x|", '.', "|#0\n-x)"},
    {"NegativeNumberKeepsItsSign", "-2*x", '.', "#-2\n*x"},
};
// clang-format on

class FunctionTextForms : public ::testing::TestWithParam<FormCase> {};

// Enters the text on one entry and the keys on another, then compares both the grids and the
// display lines. The display lines are compared as they are, without trimming.
TEST_P(FunctionTextForms, GiveTheGridOfTheSameKeys) {
    const FormCase& c = GetParam();
    KeypadEntry entry;
    try {
        // An error leaves in the entry what was read before it, which is why the comparison below
        // also holds for "2E": the 2 stays, and the row's keys are just "#2\n".
        EnterFunctionText(entry, c.text, c.separator);
    } catch (const FunctionTextError& error) {
        // "ExponentNeedsDigits" stops on purpose.
        if (std::string(c.name) != "ExponentNeedsDigits") {
            // A non-fatal failure, so the comparisons below still run and show how far the text
            // was read.
            ADD_FAILURE() << error.what();
        }
    }
    const KeypadEntry keys = Pressed(c.keys, c.separator);
    EXPECT_EQ(TrimmedGrid(entry.Grid()), TrimmedGrid(keys.Grid()));
    EXPECT_EQ(entry.DisplayLine(), keys.DisplayLine());
}

// The row's name becomes part of the test's name, so within a table it must be unique and consist
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FunctionText, FunctionTextForms, ::testing::ValuesIn(kForms),
                         [](const auto& row) { return std::string(row.param.name); });

struct StopCase {
    const char* name;
    std::string text;
    char separator;
    // Compared whole, including the position, which counts characters and not bytes: in
    // "\xCF\x80+arcsin(x)" the unknown word starts at the fourth byte but is reported as character
    // 3, since the first two bytes are one character.
    std::string message;
    std::string display;  // what stays entered

    friend void PrintTo(const StopCase& row, std::ostream* out) { *out << row.name; }
};

// Builds the texts that run into the keypad's limits. With 22 minus signs the first gives "0-" and
// the next 20 give "(0-" each, so the 22nd would need a 21st parenthesis and stops the reading. A
// count of zero gives an empty text.
std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// clang-format off
const StopCase kStops[] = {
    {"UnknownCharacter", "x+q", '.', "Zeichen 3: „q“ ist keine Taste und gehört zu keiner Zahl.", "f(x)=x+"},
    {"UnknownWordAfterAWideCharacter", "\xCF\x80+arcsin(x)", '.',
     "Zeichen 3: „arcsin“ ist keine Taste und gehört zu keiner Zahl.", "f(x)=Pi+"},
    {"OtherDecimalSeparator", "2.5*x", ',',
     "Zeichen 2: „.“ ist keine Taste und gehört zu keiner Zahl. Das Dezimalzeichen ist hier das Komma – meinten Sie 2,5?",
     "f(x)=2"},
    {"OtherDecimalSeparatorWithoutDigits", "x.", ',',
     "Zeichen 2: „.“ ist keine Taste und gehört zu keiner Zahl. Das Dezimalzeichen ist hier das Komma.", "f(x)=x"},
    {"DecimalPointWhereTheCommaIsAsked", "0,5x", '.',
     "Zeichen 2: „,“ ist keine Taste und gehört zu keiner Zahl. Das Dezimalzeichen ist hier der Punkt – meinten Sie 0.5?",
     "f(x)=0"},
    {"KeyThatDoesNotFit", "x)", '.', "Zeichen 2: „)“ passt hier nicht.", "f(x)=x"},
    {"SquaredWithoutOperand", "\xC2\xB2", '.', "Zeichen 1: „²“ passt hier nicht.", "f(x)="},
    {"NumberAfterX", "x2", '.', "Zeichen 2: „2“ passt hier nicht – meinten Sie x^2?", "f(x)=x"},
    {"NumberAfterANumber", "2 3", '.', "Zeichen 3: „3“ passt hier nicht – meinten Sie 2*3?", "f(x)=2"},
    {"NumberAfterAParenthesis", "(x+1)2", '.', "Zeichen 6: „2“ passt hier nicht – meinten Sie (x+1)*2?",
     "f(x)=(x+1)"},
    {"NumberAfterALongFunction", "x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x 2", '.',
     "Zeichen 33: „2“ passt hier nicht – meinten Sie x*2?", "f(x)=x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x"},
    {"AbsWithoutParenthesis", "abs x", '.', "Zeichen 1: „abs“ braucht eine Klammer – meinten Sie abs(…) oder |…|?",
     "f(x)="},
    {"LogBaseMissing", "log_(x)", '.', "Zeichen 1: „log_“ passt hier nicht – meinten Sie log_2(x)?", "f(x)="},
    {"CapitalEIsNoEuler", "2E", '.', "Zeichen 2: „E“ ist keine Taste und gehört zu keiner Zahl.", "f(x)=2"},
    {"HelpsLogNeedsItsBase", "[log]5", '.', "Zeichen 1: „[log]“ passt hier nicht.", "f(x)="},
    {"OperatorAfterAMinus", "2^-*x", '.', "Zeichen 4: „*“ passt hier nicht.", "f(x)=2^(0-"},
    {"TooManyNegations", Repeated("-", 22) + "x", '.', "Zu viele Klammern!", "f(x)=0-" + Repeated("(0-", 20)},
    {"NotANumberForTheKeypad", "1E99999", '.', "Bitte nur Zahlen eingeben!", "f(x)="},
    {"TooManyParentheses", Repeated("(", 21), '.', "Zu viele Klammern!", "f(x)=" + Repeated("(", 20)},
    {"TooLong", Repeated("x+", 30), '.', "Die Funktion ist zu lang!", "f(x)=" + Repeated("x+", 24) + "x"},
};
// clang-format on

class FunctionTextStops : public ::testing::TestWithParam<StopCase> {};

// A stop must be reported as a FunctionTextError, even where the number itself is refused, as with
// "1E99999"; another exception type is not caught here and fails the test.
TEST_P(FunctionTextStops, NamesWhereAndKeepsWhatCameBefore) {
    const StopCase& c = GetParam();
    KeypadEntry entry;
    try {
        EnterFunctionText(entry, c.text, c.separator);
        // Reached when no error was thrown; without it a text that is wrongly accepted could pass
        // if its display line happened to match.
        ADD_FAILURE() << "read to the end";
    } catch (const FunctionTextError& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
    }
    // Checked after the error: reading must not roll back, so "x+q" still shows "f(x)=x+".
    EXPECT_EQ(entry.DisplayLine(), c.display);
}

INSTANTIATE_TEST_SUITE_P(FunctionText, FunctionTextStops, ::testing::ValuesIn(kStops),
                         [](const auto& row) { return std::string(row.param.name); });

struct ValueCase {
    const char* name;
    std::string text;
    double x;
    std::optional<double> value;  // none where x lies outside the function's domain

    friend void PrintTo(const ValueCase& row, std::ostream* out) { *out << row.name; }
};

// Reads the expected digits to extended precision first and then narrows them to a double, the
// same two steps a computed value goes through. A plain double literal is rounded once and may
// differ in the last bit, which the exact comparison would report.
double NumberText(const char* text) { return static_cast<double>(TextToFloat(text, '.')); }

// clang-format off
const ValueCase kValues[] = {
    {"NegationBindsLooserThanThePower", "-x^2+4", 3, -5},
    {"NegationOfAnExponent", "2^-x", 3, 0.125},
    {"NegationOfAWholePowerInAnExponent", "2^-x^2", 2, 0.0625},
    {"NegationThenProduct", "-2x+1", 3, -5},
    {"NegativeNumberIsRaisedAsTyped", "-2^2", 0, 4},
    {"ProductOfParentheses", "(x+1)(x-1)", 3, 8},
    {"ProductBeforeThePower", "3x^2", 2, 12},
    {"ProductWithPi", "2\xCF\x80", 0, NumberText("6.28318530717958")},
    {"Euler", "e", 0, NumberText("2.71828182845905")},
    // e^u is rounded once; the 15-digit e raised to a power is not.
    {"PowerOfEIsRoundedOnce", "e^x", 10, NumberText("22026.4657948067")},
    {"PowerOfTheRoundedE", "(e)^x", 10, NumberText("22026.4657948071")},
    {"ExpAtZero", "exp(x)", 0, 1},
    {"ExpOfNegative", "e^-x", 1, NumberText("0.367879441171442")},
    {"LnAtOne", "ln(x)", 1, 0},
    {"LnOfTen", "ln(x)", 10, NumberText("2.30258509299405")},
    {"LnOfTheRoundedE", "ln(e)", 0, 1},
    {"LnAtZero", "ln(x)", 0, std::nullopt},
    {"LnOfNegative", "ln(x)", -1, std::nullopt},
    {"LnOfExp", "ln(e^x)", 2, 2},
    {"AbsOfNegative", "|x|", -2.5, 2.5},
    {"AbsOfPositive", "abs(x-1)", 4, 3},
    {"AbsRoundsATypedNumber", "|-1.23456789012345678|", 0, NumberText("1.23456789012346")},
    {"AbsInAProduct", "2|x|-|x-1|", -1, 0},
    {"SquareRoot", "sqrt(x)", 9, 3},
    {"SquareRootOfNegative", "sqrt(x)", -1, std::nullopt},
    {"CubeRoot", "cbrt(x)", 8, 2},
    {"CubeRootOfNegativeAsTheKeys", "\xE2\x88\x9Bx", -8, std::nullopt},
    {"LogIsToBaseTen", "log(x)", 1000, 3},
    {"LgIsToBaseTen", "lg(x)", 100, 2},
    {"LogWithItsBase", "log_2(x)", 8, 3},
    {"LogAsTheHelpWritesIt", "3[log]5", 0, NumberText("1.46497352071793")},
};
// clang-format on

class FunctionTextValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FunctionTextValues, GiveTheirValue) {
    const ValueCase& c = GetParam();
    KeypadEntry entry;
    EnterFunctionText(entry, c.text, '.');
    // Compares two optionals exactly, without a tolerance: an empty one equals only another empty
    // one, so ln(x) at 0 must be undefined and not merely some odd number. For "-x^2+4" at 3 the
    // grid computes 0 - 9 + 4 = -5.
    EXPECT_EQ(CompiledFunction(entry.Grid(), '.').EvaluateDefined(c.x), c.value) << entry.DisplayLine();
}

INSTANTIATE_TEST_SUITE_P(FunctionText, FunctionTextValues, ::testing::ValuesIn(kValues),
                         [](const auto& row) { return std::string(row.param.name); });

// e^20000 is about 10^8686, past the extended maximum near 10^4932. e^1000 is about 10^434, which
// extended precision still holds but a double, ending near 1.8*10^308, does not, so the second
// case tests the narrowing.
TEST(FunctionText, PowersOfEBeyondTheRangeOverflow) {
    KeypadEntry entry;
    EnterFunctionText(entry, "e^x", '.');
    EXPECT_THROW((void)entry.Evaluate(20000, '.'), OverflowError);  // beyond the extended range
    EXPECT_THROW((void)entry.Evaluate(1000, '.'), OverflowError);   // beyond a double
    // The other end is no error: about 10^-8686 lies below the smallest extended number and
    // becomes zero.
    EXPECT_EQ(entry.Evaluate(-20000, '.'), 0.0);
}

// The extended value nearest to e^x or ln x, from MPFR, as number text; and
// whether it lies within a few parts in 10^19 of halfway between two 15-digit
// numbers, where a result off by an ulp would round the other way.
struct Reference {
    double value;
    bool hard;
};

// Computes with 64 bits and the exponent range of the x87 extended format, so that MPFR's
// correctly rounded result is the very number an ideal long double function would return.
Reference ReferenceOf(bool exp, long double x) {
    // MPFR's exponent range is shared state outside this function, so it is saved here and put
    // back before returning.
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    // MPFR takes the significand from 1/2 up to 1, so this lower limit makes the smallest number
    // 2^-16445, the smallest subnormal extended value, and 16384 keeps results below 2^16384.
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    mpfr_t a;
    mpfr_t y;
    mpfr_init2(a, 64);
    mpfr_init2(y, 64);
    mpfr_set_ld(a, x, MPFR_RNDN);
    const int ternary = exp ? mpfr_exp(y, a, MPFR_RNDN) : mpfr_log(y, a, MPFR_RNDN);
    // Rounds a tiny result again to the fewer bits a subnormal has. The ternary value tells which
    // way the first rounding went, so that the two together give the same result as a single one;
    // both must use the same rounding mode.
    mpfr_subnormalize(y, ternary, MPFR_RNDN);
    const long double extended = mpfr_get_ld(y, MPFR_RNDN);
    mpfr_exp_t exponent = 0;
    char* digits = mpfr_get_str(nullptr, &exponent, 10, 20, y, MPFR_RNDN);
    // The string holds 20 digits without a decimal point but with a minus sign for negative
    // logarithms. Dropping the sign keeps digit 16 at index 15, and the copy must be made before
    // MPFR's string is freed.
    const std::string text(digits + (digits[0] == '-' ? 1 : 0));
    mpfr_free_str(digits);
    mpfr_clear(a);
    mpfr_clear(y);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    // Exactly halfway between two 15-digit numbers these four digits would be 5000, so 4997 to
    // 5003 marks a result where an error of a few units in digit 19 can change the rounding.
    const int beyond = std::stoi(text.substr(15, 4));  // digits 16 to 19
    return {static_cast<double>(RoundToNumberText(extended)), beyond >= 4997 && beyond <= 5003};
}

// e^x and ln x through the function text, over thousands of 15-digit x,
// against MPFR; the sweep must pass places next to a rounding boundary.
TEST(FunctionText, ExpAndLnAreCorrectlyRoundedAgainstMpfr) {
    for (const bool exp : {true, false}) {
        KeypadEntry entry;
        EnterFunctionText(entry, exp ? "e^x" : "ln(x)", '.');
        int hard = 0;
        for (int k = 1; k <= 200000; ++k) {
            // 15-digit places from 0,00012345 to about 80.
            const double x = static_cast<double>(RoundToNumberText(k * 0.000400000123456789L));
            // The double x is only near the 15-digit decimal it stands for. Rounding it to number
            // text again recovers that decimal in extended precision, so MPFR gets the argument as
            // number text and not the error of the double.
            const Reference reference = ReferenceOf(exp, RoundToNumberText(static_cast<long double>(x)));
            hard += reference.hard ? 1 : 0;
            // Fatal on purpose of size: the first mismatch ends the test, where a non-fatal check
            // could report up to 200000 of them.
            ASSERT_EQ(entry.Evaluate(x, '.'), reference.value) << (exp ? "e^" : "ln ") << x;
        }
        // Guards the sweep itself. With evenly spread digits, 7 of 10000 endings count as hard,
        // about 140 in 200000 places, so fewer than 20 would mean that the difficult roundings are
        // hardly being tried.
        EXPECT_GE(hard, 20) << (exp ? "e^x" : "ln x");
    }
}

// What was copied pastes back as the same grid, for random key sequences.
TEST(FunctionText, DisplayLinePastesBackAsTheSameGrid) {
    // The fixed seed repeats the same scripts from run to run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(17);
    // Mixes keys with digits, both separators, blanks and line ends, so scripts also hold
    // misplaced keys and numbers with blanks around them. The bounds of the distribution below are
    // inclusive, hence size() - 1.
    const std::string alphabet = "+-*/^wlsctx()peEn|#$0123456789,.E \n";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 120);
    for (int round = 0; round < 600; ++round) {
        std::string script;
        for (int i = length(random); i > 0; --i) script += alphabet[pick(random)];
        for (const char separator : {'.', ','}) {
            const KeypadEntry pressed = Pressed(script, separator);
            KeypadEntry pasted;
            // The text of an entry must be readable to its end, however unfinished the entry is;
            // the script and the display line are printed so that a failing case can be replayed.
            ASSERT_NO_THROW(EnterFunctionText(pasted, FunctionTextOf(pressed), separator))
                << script << " -> " << pressed.DisplayLine();
            // Nothing closes the parentheses a random script leaves open, so this also asks that
            // the pasted entry stands at the same slot and level, ready for the same next key.
            ASSERT_EQ(TrimmedGrid(pasted.Grid()), TrimmedGrid(pressed.Grid()))
                << script << " -> " << pressed.DisplayLine();
        }
    }
}

}  // namespace
}  // namespace kurvolat
