/*
 * Checks that reading a function as text gives the same KeypadEntry as pressing its keys. One
 * table pairs accepted spellings with key scripts, a second lists texts that stop with an error,
 * and a random test copies pressed functions out as text and reads them back. Grids are compared
 * through TrimmedGrid, which ignores blanks around tokens but not the position in the grid. Entry
 * happens key by key, so after an error the keys before it stay in the entry, and several tests
 * rely on that.
 */
#include "function/function_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <random>
#include <string>

#include "fuzz/keypad_script.h"

namespace kurvolat {
namespace {

// The grid with the blanks around each token dropped: a number typed as
// " 5" and read back as "5" is the same operand.
struct TrimmedGrid {
    ExpressionGrid grid;

    // Works on its own copy, so the entry's grid keeps its blanks.
    explicit TrimmedGrid(const ExpressionGrid& from) : grid(from) {
        for (ExpressionGrid::Row& row : grid.Tokens) {
            for (std::string& token : row) {
                const auto first = token.find_first_not_of(' ');
                // A token of blanks only becomes empty; without this case substr would get npos
                // and throw. For " 5 " the first and last non-blank are both at 1, so the length
                // is 1 - 1 + 1 = 1 and "5" remains.
                token = first == std::string::npos
                            ? std::string()
                            : token.substr(first, token.find_last_not_of(' ') - first + 1);
            }
        }
    }

    // Compares the position and level fields as well as the tokens: two entries that look alike
    // but stand at different places would take the next key differently.
    friend bool operator==(const TrimmedGrid& a, const TrimmedGrid& b) {
        return a.grid.Tokens == b.grid.Tokens && a.grid.OperandComplete == b.grid.OperandComplete &&
               a.grid.CurrentSlot == b.grid.CurrentSlot && a.grid.CurrentLevel == b.grid.CurrentLevel &&
               a.grid.LevelCounter == b.grid.LevelCounter && a.grid.SavedSlot == b.grid.SavedSlot &&
               a.grid.ParentLevel == b.grid.ParentLevel;
    }
};

// Builds the reference entry by pressing the script's keys one after another. The separator goes
// along with each press, since it decides how typed numbers are read.
KeypadEntry Pressed(std::string_view script, char separator) {
    KeypadEntry entry;
    for (const fuzz::KeyPress& press : fuzz::ReadKeyScript(script))
        entry.Press(press.key, press.typed, separator);
    return entry;
}

struct FormCase {
    const char* name;
    std::string text;
    // The decimal separator in force, used both for reading the text and for pressing the keys.
    char separator;
    std::string keys;  // as fuzz/keypad_script.h writes them

    // GoogleTest finds this overload by argument lookup and prints the row's name in place of its
    // raw bytes.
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
    {"CaseIsNoMatter", "SIN(X)+PI+cos(LOG)", '.', "s(x)+p+c("},
    {"SignedNumberWithExponent", "x*-3E-2", '.', "x*#-3E-2\n"},
    {"ExponentNeedsDigits", "2E", '.', "#2\n"},
    {"LoneSeparatorIsZero", ",*x", ',', "#,\n*x"},
    {"Nested", "cos(tan(x/(x+1)))", '.', "c(t(x/(x+#1\n)))"},
};
// clang-format on

class FunctionTextForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(FunctionTextForms, GiveTheGridOfTheSameKeys) {
    const FormCase& c = GetParam();
    KeypadEntry entry;
    // An error does not end the test, because the grid is compared afterwards in either case. "2E"
    // stops at the E, and the 2 entered before it must match the script "#2\n".
    try {
        EnterFunctionText(entry, c.text, c.separator);
    } catch (const FunctionTextError& error) {
        // "CaseIsNoMatter" and "ExponentNeedsDigits" stop on purpose.
        if (std::string(c.name) != "CaseIsNoMatter" && std::string(c.name) != "ExponentNeedsDigits") {
            ADD_FAILURE() << error.what();
        }
    }
    const KeypadEntry keys = Pressed(c.keys, c.separator);
    EXPECT_EQ(TrimmedGrid(entry.Grid()), TrimmedGrid(keys.Grid()));
    // The display line is compared as it stands, so blanks inside the text must not show up there.
    EXPECT_EQ(entry.DisplayLine(), keys.DisplayLine());
}

INSTANTIATE_TEST_SUITE_P(FunctionText, FunctionTextForms, ::testing::ValuesIn(kForms),
                         [](const auto& row) { return std::string(row.param.name); });

struct StopCase {
    const char* name;
    std::string text;
    char separator;
    // The complete message. A position in it counts characters, not bytes: the pi sign takes two
    // bytes, yet "exp" after "\xCF\x80+" is at character 3.
    std::string message;
    std::string display;  // what stays entered

