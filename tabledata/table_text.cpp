/*
 * Reads a block of text into table lines of x and f(x), and writes such lines back as text.
 * ReadTableText scans for separators outside quotes, settles on one field separator, splits the
 * text into records and then checks each record's values. Where the comma's part stays open it
 * returns only a question, and a second call with a definite CommaRole gets the lines. Numbers
 * with the other decimal separator stay as written until ConvertDecimalSeparators rewrites them.
 * Blocks that cannot be taken leave as a TableTextError naming the line or the size.
 */
#include "tabledata/table_text.h"

#include <cctype>
#include <cstddef>

#include "numbers/number_text.h"

namespace kurvolat {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

char OtherSeparator(char decimal_separator) { return decimal_separator == ',' ? '.' : ','; }

// A line of CSV: its fields, without the blanks around them and without the
// quotes around a quoted one.
using Record = std::vector<std::string>;

// Only spaces go: a tab stays, and a field of nothing but spaces becomes empty.
std::string Trimmed(std::string_view field) {
    const auto first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(field.substr(first, field.find_last_not_of(' ') - first + 1));
}

// Splits the text into records at line ends and into fields at
// `field_separator` ('\0' for none), neither counting inside double quotes,
// where a doubled quote stands for one (RFC 4180). The empty records at the
// end are dropped.
std::vector<Record> ParseRecords(std::string_view text, char field_separator) {
    std::vector<Record> records;
    Record record;
    std::string field;
    bool in_quotes = false;
    // Stays set after the closing quote until the field ends, so a further quote is plain text and
    // a lone "" at the end of the text still makes a record.
    bool was_quoted = false;
    const auto end_field = [&] {
        // Quoted fields are trimmed too, so blanks just inside the quotes are lost as well.
        record.push_back(Trimmed(field));
        field.clear();
        was_quoted = false;
    };
    const auto end_record = [&] {
        end_field();
        records.push_back(std::move(record));
        record.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_quotes) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                // The pair gives one quote and the field goes on: "a""b" reads as a"b.
                field += '"';
                ++i;
            } else {
                in_quotes = false;
            }
        } else if (c == '"' && !was_quoted && field.find_first_not_of(' ') == std::string::npos) {
            // A quote opens a quoted field only where nothing but blanks came before it, and these
            // are dropped. Later in a field, as in 5"3, it is an ordinary character.
            in_quotes = was_quoted = true;
            field.clear();
        } else if (field_separator != '\0' && c == field_separator) {
            end_field();
        } else if (c == '\n' || c == '\r') {
            // CR LF is one line end; taken as two it would put an empty record after each line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            end_record();
        } else {
            field += c;
        }
    }
    if (in_quotes) {
        // Counts records, not line ends, so a quoted field that spans several lines advances the
        // number by one.
        throw TableTextError("Zeile " + std::to_string(records.size() + 1) +
                             ": Ein Anführungszeichen wird bis zum Ende nicht geschlossen.");
    }
    // Takes in a last line without a line end. After a final line end all three conditions are
    // false, and no extra record appears.
    if (!field.empty() || !record.empty() || was_quoted) end_record();
    while (!records.empty() && records.back().size() == 1 && records.back()[0].empty()) records.pop_back();
    return records;
}

// Which of tab, semicolon and comma stand outside quotes anywhere, and
// whether there are quotes at all.
struct SeparatorsOutsideQuotes {
    bool tab = false;
    bool semicolon = false;
    bool comma = false;
    bool quotes = false;
};

SeparatorsOutsideQuotes ScanSeparators(std::string_view text) {
    SeparatorsOutsideQuotes found;
    bool in_quotes = false;
    for (const char c : text) {
        if (c == '"') {
            // A doubled quote switches twice and so leaves the state as it was.
            in_quotes = !in_quotes;
            found.quotes = true;
        } else if (!in_quotes) {
            found.tab = found.tab || c == '\t';
            found.semicolon = found.semicolon || c == ';';
            found.comma = found.comma || c == ',';
        }
    }
    return found;
}

// Only whether the text parses counts here; the parsed value is dropped.
bool ReadsWith(const std::string& value, char separator) {
    long double ignored = 0;
    return TryTextToFloat(PlainNumberText(value), separator, ignored);
}

