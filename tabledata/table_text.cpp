/*
 * Turns spreadsheet or CSV text into pairs of x and f(x) texts and back. ReadTableText picks one
 * field separator for the whole text, splits it into lines and fields, and keeps the values as
 * text, testing only whether they read as numbers. The first value that reads only with the other
 * decimal separator is noted in the block, and the values stay as written until
 * ConvertDecimalSeparators is called on it. A block that does not fit is reported by throwing, so
 * no partial block is returned.
 */
#include "tabledata/table_text.h"

#include <cctype>
#include <cstddef>

#include "numbers/number_text.h"

namespace kurvolat {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

char OtherSeparator(char decimal_separator) { return decimal_separator == ',' ? '.' : ','; }

// The pieces are views into `text`, which must outlive them. Empty lines inside the block survive
// as empty pieces; those at its end go.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // CRLF is one line end; without this skip its LF would add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// With a decimal comma, "1,5" must stay one value, so a comma does not separate there; '\0' stands
// for one value per line.
char FieldSeparatorOf(std::string_view text, char decimal_separator) {
    if (text.find('\t') != std::string_view::npos) return '\t';
    if (text.find(';') != std::string_view::npos) return ';';
    if (decimal_separator != ',' && text.find(',') != std::string_view::npos) return ',';
    return '\0';
}

// A field without the blanks around it and without the quotes that CSV
// writers put around a value.
std::string CleanField(std::string_view field) {
    const auto first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    field = field.substr(first, field.find_last_not_of(' ') - first + 1);
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        field = field.substr(1, field.size() - 2);
    }
    return std::string(field);
}

std::vector<std::string> SplitFields(std::string_view line, char field_separator) {
    std::vector<std::string> fields;
    if (field_separator == '\0') {
        fields.push_back(CleanField(line));
    } else {
        std::size_t start = 0;
        for (std::size_t end = line.find(field_separator);; end = line.find(field_separator, start)) {
            // At the last field `end` is npos, and substr cuts the oversized length to what is
            // left.
            fields.push_back(CleanField(line.substr(start, end - start)));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    }
    // "1;2;" has no third value, only a separator too many.
    while (fields.size() > 1 && fields.back().empty()) fields.pop_back();
    return fields;
}

bool ReadsWith(const std::string& value, char separator) {
    long double ignored = 0;
    return TryTextToFloat(value, separator, ignored);
}

// 1.234,5 or 1,234.5 or 1.234.567: a first group of one to three digits,
// then groups of three, with two separators or more.
bool HasDigitGrouping(const std::string& value) {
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
            // In "1.234,5" the groups before the separators are 1 and 234, which pass; in "1.23,5"
            // the 23 fails.
            if (first_group ? (group < 1 || group > 3) : group != 3) return false;
            first_group = false;
            group = 0;
            ++separators;
        } else {
            return false;
        }
    }
    // A single separator, as in "1.234", is taken for a decimal one. The last group may have any
    // length from 1, as it can be the decimals.
    return separators >= 2 && group >= 1;
}

std::string WithSeparator(std::string value, char from, char to) {
    for (char& c : value) {
        if (c == from) c = to;
    }
    return value;
}

}  // namespace

bool IsTableBlock(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    // With the trailing line ends gone, "2,5\n" counts as one value, while "2,5\t" is a block.
    return text.find_first_of("\t;\r\n") != std::string_view::npos;
}

TableBlock ReadTableText(std::string_view text, char decimal_separator, int room) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const char field_separator = FieldSeparatorOf(text, decimal_separator);
    const char other = OtherSeparator(decimal_separator);
    const std::vector<std::string_view> lines = SplitLines(text);
    TableBlock block;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::vector<std::string> fields = SplitFields(lines[n], field_separator);
        // Counted over the lines of the text, a skipped header and empty lines included, so the
        // number matches the line in the source.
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
            // This comes before the header test, so a grouped number in the first line is reported
            // too.
            if (HasDigitGrouping(value)) {
                std::string message = "„";
                message += value;
                message += "“ in ";
                message += line_name;
                message += " ist mit Zifferngruppen geschrieben; bitte ohne Tausendertrennzeichen einfügen.";
                throw TableTextError(message);
            }
            if (ReadsWith(value, decimal_separator)) {
                any_number = true;
            } else if (ReadsWith(value, other)) {
                any_number = true;
                if (block.other_separator_value.empty()) {
                    block.other_separator_value = value;
                    block.converted_value = WithSeparator(value, other, decimal_separator);
                }
            }
        }
        // "x;f(x)" is dropped, but "x;2" stays because one value is a number, and an empty first
        // line stays as an empty pair.
        if (n == 0 && any_value && !any_number) continue;
        TableLine line;
        if (!fields.empty()) line.x = std::move(fields[0]);
        if (fields.size() == 2) {
            line.fx = std::move(fields[1]);
            block.pairs = true;
        }
        block.lines.push_back(std::move(line));
    }
    // Checked after the header is gone, so a header takes up no room.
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
            // A value that already reads with the locale's separator is left alone; where that is
            // ',', "2.5" becomes "2,5".
            if (!ReadsWith(*value, decimal_separator) && ReadsWith(*value, other)) {
                *value = WithSeparator(*value, other, decimal_separator);
            }
        }
    }
    block.other_separator_value.clear();
    block.converted_value.clear();
}

// An empty pair becomes a line holding just the separator, so ReadTableText does not drop it at
// the block's end as it would an empty line.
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
