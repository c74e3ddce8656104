/*
 * Searches a range for zeros, extrema, inflection points and gaps by halving it and bounding the
 * function with Arb balls. AnalyzeCurve runs one Analyzer, whose Run takes pieces from a queue.
 * Process evaluates f and its derivatives over a whole piece, strikes out the kinds of point that
 * are settled, hands a sign change to Refine and queues the halves for the kinds still open.
 * Results gather in member lists, which Finish sorts, merges and turns into the CurveAnalysis; it
 * must run after the queue has been emptied. AnalysisLines then writes that as German text.
 */
#include "analysis/curve_analysis.h"

#include <arb.h>
#include <arb_poly.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "analysis/arb_series.h"
#include "analysis/grid_series.h"
#include "function/evaluator.h"
#include "numbers/errors.h"
#include "numbers/number_text.h"

namespace kurvolat {
namespace {

constexpr slong kPrecision = 128;
// f, f', f'' and f''': the last tells whether f'' is monotone.
constexpr slong kLength = 4;
constexpr int kKinds = 3;  // zeros of f, f' and f''
// Bit k of a mask stands for kind k, which is also the order of the derivative whose zeros are
// sought.
constexpr unsigned kAllKinds = 0b111U;
// Past this a piece is narrower than the 15 digits can tell apart (or, at
// 0, narrower than anything the range can show).
constexpr int kMaxDepth = 120;
constexpr long double kNarrowest = 0x1p-58L;
constexpr int kShownDigits = 15;

// Kind 1 has one name for both lists, since an undecided zero of f' may be either extremum.
const char* const kKindLists[kKinds] = {"Nullstellen", "Hochpunkte und Tiefpunkte", "Wendepunkte"};

// The ball [low, high] of x.
void SetBall(arb_t ball, long double low, long double high) {
    // A single point stays an exact ball, so a sign taken at a piece's end is not blurred by any
    // width; otherwise the union encloses everything between the two ends.
    SetExtended(ball, low);
    if (high != low) {
        arb_t upper;
        arb_init(upper);
        SetExtended(upper, high);
        arb_union(ball, ball, upper, kPrecision);
        arb_clear(upper);
    }
}

using Jet = ArbSeries;

// +1, -1, 0 for an exact zero, 2 where the sign is not known.
int SignOf(const arb_struct* value) {
    if (arb_is_positive(value)) return 1;
    if (arb_is_negative(value)) return -1;
    if (arb_is_zero(value)) return 0;
    return 2;
}

class Analyzer {
public:
    Analyzer(const ExpressionGrid& grid, char separator, const AnalysisControl& control)
        : series_(grid, separator),
          function_(grid, separator),
          separator_(separator),
          control_(control),
          start_(std::chrono::steady_clock::now()) {}

    CurveAnalysis Run(long double from, long double to);

private:
    struct Piece {
        long double low;
        long double high;
        int depth;
        unsigned kinds;
        // The priority queue puts the widest piece on top, so the range is refined evenly and a
        // spent budget does not leave one side untouched.
        bool operator<(const Piece& other) const { return high - low < other.high - other.low; }
    };
    struct Root {
        long double low;
        long double high;
        int kind;
        int sign_before;  // of f^(kind) left of the root; 0 where the root is exact
    };
    // Each end of a stretch is itself only known to lie between two values. A piece [2, 3] where f
    // is defined nowhere gives 2, 2, 3, 3; a narrow piece where that stays unknown gives low,
    // high, low, high, as the gap may begin and end anywhere in it.
    struct Stretch {
        long double from_low, from_high, to_low, to_high;
    };

    // Encloses the Taylor coefficients of f over all of [low, high], so a coefficient whose ball
    // excludes zero proves that this derivative has no zero there. Each call counts against the
    // budget.
    Definedness At(Jet& jet, long double low, long double high) {
        ++evaluations_;
        arb_t x;
        arb_init(x);
        SetBall(x, low, high);
        const Definedness definedness = series_.Evaluate(jet.get(), x, kLength, kPrecision);
        arb_clear(x);
        return definedness;
    }
    // Run asks this between pieces only, so a refinement already under way finishes first.
    bool OutOfBudget() const {
        if (control_.cancel != nullptr && control_.cancel->load()) return true;
        if (evaluations_ >= control_.max_evaluations) return true;
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start_;
        return spent.count() > control_.max_seconds;
    }
    static bool Narrow(const Piece& piece) {
        // The width is judged relative to the larger end. For a piece [0, h] with h above 0 the
        // width equals that scale, so the relative test never passes and the depth limit ends the
        // halving.
        const long double scale = std::max(std::fabs(piece.low), std::fabs(piece.high));
        return piece.depth >= kMaxDepth || piece.high - piece.low <= kNarrowest * scale;
    }
    void Process(const Piece& piece);
    void Refine(Root root);
    CurvePoint PointOf(long double low, long double high);
    void Finish(CurveAnalysis& analysis);