    friend void PrintTo(const StopCase& row, std::ostream* out) { *out << row.name; }
};

// Builds texts just over a limit. Of 21 opening parentheses 20 stay entered; of 30 times "x+" the
// entry keeps 24 pairs and one more x, 49 keys. A count of zero gives an empty text.
std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// clang-format off
const StopCase kStops[] = {
    {"UnknownCharacter", "x+q", '.', "Zeichen 3: „q“ ist keine Taste und gehört zu keiner Zahl.", "f(x)=x+"},
    {"UnknownWordAfterAWideCharacter", "\xCF\x80+exp(x)", '.',
     "Zeichen 3: „exp“ ist keine Taste und gehört zu keiner Zahl.", "f(x)=Pi+"},
    {"OtherDecimalSeparator", "2.5*x", ',',
     "Zeichen 2: „.“ ist keine Taste und gehört zu keiner Zahl. Das Dezimalzeichen ist hier das Komma.", "f(x)=2"},
    {"KeyThatDoesNotFit", "x)", '.', "Zeichen 2: „)“ passt hier nicht.", "f(x)=x"},
    {"SquaredWithoutOperand", "\xC2\xB2", '.', "Zeichen 1: „²“ passt hier nicht.", "f(x)="},
    {"OperandAfterOperand", "x x", '.', "Zeichen 3: „x“ passt hier nicht.", "f(x)=x"},
    {"NotANumberForTheKeypad", "1E99999", '.', "Bitte nur Zahlen eingeben!", "f(x)="},
    {"TooManyParentheses", Repeated("(", 21), '.', "Zu viele Klammern!", "f(x)=" + Repeated("(", 20)},
    {"TooLong", Repeated("x+", 30), '.', "Die Funktion ist zu lang!", "f(x)=" + Repeated("x+", 24) + "x"},
};
// clang-format on

class FunctionTextStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(FunctionTextStops, NamesWhereAndKeepsWhatCameBefore) {
    const StopCase& c = GetParam();
    KeypadEntry entry;
    try {
        EnterFunctionText(entry, c.text, c.separator);
        // Reached only when no error came. It does not throw, so the display line is still checked
        // below.
        ADD_FAILURE() << "read to the end";
    } catch (const FunctionTextError& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
    }
    EXPECT_EQ(entry.DisplayLine(), c.display);
}

INSTANTIATE_TEST_SUITE_P(FunctionText, FunctionTextStops, ::testing::ValuesIn(kStops),
                         [](const auto& row) { return std::string(row.param.name); });

// What was copied pastes back as the same grid, for random key sequences.
TEST(FunctionText, DisplayLinePastesBackAsTheSameGrid) {
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(17);
    // Contains the "#" and the line end that enclose a number in a script, so that random scripts
    // also enter whole operands.
    const std::string alphabet = "+-*/^wlsctx()p#$0123456789,.E \n";
    // Both bounds are inclusive, hence size() - 1.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 120);
    for (int round = 0; round < 600; ++round) {
        std::string script;
        for (int i = length(random); i > 0; --i) script += alphabet[pick(random)];
        // Each script runs under both separators, which makes 1200 round trips in all.
        for (const char separator : {'.', ','}) {
            const KeypadEntry pressed = Pressed(script, separator);
            KeypadEntry pasted;
            // A text made by FunctionTextOf has to be readable to its end, whatever state the
            // random keys left. The script is printed on failure, so the case can be repeated by
            // hand.
            ASSERT_NO_THROW(EnterFunctionText(pasted, FunctionTextOf(pressed), separator))
                << script << " -> " << pressed.DisplayLine();
            ASSERT_EQ(TrimmedGrid(pasted.Grid()), TrimmedGrid(pressed.Grid()))
                << script << " -> " << pressed.DisplayLine();
        }
    }
}

}  // namespace
}  // namespace kurvolat
