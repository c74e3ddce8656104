// The analysis as the lines a student reads: places, values, the kinds of
// gaps, the domain in a textbook's words and what is left undecided.

#include "analysis/curve_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "numbers/number_text.h"

namespace kurvolat {
namespace {

// Fewer than 15 certain digits earn the suffix: 12 gives " (gerundet)", 15 gives nothing. A count
// of 0 would earn it too, which is why PlaceText tests for that case first.
const char* Rounded(const CurvePoint& point) {
    return point.certain_digits < kShownDigits ? " (gerundet)" : "";
}

// With no certain digit, the text in `x` follows "x " directly, without an equals sign, so it has
// to bring its own relation. Otherwise the place reads "x = 1.5", with the rounding suffix where
// it applies.
std::string PlaceText(const CurvePoint& point) {
    if (point.certain_digits == 0) return "x " + point.x;
    return "x = " + point.x + Rounded(point);
}

std::string ValueText(const CurvePoint& point) { return point.y + (point.y_rounded ? " (gerundet)" : ""); }

// Tries three forms in order: one place somewhere between two different texts, one place shown by
// a single number, and a real stretch from one end to the other. A `place_within` whose ends read
// alike goes on to the later forms, since "zwischen 2 und 2" would say nothing.
std::string StretchText(const CurveStretch& stretch) {
    if (stretch.place_within && stretch.from.x != stretch.to.x) {
        return "eine Stelle x zwischen " + stretch.from.x + " und " + stretch.to.x;
    }
    if (stretch.IsPlace() || (stretch.from.x == stretch.to.x && stretch.from.certain_digits == kShownDigits &&
                              stretch.to.certain_digits == kShownDigits)) {
        // IsPlace compares the bounds, not the texts. Two ends with different bounds but the same
        // 15 digits therefore get "≈", and "=" is kept for a stretch whose ends are one place.
        return (stretch.IsPlace() ? "x = " : "x ≈ ") + stretch.from.x;
    }
    return "x von " + stretch.from.x + Rounded(stretch.from) + " bis " + stretch.to.x + Rounded(stretch.to);
}

// Multiplicities 0 (not decided) and 1 (a simple zero) add nothing, so the other lists can pass
// their points through here as well. From 4 on the number itself is written: 5 gives " (5-fache
// Nullstelle)".
std::string MultiplicityText(int multiplicity) {
    switch (multiplicity) {
        case 2: return " (doppelte Nullstelle: Berührpunkt)";
        case 3: return " (dreifache Nullstelle: Sattelpunkt)";
        default: break;
    }
    if (multiplicity > 3) return " (" + std::to_string(multiplicity) + "-fache Nullstelle)";
    return "";
}

// The domain within the range in a textbook's words: "x ≥ 1", "x ≠ 2",
// "-2 ≤ x ≤ 2", "x < 0 oder x > 1".
std::string DomainLine(const CurveAnalysis& analysis, char separator, bool undecided) {
    // Tells whether a boundary is part of the domain, which decides between "≤" and "<". It is if
    // a listed domain end lies there, or if a gap's note says so.
    const auto belongs = [&analysis](long double place) {
        // The tolerance grows with the place: at x = 3 it is 4 · 2^-50 = 2^-48. The added 1 keeps
        // it from shrinking to nothing at x = 0, where a purely relative one would demand exact
        // equality.
        const long double reach = 0x1p-50L * (1.0L + std::fabs(place));
        for (const CurvePoint& end : analysis.domain_ends) {
            if (std::fabs(end.low - place) <= reach) return true;
        }
        for (const CurveStretch& gap : analysis.gaps) {
            // The wording of the note carries meaning here, as "Rand" does in the loop below.
            // Whoever rewords the notes must change both searches too, or the domain line comes
            // out differently.
            if (gap.place_within && gap.note.find("gehört dazu") != std::string::npos &&
                gap.from.low - reach <= place && place <= gap.to.high + reach) {
                return true;
            }
        }
        return false;
    };
    // The stretches outside the domain, and the single places.
    std::vector<const CurveStretch*> stretches;
    std::vector<std::string> places;
    for (const CurveStretch& gap : analysis.gaps) {
        // A single place becomes "x ≠ …" and splits no interval. A place within its digits whose
        // note names a "Rand" goes into neither list; it only counts in `belongs`.
        if (gap.IsPlace() || (gap.place_within && gap.note.find("Rand") == std::string::npos)) {
            places.push_back("x ≠ " + gap.from.x);
        } else if (!gap.place_within) {
            stretches.push_back(&gap);
        }
    }
    std::vector<std::string> parts;
    long double left = analysis.from;
    std::string left_text;
    bool left_open = false;
    // Adds the part of the domain between `left` and `right`. An empty text on either side stands
    // for the end of the range, which is then not written as a bound. With gaps from -10 to 1 in
    // the range -10 to 10, the part right of them reads "x > 1", or "x ≥ 1" where 1 belongs to the
    // domain.
    const auto close = [&](long double right, const std::string& right_text, bool right_open) {
        // Drops a part that is empty or turned around, as when two gaps touch or overlap. A part
        // of one point stays only if both of its ends belong to the domain.
        if (right < left || (right == left && (left_open || right_open))) return;
        std::string part;
        if (left_text.empty() && right_text.empty()) {
            part = "alle x von " + FloatToText(analysis.from, separator) + " bis " +
                   FloatToText(analysis.to, separator);
        } else if (right_text.empty()) {
            part = "x " + std::string(left_open ? "> " : "≥ ") + left_text;
        } else if (left_text.empty()) {
            part = "x " + std::string(right_open ? "< " : "≤ ") + right_text;
        } else {
            part = left_text + (left_open ? " < x" : " ≤ x") + (right_open ? " < " : " ≤ ") + right_text;
        }
        parts.push_back(part);
    };
    // Walks the stretches from left to right, closing the part before each and opening the next
    // behind it. This relies on the gaps being in ascending order. For the range -10 to 10 and a
    // gap from 0 to 1 with open ends, it yields "x < 0" and leaves 1 as the next left end; the
    // final close adds "x > 1".
    for (const CurveStretch* stretch : stretches) {
        const bool starts_at_range = stretch->from.low <= analysis.from;
        if (!starts_at_range) close(stretch->from.low, stretch->from.x, !belongs(stretch->from.low));
        // The outer bounds of a gap are used, `low` at its start and `high` at its end, so the
        // narrow band in which its edge is uncertain counts to the gap.
        left = stretch->to.high;
        left_text = stretch->to.x;
        left_open = !belongs(stretch->to.high);
    }
    // The last part runs to the end of the range unless a gap reaches that far. Without any
    // stretch this gives "alle x von … bis …".
    if (left < analysis.to || stretches.empty() || stretches.back()->to.high < analysis.to) {
        close(analysis.to, std::string(), false);
    }
    std::string line = "Definitionsbereich: ";
    // No part is left when the stretches cover the whole range.
    if (parts.empty()) {
        line += "keine Stelle des Bereichs";
    } else {
        for (std::size_t i = 0; i < parts.size(); ++i) line += (i == 0 ? "" : " oder ") + parts[i];
    }
    for (const std::string& place : places) line += ", " + place;
    // "s. o." points to the undecided lines of the domain, so AnalysisLines has to add those
    // before this line.
    if (undecided) line += " (wo nicht entschieden, s. o.)";
    return line;
}

// At most this many undecided lines a list; the rest are summed up.
constexpr std::size_t kUndecidedLines = 4;

}  // namespace

// The indent is a contract: entries start with two spaces, headings and closing sentences do not.
// SpokenAnalysisLines and AnalysisSummary tell them apart by nothing else.
std::vector<std::string> AnalysisLines(const CurveAnalysis& analysis, char decimal_separator,
                                       const std::string& function_line) {
    std::vector<std::string> lines;
    if (!function_line.empty()) lines.push_back(function_line);
    lines.push_back("Bereich: x von " + FloatToText(analysis.from, decimal_separator) + " bis " +
                    FloatToText(analysis.to, decimal_separator));
    // Picks by the exact name of the list, so an entry with any other spelling would show up
    // nowhere. The pointers refer into `analysis` and hold only as long as it does.
    const auto undecided_of = [&analysis](const std::string& list) {
        std::vector<const UndecidedStretch*> found;
        for (const UndecidedStretch& undecided : analysis.undecided) {
            if (undecided.list == list) found.push_back(&undecided);
        }
        return found;
    };
    // The undecided stretches of a list, a few lines at most.
    const auto undecided_lines = [&lines](const std::vector<const UndecidedStretch*>& stretches) {
        // Both lists of extrema share their undecided stretches: said so.
        const std::string what = !stretches.empty() && stretches.front()->list == "Hochpunkte und Tiefpunkte"
                                     ? "  nicht entschieden (Hoch- oder Tiefpunkt): "
                                     : "  nicht entschieden: ";
        for (std::size_t i = 0; i < stretches.size() && i < kUndecidedLines; ++i) {
            const UndecidedStretch& undecided = *stretches[i];
            std::string line = what + StretchText(undecided.stretch);
            if (!undecided.value.empty())
                line += ": f(x) = " + undecided.value + ", nicht entschieden, ob Nullstelle";
            lines.push_back(line);
        }
        // With six stretches the first four have a line each, and this one reads "2 weitere
        // Stellen", from the start of the fifth to the end of the sixth.
        if (stretches.size() > kUndecidedLines) {
            lines.push_back(what + std::to_string(stretches.size() - kUndecidedLines) +
                            " weitere Stellen von x = " + stretches[kUndecidedLines]->stretch.from.x +
                            " bis x = " + stretches.back()->stretch.to.x);
        }
    };
    // A plain "keine" is a firm statement, so it is used only when nothing in the list was left
    // undecided.
    const auto empty_line = [&lines](bool has_undecided) {
        lines.emplace_back(has_undecided ? "  keine gefunden" : "  keine");
    };
    // Writes one list: heading, entries or the line for none, then what is undecided. The zeros go
    // without f(x), which is 0 there.
    const auto points = [&](const char* title, const std::vector<CurvePoint>& list, bool with_y,
                            const std::vector<const UndecidedStretch*>& undecided) {
        lines.emplace_back(title);
        if (list.empty()) empty_line(!undecided.empty());
        for (const CurvePoint& point : list) {
            lines.push_back("  " + PlaceText(point) +
                            (with_y ? "; f(x) = " + ValueText(point) : std::string()) +
                            MultiplicityText(point.multiplicity));
        }
        undecided_lines(undecided);
    };
    const std::vector<const UndecidedStretch*> none;
    points("Nullstellen", analysis.zeros, false, undecided_of("Nullstellen"));
    lines.emplace_back("y-Achsenabschnitt");
    lines.push_back(analysis.y_intercept ? "  f(0) = " + ValueText(*analysis.y_intercept) : "  keiner");
    const auto extrema = undecided_of("Hochpunkte und Tiefpunkte");
    points("Hochpunkte", analysis.maxima, true, none);
    // The maxima were written with no undecided stretches, so an empty list just ended in "
    // keine". As the shared ones follow only under "Tiefpunkte", that last line is softened here;
    // it must happen before anything else is added.
    if (analysis.maxima.empty() && !extrema.empty()) lines.back() = "  keine gefunden";
    points("Tiefpunkte", analysis.minima, true, extrema);
    if (analysis.has_absolute_value) points("Knickstellen", analysis.corners, true, none);
    points("Wendepunkte", analysis.inflections, true, undecided_of("Wendepunkte"));
    lines.emplace_back("Definitionslücken");
    const auto domain = undecided_of("Definitionsbereich");
    if (analysis.gaps.empty()) empty_line(!domain.empty());
    for (const CurveStretch& gap : analysis.gaps) {
        lines.push_back("  " + StretchText(gap) + (gap.note.empty() ? std::string() : " (" + gap.note + ")"));
    }
    // Domain ends stand under the heading of the gaps but say that the place belongs to the
    // domain.
    for (const CurvePoint& end : analysis.domain_ends) {
        lines.push_back("  " + PlaceText(end) + ": Rand des Definitionsbereichs, gehört dazu");
    }
    undecided_lines(domain);
    // Not indented, so it is spoken as it stands, without "Definitionslücken" before it.
    lines.push_back(DomainLine(analysis, decimal_separator, !domain.empty()));
    if (!analysis.unsettled.empty()) {
        std::string places;
        for (const CurvePoint& place : analysis.unsettled)
            places += (places.empty() ? "x = " : ", x = ") + place.x;
        lines.push_back("Unmittelbar neben " + places +
                        " (näher, als 15 Stellen zeigen) ist nicht entschieden, ob dort Nullstellen, Extrem- "
                        "oder Wendepunkte liegen.");
    }
    bool rounded_y = analysis.y_intercept && analysis.y_intercept->y_rounded;
    for (const auto* list : {&analysis.maxima, &analysis.minima, &analysis.inflections}) {
        for (const CurvePoint& point : *list) rounded_y = rounded_y || point.y_rounded;
    }
    if (analysis.fewer_digits) {
        lines.emplace_back(
            "Wo bei x „(gerundet)“ steht, sind weniger als 15 Stellen sicher; nur diese werden "
            "gezeigt.");
    }
    if (rounded_y) {
        lines.emplace_back(
            "Wo bei f(x) „(gerundet)“ steht, liegt der Wert so nah an einer Rundungsgrenze, dass "
            "die 15. Stelle nicht sicher ist.");
    }
    if (analysis.cancelled) lines.emplace_back("Abgebrochen: der Rest des Bereichs ist nicht untersucht.");
    return lines;
}

namespace {

// An entry stands indented under its heading.
bool IsEntry(const std::string& line) { return line.starts_with("  "); }

}  // namespace

// Gives exactly one spoken line per input line, in the same order; callers pair the two lists by
// index.
std::vector<std::string> SpokenAnalysisLines(const std::vector<std::string>& lines) {
    std::vector<std::string> spoken;
    spoken.reserve(lines.size());
    std::string heading;
    for (const std::string& line : lines) {
        if (IsEntry(line)) {
            // A line of nothing but spaces has no start, and only its heading is said.
            const std::size_t start = line.find_first_not_of(' ');
            std::string entry = heading.empty() ? std::string() : heading + ": ";
            if (start != std::string::npos) entry.append(line, start);
            spoken.push_back(std::move(entry));
        } else {
            heading = line;
            spoken.push_back(line);
        }
    }
    return spoken;
}

// Only entries use up `count`; headings are skipped, as their text already leads each entry. With
// one zero and a count of 3, the summary reaches the first line under "Hochpunkte".
std::string AnalysisSummary(const std::vector<std::string>& lines, std::size_t count) {
    const std::vector<std::string> spoken = SpokenAnalysisLines(lines);
    std::string summary;
    for (std::size_t i = 0; i < lines.size() && count > 0; ++i) {
        if (!IsEntry(lines[i])) continue;
        if (!summary.empty()) summary += ' ';
        summary += spoken[i];
        summary += '.';
        --count;
    }
    return summary;
}

}  // namespace kurvolat