bool IsNumberEitherWay(const std::string& value) { return ReadsWith(value, ',') || ReadsWith(value, '.'); }

// Whether every record but a header has `fields` values, each a number
// with either decimal separator or empty.
bool AllNumbers(const std::vector<Record>& records, std::size_t fields) {
    for (std::size_t n = 0; n < records.size(); ++n) {
        bool any_number = false;
        bool all_numbers = records[n].size() == fields;
        for (const std::string& value : records[n]) {
            const bool number = IsNumberEitherWay(value);
            any_number = any_number || number;
            all_numbers = all_numbers && (number || value.empty());
        }
        // A blank line parses as one empty field, which would otherwise fail the count when two
        // fields are expected.
        const bool empty_line = records[n].size() == 1 && records[n][0].empty();
        // A first record without any number is a header, however many fields it has.
        if (n == 0 && !any_number) continue;
        if (!all_numbers && !empty_line) return false;
    }
    return true;
}

// The comma's part where it is also the decimal separator and no quotes
// show it: the reading that gives numbers throughout, or the question when
// both do. A block that reads neither way is taken as comma-separated.
char DecideComma(std::string_view text, CommaRole comma, std::string& question) {
    if (comma == CommaRole::kFieldSeparator) return ',';
    if (comma == CommaRole::kDecimalSeparator) return '\0';
    // Both readings are tried on the whole block. "1,5" over "2,5" passes as two pairs and as two
    // decimals, so it needs the question; "1,5" over "2" fails as pairs, since its second line has
    // one field, and the comma is decimal.
    const bool as_pairs = AllNumbers(ParseRecords(text, ','), 2);
    const bool as_decimals = AllNumbers(ParseRecords(text, '\0'), 1);
    if (as_decimals && !as_pairs) return '\0';
    if (as_pairs && as_decimals) {
        for (const Record& record : ParseRecords(text, '\0')) {
            // The question quotes the first value that shows the doubt, passing over a header such
            // as "x,f(x)".
            if (record[0].find(',') == std::string::npos || !IsNumberEitherWay(record[0])) continue;
            question = "Das Komma in „" + record[0] +
                       "“ kann das Dezimalzeichen sein oder x und f(x) trennen.\r"
                       "Trennt das Komma in diesem Block x und f(x)?";
            break;
        }
    }
    return ',';
}

// 1.234,5 or 1,234.5 or 1.234.567: a first group of one to three digits,
// then groups of three, with two separators or more.
bool HasDigitGrouping(const std::string& written) {
    const std::string value = PlainNumberText(written);
    std::size_t i = value.find_first_not_of("+-");
    if (i == std::string::npos) return false;
    int separators = 0;
    int group = 0;
    bool first_group = true;
    for (; i < value.size(); ++i) {
        const char c = value[i];
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            ++group;
        } else if (c == '.' || c == ',') {
            // In 1.234,5 the first group has one digit and the next three, so both separators
            // pass. 1,5,2 fails at its second comma, after a group of one.
            if (first_group ? (group < 1 || group > 3) : group != 3) return false;
            first_group = false;
            group = 0;
            ++separators;
        } else {
            return false;
        }
    }
    // One separator is not enough, because 1.234 may be a plain decimal number. The last group may
    // have any length from one digit up, as it can be the decimals.
    return separators >= 2 && group >= 1;
}

std::string WithSeparator(std::string value, char from, char to) {
    for (char& c : value) {
        if (c == from) c = to;
    }
    return value;
}

}  // namespace

// Only builds the error; throwing it is left to the caller.
Error PairNotANumber(int pair_number, const std::string& text) {
    return Error("Wertepaar " + std::to_string(pair_number) + ": „" + text + "“ ist keine Zahl.");
}

bool IsTableBlock(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    // A comma alone does not make a block either, as it may be a decimal comma: "3,5" is none,
    // "3;5" is one.
    return text.find_first_of("\t;\r\n") != std::string_view::npos;
}