    GridSeries series_;
    CompiledFunction function_;
    char separator_;
    // Held by reference: the caller's control must outlive the Analyzer.
    const AnalysisControl& control_;
    std::chrono::steady_clock::time_point start_;
    int evaluations_ = 0;
    std::priority_queue<Piece> pieces_;
    std::vector<Root> roots_;
    std::vector<Stretch> gaps_;
    std::vector<std::pair<int, Stretch>> undecided_;
    // Pieces too narrow to decide, next to which a gap or pole may lie.
    std::vector<std::pair<int, Stretch>> narrow_;
    long double done_ = 0.0L;
    long double total_ = 1.0L;
};

void Analyzer::Process(const Piece& piece) {
    Jet jet;
    const Definedness definedness = At(jet, piece.low, piece.high);
    unsigned open = piece.kinds;
    if (definedness == Definedness::Nowhere) {
        gaps_.push_back(Stretch{piece.low, piece.low, piece.high, piece.high});
        open = 0;
    } else if (definedness == Definedness::Unknown) {
        // A wide piece of unknown definedness keeps its kinds open and is halved below; a narrow
        // one is recorded as a possible gap.
        if (Narrow(piece)) {
            gaps_.push_back(Stretch{piece.low, piece.high, piece.low, piece.high});
            open = 0;
        }
    } else {
        // The signs at the two ends serve all kinds, so they are computed once, and only if some
        // kind needs them.
        Jet low_jet;
        Jet high_jet;
        bool ends_known = false;
        bool ends_defined = false;
        for (int kind = 0; kind < kKinds; ++kind) {
            const unsigned bit = 1U << static_cast<unsigned>(kind);
            if ((open & bit) == 0U) continue;
            if (!arb_contains_zero(jet.Coefficient(kind))) {
                open &= ~bit;
                continue;
            }
            // f^(kind) vanishes all through the piece (a constant f, a line
            // for f''): every x is a zero, which no list can hold.
            if (arb_is_zero(jet.Coefficient(kind))) {
                undecided_.emplace_back(kind, Stretch{piece.low, piece.low, piece.high, piece.high});
                open &= ~bit;
                continue;
            }
            // Monotone f^(kind): at most one zero, decided by the signs at the ends.
            if (arb_contains_zero(jet.Coefficient(kind + 1))) continue;
            if (!ends_known) {
                ends_known = true;
                ends_defined = At(low_jet, piece.low, piece.low) == Definedness::Everywhere &&
                               At(high_jet, piece.high, piece.high) == Definedness::Everywhere;
            }
            // `continue` leaves the kind's bit set, so the piece is halved and searched for it
            // again; the same holds for an unknown sign below.
            if (!ends_defined) continue;
            const int before = SignOf(low_jet.Coefficient(kind));
            const int after = SignOf(high_jet.Coefficient(kind));
            // An unknown sign is 2, so the product is -1 just for a proven change. For f = x² - 2
            // on [1, 2] the signs are -1 and 1, and Refine narrows the place of the root.
            if (before * after == -1) {
                Refine(Root{piece.low, piece.high, kind, before});
            } else if (before == 0) {
                // f^(kind) is monotone here, so left of an exact zero at the low end it has the
                // opposite of its sign at the high end. If f' is negative at the high end,
                // sign_before becomes 1, which Finish reads as a maximum.
                roots_.push_back(Root{piece.low, piece.low, kind, after == 2 ? 0 : -after});
            } else if (after == 0) {
                roots_.push_back(Root{piece.high, piece.high, kind, before == 2 ? 0 : before});
            } else if (before == 2 || after == 2) {
                continue;
            }
            // Equal signs at both ends also come here: a monotone f^(kind) then has no zero in the
            // piece.
            open &= ~bit;
        }
        if (open != 0U && Narrow(piece)) {
            for (int kind = 0; kind < kKinds; ++kind) {
                if ((open & (1U << static_cast<unsigned>(kind))) != 0U) {
                    narrow_.emplace_back(kind, Stretch{piece.low, piece.low, piece.high, piece.high});
                }
            }
            open = 0;
        }
    }
    if (open == 0U) {
        done_ += piece.high - piece.low;
        if (control_.progress) control_.progress(static_cast<double>(done_ / total_));
        return;
    }
    const long double middle = piece.low + (piece.high - piece.low) / 2.0L;
    pieces_.push(Piece{piece.low, middle, piece.depth + 1, open});
    pieces_.push(Piece{middle, piece.high, piece.depth + 1, open});
}

// Halves the piece around a sign change of f^(kind) until its 15 digits are
// certain or the arithmetic can tell no more.
void Analyzer::Refine(Root root) {
    // The sign at root.low stays sign_before throughout, so the root remains between the ends. The
    // loop stops early at 15 certain digits, at an unknown sign, or when no long double lies
    // between the ends.
    for (int step = 0; step < 200; ++step) {
        const CurvePoint place = PointOf(root.low, root.high);
        if (place.certain_digits == kShownDigits) break;
        const long double middle = root.low + (root.high - root.low) / 2.0L;
        if (middle <= root.low || middle >= root.high) break;
        Jet jet;
        if (At(jet, middle, middle) != Definedness::Everywhere) break;
        const int sign = SignOf(jet.Coefficient(root.kind));
        if (sign == 0) {
            root.low = root.high = middle;
            break;
        }
        if (sign == 2) break;
        (sign == root.sign_before ? root.low : root.high) = middle;
    }
    roots_.push_back(root);
}

// The digits that every value in [low, high] shares, and the program's f at
// the middle.
CurvePoint Analyzer::PointOf(long double low, long double high) {
    CurvePoint point{low, high, "0", 0, 0.0, {}};
    if (low == high) {
        point.x = FloatToText(low, separator_);
        point.certain_digits = kShownDigits;
    } else if (!(low <= 0.0L && high >= 0.0L)) {
        // Both ends are rounded to ever fewer digits until the texts agree. For 1.41421 and
        // 1.41423 six digits differ, five give 1.4142 twice, so x is 1.4142 with 5 certain digits.
        // When not even one digit agrees, or the range holds 0, the text stays "0" with none
        // certain.
        for (int digits = kShownDigits; digits >= 1; --digits) {
            char low_text[64];
            char high_text[64];
            std::snprintf(low_text, sizeof low_text, "%.*Le", digits - 1, low);
            std::snprintf(high_text, sizeof high_text, "%.*Le", digits - 1, high);
            if (std::string(low_text) == high_text) {
                point.x = FloatToText(std::strtold(low_text, nullptr), separator_);
                point.certain_digits = digits;
                break;
            }
        }
    }
    const long double middle = low + (high - low) / 2.0L;
    try {
        point.y_value = function_.Evaluate(static_cast<double>(middle));
        point.y = FloatToText(static_cast<long double>(point.y_value), separator_);
    } catch (const Error& error) {
        point.y = error.what();
    }
    return point;
}

CurveAnalysis Analyzer::Run(long double from, long double to) {
    CurveAnalysis analysis;
    analysis.from = from;
    analysis.to = to;
    // The floor keeps the progress from dividing by zero when both bounds are equal.
    total_ = std::max(to - from, 0x1p-16000L);
    pieces_.push(Piece{from, to, 0, kAllKinds});
    while (!pieces_.empty()) {
        if (OutOfBudget()) break;
        // Copied, because pop() destroys the element that top() refers to.
        const Piece piece = pieces_.top();
        pieces_.pop();
        Process(piece);
    }
    analysis.cancelled = control_.cancel != nullptr && control_.cancel->load();
    // What is left is what the budget did not reach.
    while (!pieces_.empty()) {
        const Piece piece = pieces_.top();
        pieces_.pop();
        for (int kind = 0; kind < kKinds; ++kind) {
            if ((piece.kinds & (1U << static_cast<unsigned>(kind))) != 0U) {
                undecided_.emplace_back(kind, Stretch{piece.low, piece.low, piece.high, piece.high});
            }
        }
    }
    // Done after the search and outside its budget check, so f(0) is still given when the search
    // was cut short.
    if (from <= 0.0L && to >= 0.0L) {
        Jet jet;
        if (At(jet, 0.0L, 0.0L) == Definedness::Everywhere) analysis.y_intercept = PointOf(0.0L, 0.0L);
    }
    Finish(analysis);
    return analysis;
}

void Analyzer::Finish(CurveAnalysis& analysis) {
    std::sort(roots_.begin(), roots_.end(), [](const Root& a, const Root& b) {
        return a.low < b.low || (a.low == b.low && a.kind < b.kind);
    });
    // Neighbouring pieces share an end, so an exact zero there can be recorded by both; the sort
    // has put such twins side by side, as std::unique needs.
    roots_.erase(std::unique(roots_.begin(), roots_.end(),
                             [](const Root& a, const Root& b) {
                                 return a.kind == b.kind && a.low == b.low && a.high == b.high;
                             }),
                 roots_.end());
    for (const Root& root : roots_) {
        CurvePoint point = PointOf(root.low, root.high);
        analysis.fewer_digits = analysis.fewer_digits || point.certain_digits < kShownDigits;
        int before = root.sign_before;
        if (root.kind == 1 && before == 0) {
            // An exact zero of f': the sign of f'' there tells which extremum.
            Jet jet;
            At(jet, root.low, root.low);
            // A negative f'' means f' was positive before, hence a maximum. An f'' of 0 or of
            // unknown sign gives 0 or -2, which fits neither list.
            before = -SignOf(jet.Coefficient(2));
        }
        std::vector<CurvePoint>* list = nullptr;
        if (root.kind == 0) list = &analysis.zeros;
        if (root.kind == 1 && before == 1) list = &analysis.maxima;
        if (root.kind == 1 && before == -1) list = &analysis.minima;
        if (root.kind == 2) list = &analysis.inflections;
        if (list != nullptr) {
            list->push_back(std::move(point));
        } else {
            // Only zeros of f' can miss every list, so the kind here is 1.
            undecided_.emplace_back(1, Stretch{root.low, root.low, root.high, root.high});
        }
    }
    const auto merged = [](std::vector<Stretch> stretches) {
        std::sort(stretches.begin(), stretches.end(),
                  [](const Stretch& a, const Stretch& b) { return a.from_low < b.from_low; });
        std::vector<Stretch> result;
        for (const Stretch& stretch : stretches) {
            // Touching counts as overlapping, as halves share their middle: gaps 1 to 2 and 2 to 3
            // become 1 to 3. The earlier start is kept and the farther end taken over.
            if (!result.empty() && stretch.from_low <= result.back().to_high) {
                if (stretch.to_high > result.back().to_high) {
                    result.back().to_low = stretch.to_low;
                    result.back().to_high = stretch.to_high;
                }
            } else {
                result.push_back(stretch);
            }
        }
        return result;
    };
    const auto stretch_of = [this, &analysis](const Stretch& stretch) {
        CurveStretch result{PointOf(stretch.from_low, stretch.from_high),
                            PointOf(stretch.to_low, stretch.to_high)};
        analysis.fewer_digits = analysis.fewer_digits || result.from.certain_digits < kShownDigits ||
                                result.to.certain_digits < kShownDigits;
        return result;
    };
    // A narrow piece beside a gap is where the function grows beyond any
    // bound or its domain ends: it widens the gap's place instead of being
    // listed apart. The others stay undecided.
    std::vector<Stretch> gaps = merged(gaps_);
    bool widened = true;
    // Repeated because a widened gap may now reach a narrow piece it did not touch before. Each
    // further pass follows the removal of at least one piece, so the loop ends.
    while (widened) {
        widened = false;
        for (auto it = narrow_.begin(); it != narrow_.end();) {
            const Stretch& piece = it->second;
            bool absorbed = false;
            for (Stretch& gap : gaps) {
                // A piece that touches the place of the gap's start widens that place; the next
                // test does the same for its end. For a small gap one piece may do both.
                if (piece.to_high >= gap.from_low && piece.from_low <= gap.from_high) {
                    gap.from_low = std::min(gap.from_low, piece.from_low);
                    gap.from_high = std::max(gap.from_high, piece.to_high);
                    absorbed = true;
                }
                if (piece.from_low <= gap.to_high && piece.to_high >= gap.to_low) {
                    gap.to_low = std::min(gap.to_low, piece.from_low);
                    gap.to_high = std::max(gap.to_high, piece.to_high);
                    absorbed = true;
                }
            }
            if (absorbed) {
                it = narrow_.erase(it);
                widened = true;
            } else {
                ++it;
            }
        }
    }
    undecided_.insert(undecided_.end(), narrow_.begin(), narrow_.end());
    // Merged again, since widening can make separate gaps meet.
    for (const Stretch& gap : merged(gaps)) analysis.gaps.push_back(stretch_of(gap));
    for (int kind = 0; kind < kKinds; ++kind) {
        std::vector<Stretch> of_kind;
        for (const auto& [k, stretch] : undecided_) {
            if (k == kind) of_kind.push_back(stretch);
        }
        for (const Stretch& stretch : merged(of_kind)) {
            analysis.undecided.push_back(UndecidedStretch{kKindLists[kind], stretch_of(stretch)});
        }
    }
}

std::string PlaceText(const CurvePoint& point) {
    return "x = " + point.x + (point.certain_digits < kShownDigits ? " (gerundet)" : "");
}

std::string StretchText(const CurveStretch& stretch) {
    if (stretch.IsPlace()) return PlaceText(stretch.from);
    const auto rounded = [](const CurvePoint& point) {
        return point.certain_digits < kShownDigits ? " (gerundet)" : "";
    };
    return "x von " + stretch.from.x + rounded(stretch.from) + " bis " + stretch.to.x + rounded(stretch.to);
}

}  // namespace

CurveAnalysis AnalyzeCurve(const ExpressionGrid& grid, double from, double to, char decimal_separator,
                           const AnalysisControl& control) {
    Analyzer analyzer(grid, decimal_separator, control);
    // The bounds may come in either order; Run needs the smaller one first.
    return analyzer.Run(std::min<long double>(from, to), std::max<long double>(from, to));
}

std::vector<std::string> AnalysisLines(const CurveAnalysis& analysis, char decimal_separator) {
    std::vector<std::string> lines;
    lines.push_back("Bereich: x von " + FloatToText(analysis.from, decimal_separator) + " bis " +
                    FloatToText(analysis.to, decimal_separator));
    // Zeros go without y, which adds nothing there; an empty list still gets its title and one
    // line.
    const auto points = [&lines](const char* title, const std::vector<CurvePoint>& list, bool with_y) {
        lines.emplace_back(title);
        if (list.empty()) lines.emplace_back("  keine");
        for (const CurvePoint& point : list) {
            lines.push_back("  " + PlaceText(point) + (with_y ? "; f(x) = " + point.y : std::string()));
        }
    };
    points("Nullstellen", analysis.zeros, false);
    lines.emplace_back("y-Achsenabschnitt");
    // No value means that 0 lies outside the range or that f could not be shown to be defined
    // there.
    lines.push_back(analysis.y_intercept ? "  f(0) = " + analysis.y_intercept->y : "  keiner");
    points("Hochpunkte", analysis.maxima, true);
    points("Tiefpunkte", analysis.minima, true);
    points("Wendepunkte", analysis.inflections, true);
    lines.emplace_back("Definitionslücken");
    if (analysis.gaps.empty()) lines.emplace_back("  keine");
    for (const CurveStretch& gap : analysis.gaps) lines.push_back("  " + StretchText(gap));
    if (!analysis.undecided.empty()) {
        lines.emplace_back("Nicht entschieden");
        for (const UndecidedStretch& undecided : analysis.undecided) {
            lines.push_back("  " + undecided.list + ": " + StretchText(undecided.stretch) +
                            " – hier konnte nicht entschieden werden");
        }
    }
    if (analysis.fewer_digits) {
        lines.emplace_back(
            "Wo „(gerundet)“ steht, sind weniger als 15 Stellen sicher; nur diese werden gezeigt.");
    }
    if (analysis.cancelled) lines.emplace_back("Abgebrochen: der Rest des Bereichs ist nicht untersucht.");
    return lines;
}

}  // namespace kurvolat
