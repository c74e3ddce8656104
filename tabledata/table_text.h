#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "numbers/errors.h"

namespace kurvolat {

// One line of a pasted block: the x text and the f(x) text. A line of one
// value has it in x and leaves f(x) empty.
struct TableLine {
    std::string x;
    std::string fx;

    friend bool operator==(const TableLine&, const TableLine&) = default;
};

// A block of value pairs read from a spreadsheet's clipboard text or a CSV
// file, not yet put anywhere.
struct TableBlock {
    std::vector<TableLine> lines;
    // Some line has two values; otherwise the block is one column.
    bool pairs = false;
    // The first value written with the other decimal separator than the
    // locale's, and the same value with the locale's ("2.5" and "2,5");
    // both empty when there is none.
    std::string other_separator_value;
    std::string converted_value;
    // Set, with no lines, when the commas could be decimal commas as well as
    // the separator between x and f(x): the German question to ask.
    std::string comma_question;
};

// What a comma in a block is when the decimal separator is the comma too.
enum class CommaRole {
    // Decided from the whole block where it can be; otherwise the block
    // comes back with its question.
    kUndecided,
    kDecimalSeparator,
    kFieldSeparator,
};

// A block that cannot go into the table; the message says why in German.
class TableTextError : public Error {
public:
    using Error::Error;
};

// The error for a filled pair of the value table whose entry is no number;
// `pair_number` counts from 1.
Error PairNotANumber(int pair_number, const std::string& text);

// Whether a clipboard text is a block rather than one value for one box:
// it has a tab, a semicolon or a line break before its last character.
bool IsTableBlock(std::string_view text);

// Reads a block of at most `room` lines as CSV (RFC 4180): a field in double
// quotes may hold separators, line breaks and doubled quotes. Lines end with
// LF, CRLF or CR; a UTF-8 byte order mark and the line ends after the last
// line are dropped. The values of a line are separated by tabs, else
// semicolons, else commas, one rule for the whole block, counting only what
// stands outside quotes. Where the comma is also `decimal_separator`, quoted
// fields or lines that read only one way decide; a block that reads both ways
// throughout is left to `comma`.
// A first line in which no value is a number is a header and skipped; an
// empty line is an empty pair. Fails with TableTextError, naming the line or
// value, for more lines than `room`, for more than two values in a line and
// for a number with digit grouping.
TableBlock ReadTableText(std::string_view text, char decimal_separator, int room,
                         CommaRole comma = CommaRole::kUndecided);

// Writes every value of the block that reads as a number only with the
// other decimal separator with `decimal_separator` instead.
void ConvertDecimalSeparators(TableBlock& block, char decimal_separator);

// The lines as text: x, `field_separator`, f(x) and a line feed for each.
std::string WriteTableText(const std::vector<TableLine>& lines, char field_separator);

}  // namespace kurvolat