TableBlock ReadTableText(std::string_view text, char decimal_separator, int room, CommaRole comma) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const SeparatorsOutsideQuotes found = ScanSeparators(text);
    TableBlock block;
    // Stays '\0' when no separator is found; each line is then a single value.
    char field_separator = '\0';
    // Tab goes before semicolon and semicolon before comma, so that in "1,5;2,5" the commas stay
    // inside the values 1,5 and 2,5.
    if (found.tab) {
        field_separator = '\t';
    } else if (found.semicolon) {
        field_separator = ';';
    } else if (found.comma) {
        // A writer quotes the values whose decimal comma would split them.
        const bool decided = decimal_separator != ',' || found.quotes;
        field_separator = decided ? ',' : DecideComma(text, comma, block.comma_question);
        // The block has no lines yet; the caller has to look at the question before using it.
        if (!block.comma_question.empty()) return block;
    }
    const char other = OtherSeparator(decimal_separator);
    const std::vector<Record> lines = ParseRecords(text, field_separator);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        Record fields = lines[n];
        // "1;2;" has no third value, only a separator too many.
        while (fields.size() > 1 && fields.back().empty()) fields.pop_back();
        // Counts the header and blank lines too, so the number matches the records of the text and
        // not the index in block.lines.
        const std::string line_name = "Zeile " + std::to_string(n + 1);
        if (fields.size() > 2) {
            throw TableTextError(line_name + " hat " + std::to_string(fields.size()) +
                                 " Werte; in eine Spalte der Wertetabelle passen nur zwei, x und f(x).");
        }
        bool any_number = false;
        bool any_value = false;
        for (const std::string& value : fields) {
            if (value.empty()) continue;
            any_value = true;
            // Checked before the number tests and in the first line too, so a grouped value stops
            // the reading instead of passing as header text.
            if (HasDigitGrouping(value)) {
                std::string message = "„";
                message += value;
                message += "“ in ";
                message += line_name;
                message += " ist mit Zifferngruppen geschrieben; bitte ohne Tausendertrennzeichen einfügen.";
                throw TableTextError(message);
            }
            // The chosen separator is tried first: a value like 12, which reads with either, is
            // not reported as needing conversion.
            if (ReadsWith(value, decimal_separator)) {
                any_number = true;
            } else if (ReadsWith(value, other)) {
                any_number = true;
                // Keeps just the first such value and its converted form as an example; the value
                // in the line itself is not changed here.
                if (block.other_separator_value.empty()) {
                    block.other_separator_value = value;
                    block.converted_value = WithSeparator(value, other, decimal_separator);
                }
            }
        }
        // Skips a header, which has text but no number. A blank first line is kept as an empty
        // table line, and text in later lines is passed on unchanged.
        if (n == 0 && any_value && !any_number) continue;
        TableLine line;
        if (!fields.empty()) line.x = std::move(fields[0]);
        if (fields.size() == 2) {
            line.fx = std::move(fields[1]);
            // One line with two values is enough to mark the block as pairs; lines with x alone
            // keep an empty fx.
            block.pairs = true;
        }
        block.lines.push_back(std::move(line));
    }
    // Compared after the loop, so a skipped header takes no room and a faulty line is reported
    // before the size.
    if (block.lines.size() > static_cast<std::size_t>(room)) {
        throw TableTextError("Der Block hat " + std::to_string(block.lines.size()) +
                             " Zeilen, ab dieser Spalte ist in der Wertetabelle nur Platz für " +
                             std::to_string(room) + ".");
    }
    return block;
}

void ConvertDecimalSeparators(TableBlock& block, char decimal_separator) {
    const char other = OtherSeparator(decimal_separator);
    for (TableLine& line : block.lines) {
        for (std::string* value : {&line.x, &line.fx}) {
            // Changes only what reads as a number with the other separator alone: for a decimal
            // comma, 1.5 becomes 1,5, while 12 and plain text stay.
            if (!ReadsWith(*value, decimal_separator) && ReadsWith(*value, other)) {
                *value = WithSeparator(*value, other, decimal_separator);
            }
        }
    }
    // With the example gone, the block no longer reports a value in the other notation.
    block.other_separator_value.clear();
    block.converted_value.clear();
}

// Values go out without quotes, so the field separator must not occur in them. A line without f(x)
// ends in a separator, which ReadTableText drops again.
std::string WriteTableText(const std::vector<TableLine>& lines, char field_separator) {
    std::string text;
    for (const TableLine& line : lines) {
        text += line.x;
        text += field_separator;
        text += line.fx;
        text += '\n';
    }
    return text;
}

}  // namespace kurvolat
