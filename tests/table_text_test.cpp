/*
 * Checks how pasted or imported text becomes lines of x and f(x), and how such lines become text
 * again. ReadTableText gets the decimal separator and the number of lines that fit; it returns the
 * lines, or a question about the comma without lines, or throws TableTextError.
 * ConvertDecimalSeparators works on a block already read and rewrites the numbers that use the
 * other separator. WriteTableText leads back to text, and IsTableBlock tells a block from a single
 * value.
 */
#include "tabledata/table_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace kurvolat {
namespace {

// One text and the block expected from it. When the text is a single column, pairs is false and
// the second value of each line stays empty.
struct ReadCase {
    const char* name;
    std::string text;
    char separator;
    // The number of lines that fit. A line end after the last line adds none: "1\n2\n" exactly
    // fills a room of 2.
    int room;
    std::vector<TableLine> lines;
    bool pairs;
    std::string other_value;      // the example of the question, if any
    std::string converted_value;  // and what it becomes
    // Undecided leaves it to the reader to work out the comma's role from the block; the other
    // roles stand for an answer already given.
    CommaRole comma = CommaRole::kUndecided;

    // GoogleTest finds this function through the argument's type and prints the row's name in
    // place of the object's bytes.
    friend void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.name; }
};

// clang-format off
const ReadCase kReads[] = {
    {"CalcTabsWithDecimalCommas", "1,5\t2,25\n-3\t4E2\n", ',', 13,
     {{"1,5", "2,25"}, {"-3", "4E2"}}, true, "", ""},
    {"SemicolonCsvWithHeader", "x;f(x)\n1;2\n3;4\n", ',', 13, {{"1", "2"}, {"3", "4"}}, true, "", ""},
    {"CommaSeparatesUnderADotLocale", "0.5,1\n1.5,2\n", '.', 2, {{"0.5", "1"}, {"1.5", "2"}}, true, "", ""},
    // Under a comma locale the comma is the decimal separator: one column.
    {"CommaTakenAsDecimalWhenSoAnswered", "0,5\n1,5\n", ',', 13, {{"0,5", ""}, {"1,5", ""}}, false, "", "",
     CommaRole::kDecimalSeparator},
    {"CommaTakenAsSeparatorWhenSoAnswered", "0,5\n1,5\n", ',', 13, {{"0", "5"}, {"1", "5"}}, true, "", "",
     CommaRole::kFieldSeparator},
    // Quoted decimal commas show the comma between them to be the separator.
    {"CalcGermanDefaultCsv", "-3,\"-2,7\"\n-2,\"0,5\"\n4,16\n", ',', 13,
     {{"-3", "-2,7"}, {"-2", "0,5"}, {"4", "16"}}, true, "", ""},
    // Lines that are no single number decide the comma from the whole block.
    {"CommaBetweenDotDecimalsUnderACommaLocale", "x,y\n1.5,2\n3,-0.25\n", ',', 13,
     {{"1.5", "2"}, {"3", "-0.25"}}, true, "1.5", "1,5"},
    {"DecimalCommasWhereSomeLineHasNone", "0,5\n12\n1,5\n", ',', 13, {{"0,5", ""}, {"12", ""}, {"1,5", ""}},
     false, "", ""},
    {"QuotedSeparatorsLineBreaksAndQuotes", "\"x; \"\"Zeit\"\"\";\"f(x)\nin m\"\r\n\"1;5\";2\r\n", ',', 13,
     {{"1;5", "2"}}, true, "", ""},
    {"SemicolonInsideQuotesIsNoSeparator", "\"a;b\",1\n2,3\n", '.', 13, {{"a;b", "1"}, {"2", "3"}}, true, "", ""},
    {"TypographicMinusAndSpacesAreNumbers", "x\tf(x)\n\xE2\x88\x92""3\t\xC2\xA0""2,5\xE2\x80\xAF\n+1\t4\n", ',', 13,
     {{"\xE2\x88\x92""3", "\xC2\xA0""2,5\xE2\x80\xAF"}, {"+1", "4"}}, true, "", ""},
    {"DotsUnderACommaLocaleAreNoticed", "x\tf(x)\n2.5\t1\n3\t-0.25\n", ',', 13,
     {{"2.5", "1"}, {"3", "-0.25"}}, true, "2.5", "2,5"},
    {"CommasUnderADotLocaleAreNoticed", "1;2,5\n", '.', 13, {{"1", "2,5"}}, true, "2,5", "2.5"},
    {"SingleColumn", "1\n2\n3", ',', 3, {{"1", ""}, {"2", ""}, {"3", ""}}, false, "", ""},
    {"EmptyLinesAreEmptyPairs", "1\t2\n\n5\t6\n", ',', 13, {{"1", "2"}, {"", ""}, {"5", "6"}}, true, "", ""},
    {"CrLfLineEnds", "1;2\r\n3;4\r\n", ',', 13, {{"1", "2"}, {"3", "4"}}, true, "", ""},
    {"LoneCarriageReturns", "1;2\r3;4\r", ',', 13, {{"1", "2"}, {"3", "4"}}, true, "", ""},
    {"ByteOrderMark", "\xEF\xBB\xBFx;f(x)\r\n1;2\r\n", ',', 13, {{"1", "2"}}, true, "", ""},
    {"QuotedFieldsAndBlanks", "\"1,5\"; 2 \n", ',', 13, {{"1,5", "2"}}, true, "", ""},
    {"TrailingSeparatorIsNoThirdValue", "1;2;\n", ',', 13, {{"1", "2"}}, true, "", ""},
    {"MissingXKeepsItsPlace", ";2\n3;\n", ',', 13, {{"", "2"}, {"3", ""}}, true, "", ""},
    // Only a first line is a header; text further down is pasted as it is.
    {"TextBelowTheFirstLineStays", "1;2\nzwei;drei\n", ',', 13, {{"1", "2"}, {"zwei", "drei"}}, true, "", ""},
    {"ExactlyFills", "1\n2\n", ',', 2, {{"1", ""}, {"2", ""}}, false, "", ""},
};
// clang-format on

class TableTextRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TableTextRead, Lines) {
    const ReadCase& c = GetParam();
    const TableBlock block = ReadTableText(c.text, c.separator, c.room, c.comma);
    // Checked first because a block that asks has no lines, which would make the comparisons below
    // fail without saying why.
    EXPECT_EQ(block.comma_question, "");
    // Values stay as written: the typographic minus and the no-break spaces remain, while ordinary
    // blanks around a value are dropped, as " 2 " becomes "2".
    EXPECT_EQ(block.lines, c.lines);
    EXPECT_EQ(block.pairs, c.pairs);
    // The example is the first value written with the other separator: of 2.5 and -0.25 under a
    // comma locale it is 2.5, shown as 2,5. Both texts are empty if there is no such value.
    EXPECT_EQ(block.other_separator_value, c.other_value);
    EXPECT_EQ(block.converted_value, c.converted_value);
}

INSTANTIATE_TEST_SUITE_P(TableText, TableTextRead, ::testing::ValuesIn(kReads),
                         [](const auto& row) { return std::string(row.param.name); });

// A text that must be refused as a whole. Messages count lines from 1. Digit groups show by both
// signs in one number, as in 1.234,5, or by a repeated one, as in 1.234.567.
struct RefusedCase {
    const char* name;
    std::string text;
    char separator;
    int room;
    std::string message;

    friend void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }
};

// clang-format off
const RefusedCase kRefused[] = {
    {"TooManyLines", "1;1\n2;2\n3;3\n", ',', 2,
     "Der Block hat 3 Zeilen, ab dieser Spalte ist in der Wertetabelle nur Platz für 2."},
    {"ThreeValues", "1\t2\n3\t4\t5\n", ',', 13,
     "Zeile 2 hat 3 Werte; in eine Spalte der Wertetabelle passen nur zwei, x und f(x)."},
    {"GroupedWithDotsUnderACommaLocale", "1;1.234,5\n", ',', 13,
     "„1.234,5“ in Zeile 1 ist mit Zifferngruppen geschrieben; bitte ohne Tausendertrennzeichen einfügen."},
    {"GroupedWithCommasUnderADotLocale", "1\t2\n-1,234.5\t3\n", '.', 13,
     "„-1,234.5“ in Zeile 2 ist mit Zifferngruppen geschrieben; bitte ohne Tausendertrennzeichen einfügen."},
    {"UnclosedQuote", "1;\"2\n3;4\n", ',', 13, "Zeile 1: Ein Anführungszeichen wird bis zum Ende nicht geschlossen."},
    {"GroupedMillions", "1.234.567\n", ',', 13,
     "„1.234.567“ in Zeile 1 ist mit Zifferngruppen geschrieben; bitte ohne Tausendertrennzeichen einfügen."},
};
// clang-format on

class TableTextRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(TableTextRefused, SaysWhatDoesNotFit) {
    const RefusedCase& c = GetParam();
    try {
        (void)ReadTableText(c.text, c.separator, c.room);
        // Reached when the text was read after all; without it a missing refusal would pass.
        ADD_FAILURE() << "read";
    } catch (const TableTextError& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(TableText, TableTextRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TableText, AsksWhenEveryLineReadsBothWays) {
    // Each line below the header has one comma between digits, and the header x,y does not settle
    // what it means. The lines stay empty until a second call passes the answer as the comma's
    // role.
    const TableBlock block = ReadTableText("x,y\n1,5\n2,25\n", ',', 13);
    EXPECT_TRUE(block.lines.empty());
    EXPECT_EQ(block.comma_question,
              "Das Komma in „1,5“ kann das Dezimalzeichen sein oder x und f(x) trennen.\r"
              "Trennt das Komma in diesem Block x und f(x)?");
    // Under a dot locale the comma can only separate.
    EXPECT_EQ(ReadTableText("1,5\n2,25\n", '.', 13).lines, (std::vector<TableLine>{{"1", "5"}, {"2", "25"}}));
}

// The files LibreOffice Calc and Gnumeric write (see csv/README.md), read
// under both decimal separators: always the same table once the values of
// the other separator are converted, and never a question about the comma.
TEST(TableText, ReadsWhatSpreadsheetsWrite) {
    const char* const files[] = {
        "calc-de.csv",
        "calc-en.csv",
        "calc-de-ohne-kopf.csv",
        "calc-en-ohne-kopf.csv",
        "calc-de-bom-crlf.csv",
        "gnumeric-de.csv",
        "gnumeric-en.csv",
        "gnumeric-de-crlf-semikolon.csv",
        "gnumeric-en-crlf-semikolon.csv",
    };
    for (const char separator : {',', '.'}) {
        // Written with decimal commas, and changed to dots below for the second round. The last
        // line has no f(x), yet the block still counts as pairs because other lines have one.
        std::vector<TableLine> expected = {
            {"-3", "-2,7"}, {"0,5", "1,25"}, {"2", "4"}, {"12", "-0,001"}, {"120", ""}};
        for (TableLine& line : expected) {
            for (std::string* value : {&line.x, &line.fx}) {
                for (char& c : *value) c = c == ',' ? separator : c;
            }
        }
        for (const char* name : files) {
            // Binary mode keeps CR LF as it is in the file, so the reader itself has to deal with
            // both kinds of line end.
            std::ifstream file(std::string(KURVOLAT_CSV_FILES) + "/" + name, std::ios::binary);
            ASSERT_TRUE(file) << name;
            const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            TableBlock block = ReadTableText(text, separator, 13);
            EXPECT_EQ(block.comma_question, "") << name;
            // Must come before the comparison: a file written with the other separator still has
            // its own signs in the lines after reading.
            ConvertDecimalSeparators(block, separator);
            EXPECT_EQ(block.lines, expected) << name << " with " << separator;
            EXPECT_TRUE(block.pairs) << name;
        }
    }
}

TEST(TableText, ConversionTouchesOnlyNumbersOfTheOtherSeparator) {
    // One number is enough to keep a first line from being dropped as a header. In that line x.y
    // contains a dot but is no number, so the conversion leaves it alone.
    TableBlock block = ReadTableText("2.5;x.y\n3;-1.5E2\n", ',', 13);
    ConvertDecimalSeparators(block, ',');
    EXPECT_EQ(block.lines, (std::vector<TableLine>{{"2,5", "x.y"}, {"3", "-1,5E2"}}));
}

TEST(TableText, WhatIsABlock) {
    // A decimal comma alone does not make a block, and neither does a line end or a byte order
    // mark around one value.
    EXPECT_FALSE(IsTableBlock("2,5"));
    EXPECT_FALSE(IsTableBlock("2,5\n"));  // one cell copied from a spreadsheet
    EXPECT_FALSE(
        IsTableBlock("\xEF\xBB\xBF"
                     "2,5\r\n"));
    // A tab, a semicolon or a line break between values does make a block.
    EXPECT_TRUE(IsTableBlock("1\t2"));
    EXPECT_TRUE(IsTableBlock("1;2"));
    EXPECT_TRUE(IsTableBlock("1\n2"));
    EXPECT_TRUE(IsTableBlock("1\r2"));
}

TEST(TableText, CopyPastesBackIdentically) {
    // Includes an empty pair, pairs with one side missing and a text, since all of them have to
    // keep their column. The first line contains numbers and so is not mistaken for a header.
    const std::vector<TableLine> table = {{"1,5", "2"}, {"", ""}, {"-3E-5", ""}, {"", "7"}, {"abc", "0,25"}};
    for (const char separator : {',', '.'}) {
        // With tabs between the fields the commas stay part of the values, so 1,5 comes back
        // unchanged under a dot locale too.
        const std::string text = WriteTableText(table, '\t');
        EXPECT_EQ(ReadTableText(text, separator, 13).lines, table) << text;
    }
    EXPECT_EQ(WriteTableText(table, ';'), "1,5;2\n;\n-3E-5;\n;7\nabc;0,25\n");
}

}  // namespace
}  // namespace kurvolat
