#include "analysis/curve_analysis.h"

#include <arb.h>
#include <arb_poly.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "analysis/arb_series.h"
#include "analysis/grid_series.h"
#include "analysis/rational_form.h"
#include "function/grid_tokens.h"
#include "numbers/errors.h"
#include "numbers/number_text.h"

namespace kurvolat {
namespace {

constexpr slong kPrecision = 128;
// f, f', f'' and f''': the last tells whether f'' is monotone.
constexpr slong kLength = 4;
// At an exact place the series goes further, so that a zero's multiplicity
// up to 5 for f'' shows.
constexpr slong kExactLength = 8;
constexpr int kKinds = 3;        // zeros of f, f' and f''
constexpr int kDomain = kKinds;  // the fourth question: is f defined
constexpr unsigned kAllKinds = 0b1111U;
// Past this a piece is narrower than the 15 digits can tell apart (or, at
// 0, narrower than anything the range can show).
constexpr int kMaxDepth = 120;
constexpr long double kNarrowest = 0x1p-58L;
// How far, in piece widths, an exact place's decision reaches beside it.
constexpr long double kReach = 64.0L;
// From this depth on a piece holding a short decimal is decided there.
constexpr int kExactDepth = 40;
// From this depth on a piece holding a very short decimal (0, 1, -2, 2,5).
constexpr int kShortDepth = 12;

const char* const kKindLists[kKinds + 1] = {"Nullstellen", "Hochpunkte und Tiefpunkte", "Wendepunkte",
                                            "Definitionsbereich"};

unsigned Bit(int kind) { return 1U << static_cast<unsigned>(kind); }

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

// An arb that frees itself.
class Ball {
public:
    Ball() { arb_init(ball_); }
    ~Ball() { arb_clear(ball_); }
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;
    Ball(Ball&&) = delete;
    Ball& operator=(Ball&&) = delete;
    arb_struct* get() { return ball_; }

private:
    arb_t ball_;
};

using Jet = ArbSeries;

// +1, -1, 0 for an exact zero, 2 where the sign is not known.
int SignOf(const arb_struct* value) {
    if (arb_is_positive(value)) return 1;
    if (arb_is_negative(value)) return -1;
    if (arb_is_zero(value)) return 0;
    return 2;
}

// The shortest decimal of at most 15 significant digits in [low, high], as
// number text with '.'; 0 first.
std::optional<std::string> ShortestDecimal(long double low, long double high) {
    if (low <= 0.0L && high >= 0.0L) return std::string("0");
    const long double middle = low + (high - low) / 2.0L;
    for (int digits = 1; digits <= kShownDigits; ++digits) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*Le", digits - 1, middle);
        const long double value = std::strtold(text, nullptr);
        if (value >= low && value <= high) return FloatToText(value, '.');
    }
    return std::nullopt;
}

// The decimal exactly, as far as Arb holds it: dyadic decimals (1, 2,5,
// 0,125) exactly, others within 2^-128.
void SetDecimal(arb_t ball, const std::string& decimal) {
    std::string text = decimal;
    for (char& c : text) {
        if (c == 'E') c = 'e';
    }
    if (arb_set_str(ball, text.c_str(), kPrecision) != 0) arb_indeterminate(ball);
}

std::string RoundedText(const mpfr_t value, char separator) {
    char text[96];
    mpfr_snprintf(text, sizeof text, "%.14RNe", value);
    return FloatToText(std::strtold(text, nullptr), separator);
}

// f's enclosure to 15 significant digits, correctly rounded where both ends
// of the enclosure round alike, else its middle, marked as rounded.
std::string PlusMinusText(const arb_struct* value, char separator);

void WriteValue(CurvePoint& point, const arb_struct* value, char separator) {
    if (arb_is_zero(value)) {
        point.y = "0";
        point.y_value = 0.0;
        return;
    }
    if (!arb_is_finite(value)) {
        point.y = "nicht bestimmt";
        point.y_rounded = true;
        return;
    }
    mpfr_t low;
    mpfr_t high;
    mpfr_t middle;
    mpfr_init2(low, kPrecision);
    mpfr_init2(high, kPrecision);
    mpfr_init2(middle, kPrecision);
    arb_get_interval_mpfr(low, high, value);
    arf_get_mpfr(middle, arb_midref(value), MPFR_RNDN);
    const std::string low_text = RoundedText(low, separator);
    if (low_text == RoundedText(high, separator)) {
        point.y = low_text;
    } else if (arb_contains_zero(value)) {
        point.y = PlusMinusText(value, separator);
    } else {
        point.y = RoundedText(middle, separator);
        point.y_rounded = true;
    }
    point.y_value = mpfr_get_d(middle, MPFR_RNDN);
    mpfr_clear(low);
    mpfr_clear(high);
    mpfr_clear(middle);
}

// "0 ± 1E-30": an enclosure that holds 0, by its bound rounded up to one digit.
std::string PlusMinusText(const arb_struct* value, char separator) {
    if (!arb_is_finite(value)) return "nicht bestimmt";
    arf_t bound;
    arf_init(bound);
    arb_get_abs_ubound_arf(bound, value, 53);
    const double magnitude = arf_get_d(bound, ARF_RND_UP);
    arf_clear(bound);
    if (magnitude == 0.0) return "0";
    if (!std::isfinite(magnitude)) return "nicht bestimmt";
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    long double leading = std::ceil(magnitude / std::pow(10.0L, exponent) * (1.0L - 1e-12L));
    if (leading >= 10.0L) {
        leading = 1.0L;
        ++exponent;
    }
    return "0 ± " + FloatToText(RoundToNumberText(leading * std::pow(10.0L, exponent)), separator);
}

int CertainDigits(long double low, long double high);

class Analyzer {
public:
    Analyzer(const ExpressionGrid& grid, char separator, const AnalysisControl& control)
        : series_(grid, separator),
          rational_(RationalForm::Of(grid, separator)),
          separator_(separator),
          control_(control) {}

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
    // A zero of f^(kind), between low and high or exactly at `decimal`.
    struct Root {
        long double low;
        long double high;
        int kind;
        int sign_before;   // of f^(kind) left of the root; 0 where not known
        int multiplicity;  // 0 where not known
        std::string decimal;
    };
    struct Stretch {
        long double from_low, from_high, to_low, to_high;
    };
    // What is known at an exact decimal place.
    struct Exact {
        Definedness definedness;
    };

    Definedness At(Jet& jet, long double low, long double high, slong length = kLength) {
        Ball x;
        SetBall(x.get(), low, high);
        return AtBall(jet, x.get(), length);
    }
    Definedness AtBall(Jet& jet, const arb_struct* x, slong length) {
        Count();
        if (rational_) {
            // The grid for the domain, the cancelled fraction for the series.
            const Definedness definedness = series_.Evaluate(jet.get(), x, 1, kPrecision);
            if (definedness == Definedness::Everywhere &&
                rational_->Evaluate(jet.get(), x, length, kPrecision)) {
                return definedness;
            }
            if (definedness == Definedness::Nowhere) return definedness;
        }
        return series_.Evaluate(jet.get(), x, length, kPrecision);
    }
    // One evaluation of the series: its work grows with the operations.
    void Count() {
        ++evaluations_;
        work_ += 1 + series_.StepCount();
    }
    bool OutOfBudget() const {
        if (control_.cancel != nullptr && control_.cancel->load()) return true;
        return work_ >= control_.max_work;
    }
    static bool Narrow(const Piece& piece) {
        const long double scale = std::max(std::fabs(piece.low), std::fabs(piece.high));
        return piece.depth >= kMaxDepth || piece.high - piece.low <= kNarrowest * scale;
    }
    void Process(const Piece& piece);
    unsigned TryExact(const Piece& piece, unsigned open);
    unsigned TrySplit(const Piece& piece, unsigned open);
    Definedness DomainBeside(const arb_struct* side, const arb_struct* p, int direction);
    int Order(const arb_struct* p, const GridSeries::Condition& condition, Jet& at);
    std::string Kind(const std::string& decimal);
    void Refine(Root root);
    CurvePoint PointOf(long double low, long double high);
    CurvePoint PointAt(const std::string& decimal);
    CurvePoint PlaceOf(const Root& root) {
        return root.decimal.empty() ? PointOf(root.low, root.high) : PointAt(root.decimal);
    }
    void Finish(CurveAnalysis& analysis);

public:
    // The corners of |u| in `grid`, the grid analysed, with the extrema there.
    void Corners(const ExpressionGrid& grid, CurveAnalysis& analysis);

private:
    // f'(x) over [low, high] of the grid with one |u| taken as one branch;
    // false where the branch is not defined all through.
    bool Slope(const ExpressionGrid& grid, long double low, long double high, arb_t slope) const;

    GridSeries series_;
    std::unique_ptr<RationalForm> rational_;
    char separator_;
    const AnalysisControl& control_;
    int evaluations_ = 0;
    long work_ = 0;
    std::priority_queue<Piece> pieces_;
    std::vector<Root> roots_;
    std::vector<Stretch> gaps_;
    std::vector<std::pair<int, Stretch>> undecided_;
    std::map<std::string, Exact> exact_;
    // The exact places where f is defined but on one side nowhere near.
    std::vector<long double> edges_;
    // Stretches around exact places where a question is settled.
    struct Settled {
        int kind;
        long double low;
        long double high;
    };
    std::vector<Settled> settled_;
    // Ends of the domain that belong to it, known to lie in a narrow piece.
    std::vector<std::pair<long double, long double>> edge_places_;
    // Gaps at one place known to lie in a narrow piece, and what they are.
    std::vector<std::pair<Stretch, std::string>> poles_;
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
    } else if (definedness == Definedness::Everywhere) {
        open &= ~Bit(kDomain);
        Jet low_jet;
        Jet high_jet;
        bool ends_known = false;
        bool ends_defined = false;
        for (int kind = 0; kind < kKinds; ++kind) {
            const unsigned bit = Bit(kind);
            if ((open & bit) == 0U) continue;
            if (!arb_contains_zero(jet.Coefficient(kind))) {
                open &= ~bit;
                continue;
            }
            // f^(kind) vanishes all through the piece (a constant f, a line
            // for f''). For f every x is a zero, which no list can hold; f'
            // and f'', analytic there, vanish on all of this part of the
            // domain and so change their sign nowhere: no extremum, no
            // inflection point.
            if (arb_is_zero(jet.Coefficient(kind))) {
                if (kind == 0)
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
            if (!ends_defined) continue;
            const int before = SignOf(low_jet.Coefficient(kind));
            const int after = SignOf(high_jet.Coefficient(kind));
            // Strictly monotone, so a zero there is simple.
            if (before * after == -1) {
                Refine(Root{piece.low, piece.high, kind, before, 1, {}});
            } else if (before == 0) {
                roots_.push_back(Root{piece.low, piece.low, kind, after == 2 ? 0 : -after, 1, {}});
            } else if (after == 0) {
                roots_.push_back(Root{piece.high, piece.high, kind, before == 2 ? 0 : before, 1, {}});
            } else if (before == 2 || after == 2) {
                continue;
            }
            open &= ~bit;
        }
    }
    // A short decimal deep in the search is tried at once: the bisection
    // would only close in on it.
    const bool narrow = Narrow(piece);
    if (open != 0U && !narrow && piece.depth >= kShortDepth) {
        const std::size_t length =
            ShortestDecimal(piece.low, piece.high).value_or(std::string(64, '1')).size();
        if ((piece.depth >= kExactDepth && length <= 6) || length <= 3) open = TryExact(piece, open);
    }
    if (open != 0U && narrow) open = TryExact(piece, open);
    if (open != 0U && narrow) {
        if ((open & Bit(kDomain)) != 0U) open = TrySplit(piece, open);
        for (int kind = 0; kind <= kDomain; ++kind) {
            if ((open & Bit(kind)) != 0U) {
                undecided_.emplace_back(kind, Stretch{piece.low, piece.low, piece.high, piece.high});
            }
        }
        open = 0;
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

// A narrow piece that holds a short decimal p is decided at p exactly: f
// there, and whether f^(kind) vanishes at p with a multiplicity m that the
// series shows. Where f^(kind + m) keeps its sign over the piece's halves
// beside p, Rolle's theorem leaves no other zero of f^(kind) in the piece;
// where f^(kind) is not 0 at p, its Taylor form over the halves may show
// it is nowhere 0. Returns what stays open.
unsigned Analyzer::TryExact(const Piece& piece, unsigned open) {
    const std::optional<std::string> decimal = ShortestDecimal(piece.low, piece.high);
    if (!decimal) return open;
    Ball p;
    SetDecimal(p.get(), *decimal);
    Jet at;
    const Definedness here = AtBall(at, p.get(), kExactLength);
    exact_.emplace(*decimal, Exact{here});
    if (here == Definedness::Nowhere) {
        const long double place = std::strtold(decimal->c_str(), nullptr);
        gaps_.push_back(Stretch{place, place, place, place});
    }
    // The halves of the piece on either side of p, as balls.
    struct Half {
        Jet jet;
        Ball offset;  // x - p over the half
        Definedness definedness = Definedness::Unknown;
    };
    Half halves[2];
    bool all_defined = true;
    // The halves reach a few widths beyond the piece, so that the narrow
    // pieces beside it are decided with it.
    const long double reach = kReach * (piece.high - piece.low);
    const long double ends[2] = {piece.low - reach, piece.high + reach};
    for (int side = 0; side < 2; ++side) {
        Ball x;
        SetExtended(x.get(), ends[side]);
        arb_union(x.get(), x.get(), p.get(), kPrecision);
        halves[side].definedness = AtBall(halves[side].jet, x.get(), kExactLength);
        arb_sub(halves[side].offset.get(), x.get(), p.get(), kPrecision);
    }
    // Beside p, each condition's series tells where f is defined.
    bool domain_known = here != Definedness::Unknown;
    const long double place = std::strtold(decimal->c_str(), nullptr);
    for (int side = 0; side < 2; ++side) {
        Half& half = halves[side];
        Definedness beside = half.definedness;
        if (beside == Definedness::Unknown) {
            Ball x;
            SetExtended(x.get(), ends[side]);
            arb_union(x.get(), x.get(), p.get(), kPrecision);
            beside = DomainBeside(x.get(), p.get(), side == 0 ? -1 : 1);
            // Defined beside p: the fraction with its common factor
            // cancelled gives f's series there, across a removable gap.
            if (beside == Definedness::Everywhere && rational_ &&
                rational_->Evaluate(half.jet.get(), x.get(), kExactLength, kPrecision)) {
                Count();
                half.definedness = Definedness::Everywhere;
            }
        }
        if (beside == Definedness::Nowhere) {
            const long double end = ends[side];
            gaps_.push_back(Stretch{std::min(end, place), std::min(end, place), std::max(end, place),
                                    std::max(end, place)});
            if (here == Definedness::Everywhere) edges_.push_back(place);
        }
        domain_known = domain_known && beside != Definedness::Unknown;
    }
    if (domain_known) {
        open &= ~Bit(kDomain);
        settled_.push_back({kDomain, ends[0], ends[1]});
    }
    for (const Half& half : halves) all_defined = all_defined && half.definedness == Definedness::Everywhere;
    // At a removable gap the places beside it are decided by the series of
    // the fraction there; p itself is no place of any list.
    bool lifted = false;
    if (here == Definedness::Nowhere && rational_ && all_defined) {
        Count();
        lifted = rational_->Evaluate(at.get(), p.get(), kExactLength, kPrecision);
    }
    if (here != Definedness::Everywhere && !lifted) return open;
    for (int kind = 0; kind < kKinds; ++kind) {
        if ((open & Bit(kind)) == 0U) continue;
        const arb_struct* value = at.Coefficient(kind);
        if (arb_is_zero(value)) {
            int multiplicity = 0;
            for (slong j = kind + 1; j < kExactLength; ++j) {
                const arb_struct* coefficient = at.Coefficient(j);
                if (arb_is_zero(coefficient)) continue;
                if (!arb_contains_zero(coefficient)) multiplicity = static_cast<int>(j) - kind;
                break;
            }
            // f^(kind) vanishes all through beside p too (a line's f''):
            // no sign change there, nothing to list.
            bool vanishes = kind > 0 && multiplicity == 0 && all_defined;
            for (slong j = kind; j < kExactLength && vanishes; ++j) vanishes = arb_is_zero(at.Coefficient(j));
            for (Half& half : halves) vanishes = vanishes && arb_is_zero(half.jet.Coefficient(kind));
            if (vanishes) {
                open &= ~Bit(kind);
                settled_.push_back({kind, ends[0], ends[1]});
                continue;
            }
            // f^(kind) ~ c t^m beside p.
            int before = 0;
            if (multiplicity > 0) {
                const int sign = SignOf(at.Coefficient(kind + multiplicity));
                before = multiplicity % 2 == 0 ? sign : -sign;
            }
            if (!lifted) {
                roots_.push_back(Root{place, place, kind, before, multiplicity, *decimal});
            }
            bool alone = all_defined && multiplicity > 0;
            for (Half& half : halves) {
                alone = alone && !arb_contains_zero(half.jet.Coefficient(kind + multiplicity));
            }
            if (alone) {
                open &= ~Bit(kind);
                settled_.push_back({kind, ends[0], ends[1]});
            }
        } else if (!arb_contains_zero(value) && all_defined) {
            // f^(kind)(p + t) / kind! = a + (kind + 1) b(t) t, b over the half.
            bool nowhere_zero = true;
            for (Half& half : halves) {
                Ball taylor;
                arb_mul(taylor.get(), half.jet.Coefficient(kind + 1), half.offset.get(), kPrecision);
                arb_mul_si(taylor.get(), taylor.get(), kind + 1, kPrecision);
                arb_add(taylor.get(), taylor.get(), value, kPrecision);
                nowhere_zero = nowhere_zero && !arb_contains_zero(taylor.get());
            }
            if (nowhere_zero) {
                open &= ~Bit(kind);
                settled_.push_back({kind, ends[0], ends[1]});
            }
        }
    }
    return open;
}

// A narrow piece without a short decimal in which one condition's operand
// is monotone and changes its sign: it vanishes at exactly one place z
// there, which is a pole or an end of the domain, while every other
// condition holds all through the piece.
unsigned Analyzer::TrySplit(const Piece& piece, unsigned open) {
    Ball whole;
    SetBall(whole.get(), piece.low, piece.high);
    const GridSeries::Condition* splitting = nullptr;
    int sign_low = 0;
    for (const GridSeries::Condition& condition : series_.Conditions()) {
        Jet over;
        Count();
        if (series_.EvaluateCondition(over.get(), whole.get(), condition, kLength, kPrecision) !=
            Definedness::Everywhere) {
            return open;
        }
        const int sign = SignOf(over.Coefficient(0));
        if (sign == 1 || (sign == -1 && condition.rule == GridSeries::Condition::Rule::NonZero)) continue;
        if (sign != 2 || splitting != nullptr || arb_contains_zero(over.Coefficient(1))) return open;
        int signs[2] = {0, 0};
        for (int side = 0; side < 2; ++side) {
            Ball end;
            SetExtended(end.get(), side == 0 ? piece.low : piece.high);
            Jet at;
            Count();
            if (series_.EvaluateCondition(at.get(), end.get(), condition, 1, kPrecision) !=
                Definedness::Everywhere) {
                return open;
            }
            signs[side] = SignOf(at.Coefficient(0));
        }
        if (signs[0] * signs[1] != -1) return open;
        splitting = &condition;
        sign_low = signs[0];
    }
    if (splitting == nullptr) return open;
    const Stretch place{piece.low, piece.low, piece.high, piece.high};
    if (splitting->rule == GridSeries::Condition::Rule::NonZero) {
        std::string kind;
        if (series_.IsLastStep(*splitting) && (splitting->divides || splitting->cosine)) {
            // A simple zero of the denominator under a numerator that keeps
            // its sign: a pole of order 1.
            GridSeries::Condition upper = *splitting;
            upper.left = true;
            Jet numerator;
            Count();
            const bool numerator_known =
                splitting->cosine || (series_.EvaluateCondition(numerator.get(), whole.get(), upper, 1,
                                                                kPrecision) == Definedness::Everywhere &&
                                      !arb_contains_zero(numerator.Coefficient(0)));
            if (numerator_known) kind = "Polstelle mit Vorzeichenwechsel";
        }
        poles_.emplace_back(place, kind);
    } else {
        // The side where the operand is negative lies outside the domain;
        // the root of 0 belongs to it, the logarithm of 0 does not.
        gaps_.push_back(sign_low < 0 ? Stretch{piece.low, piece.low, piece.low, piece.low}
                                     : Stretch{piece.high, piece.high, piece.high, piece.high});
        if (splitting->zero_allowed) {
            edge_places_.emplace_back(piece.low, piece.high);
            // The root of 0 is 0: where the root is f itself, a zero.
            if (series_.IsLastStep(*splitting)) roots_.push_back(Root{piece.low, piece.high, 0, 0, 0, {}});
        }
    }
    return open & ~Bit(kDomain);
}

// How often the condition's operand vanishes at p, by its series there: 0
// where it does not, -1 where the series does not tell.
int Analyzer::Order(const arb_struct* p, const GridSeries::Condition& condition, Jet& at) {
    Count();
    if (series_.EvaluateCondition(at.get(), p, condition, kExactLength, kPrecision) !=
        Definedness::Everywhere) {
        return -1;
    }
    for (slong j = 0; j < kExactLength; ++j) {
        if (arb_is_zero(at.Coefficient(j))) continue;
        return arb_contains_zero(at.Coefficient(j)) ? -1 : static_cast<int>(j);
    }
    return -1;
}

// Whether f is defined all through `side`, a ball of x that ends at p, but
// perhaps at p itself. Each condition keeps its sign over the side, or
// vanishes at p with a multiplicity m whose coefficient m keeps its sign
// over the side: then, by Taylor's theorem, it has that sign times
// (x - p)^m everywhere beside p.
Definedness Analyzer::DomainBeside(const arb_struct* side, const arb_struct* p, int direction) {
    bool all_kept = true;
    for (const GridSeries::Condition& condition : series_.Conditions()) {
        Jet over;
        Count();
        if (series_.EvaluateCondition(over.get(), side, condition, kExactLength, kPrecision) !=
            Definedness::Everywhere) {
            return Definedness::Unknown;
        }
        int sign = SignOf(over.Coefficient(0));
        if (sign == 0) return Definedness::Unknown;
        if (sign == 2) {
            Jet at;
            const int order = Order(p, condition, at);
            if (order <= 0) return Definedness::Unknown;
            const int lead = SignOf(over.Coefficient(order));
            if (lead != 1 && lead != -1) return Definedness::Unknown;
            sign = direction < 0 && order % 2 == 1 ? -lead : lead;
        }
        if (condition.rule == GridSeries::Condition::Rule::Positive && sign < 0) {
            if (condition.fails) return Definedness::Nowhere;
            all_kept = false;
        }
    }
    return all_kept ? Definedness::Everywhere : Definedness::Unknown;
}

// What kind of gap the place p is where f is not defined: for f = N / D
// at the top, the orders of the zeros of N and D decide between a pole and
// a removable gap with its limit.
std::string Analyzer::Kind(const std::string& decimal) {
    const std::vector<GridSeries::Condition>& conditions = series_.Conditions();
    if (conditions.empty()) return {};
    Ball p;
    SetDecimal(p.get(), decimal);
    for (const GridSeries::Condition& condition : conditions) {
        if (!condition.divides || !series_.IsLastStep(condition)) {
            continue;
        }
        Jet denominator;
        const int v = Order(p.get(), condition, denominator);
        if (v <= 0) continue;
        GridSeries::Condition upper = condition;
        upper.left = true;
        Jet numerator;
        int u = Order(p.get(), upper, numerator);
        if (u < 0) {
            // The numerator may vanish to a higher order than the series shows.
            if (!arb_poly_is_zero(numerator.get())) return {};
            u = static_cast<int>(kExactLength);
        }
        if (u < v) {
            return (v - u) % 2 == 1 ? "Polstelle mit Vorzeichenwechsel" : "Polstelle ohne Vorzeichenwechsel";
        }
        if (u > v) return "hebbare Lücke, Grenzwert 0";
        Ball limit;
        arb_div(limit.get(), numerator.Coefficient(u), denominator.Coefficient(v), kPrecision);
        CurvePoint value{};
        WriteValue(value, limit.get(), separator_);
        return "hebbare Lücke, Grenzwert " + value.y + (value.y_rounded ? " (gerundet)" : "");
    }
    return {};
}

// Halves the piece around a sign change of f^(kind) until its 15 digits are
// certain or the arithmetic can tell no more.
void Analyzer::Refine(Root root) {
    for (int step = 0; step < 200; ++step) {
        if (CertainDigits(root.low, root.high) == kShownDigits) break;
        // The middle, or where its sign is not certain (on the zero
        // itself, such as -0,5 of x + 0,5), a point beside it.
        bool moved = false;
        for (const long double share : {0.5L, 0.375L, 0.625L}) {
            const long double middle = root.low + (root.high - root.low) * share;
            if (middle <= root.low || middle >= root.high) continue;
            Jet jet;
            if (At(jet, middle, middle) != Definedness::Everywhere) continue;
            const int sign = SignOf(jet.Coefficient(root.kind));
            if (sign == 2) continue;
            if (sign == 0) {
                root.low = root.high = middle;
            } else {
                (sign == root.sign_before ? root.low : root.high) = middle;
            }
            moved = true;
            break;
        }
        if (!moved || root.low == root.high) break;
    }
    // A short decimal where f^(kind) is exactly 0 is the place itself.
    if (root.low != root.high) {
        if (const std::optional<std::string> decimal = ShortestDecimal(root.low, root.high)) {
            Ball p;
            SetDecimal(p.get(), *decimal);
            Jet jet;
            if (AtBall(jet, p.get(), kLength) == Definedness::Everywhere &&
                arb_is_zero(jet.Coefficient(root.kind))) {
                root.low = root.high = std::strtold(decimal->c_str(), nullptr);
                root.decimal = *decimal;
            }
        }
    }
    roots_.push_back(root);
}

// How many leading digits every value in [low, high] shares: 0 where none
// or where the stretch holds 0.
int CertainDigits(long double low, long double high) {
    if (low == high) return kShownDigits;
    if (low <= 0.0L && high >= 0.0L) return 0;
    for (int digits = kShownDigits; digits >= 1; --digits) {
        char low_text[64];
        char high_text[64];
        std::snprintf(low_text, sizeof low_text, "%.*Le", digits - 1, low);
        std::snprintf(high_text, sizeof high_text, "%.*Le", digits - 1, high);
        if (std::string(low_text) == high_text) return digits;
    }
    return 0;
}

// The digits that every value in [low, high] shares, and f over it.
CurvePoint Analyzer::PointOf(long double low, long double high) {
    CurvePoint point{low, high, "0", CertainDigits(low, high), 0.0, {}};
    if (point.certain_digits == kShownDigits && low == high) {
        point.x = FloatToText(low, separator_);
    } else if (point.certain_digits == 0) {
        // No digit is certain: the stretch itself.
        point.x = "zwischen " + FloatToText(low, separator_) + " und " + FloatToText(high, separator_);
    } else {
        char text[64];
        std::snprintf(text, sizeof text, "%.*Le", point.certain_digits - 1, low);
        point.x = FloatToText(std::strtold(text, nullptr), separator_);
    }
    Jet jet;
    if (At(jet, low, high, 2) != Definedness::Everywhere) {
        // At a corner f has a value but no slope.
        if (At(jet, low, high, 1) == Definedness::Everywhere) {
            WriteValue(point, jet.Coefficient(0), separator_);
        } else {
            point.y = "nicht definiert";
        }
        return point;
    }
    Ball value;
    arb_set(value.get(), jet.Coefficient(0));
    if (low != high) {
        // The mean value form f(m) + f'([low, high]) ([low, high] - m): at
        // an extremum, where f' is nearly 0, far narrower than f itself.
        const long double middle = low + (high - low) / 2.0L;
        Jet centre;
        if (At(centre, middle, middle, 1) == Definedness::Everywhere) {
            Ball offset;
            Ball end;
            SetBall(offset.get(), low, high);
            SetExtended(end.get(), middle);
            arb_sub(offset.get(), offset.get(), end.get(), kPrecision);
            Ball form;
            arb_mul(form.get(), jet.Coefficient(1), offset.get(), kPrecision);
            arb_add(form.get(), form.get(), centre.Coefficient(0), kPrecision);
            Ball both;
            if (arb_intersection(both.get(), form.get(), value.get(), kPrecision) != 0)
                arb_swap(value.get(), both.get());
        }
    }
    WriteValue(point, value.get(), separator_);
    return point;
}

CurvePoint Analyzer::PointAt(const std::string& decimal) {
    const long double value = std::strtold(decimal.c_str(), nullptr);
    CurvePoint point{value, value, FloatToText(value, separator_), kShownDigits, 0.0, {}};
    point.exact = true;
    Ball x;
    SetDecimal(x.get(), decimal);
    Jet jet;
    if (AtBall(jet, x.get(), 1) == Definedness::Everywhere) {
        WriteValue(point, jet.Coefficient(0), separator_);
    } else {
        point.y = "nicht definiert";
    }
    return point;
}

CurveAnalysis Analyzer::Run(long double from, long double to) {
    CurveAnalysis analysis;
    analysis.from = from;
    analysis.to = to;
    total_ = std::max(to - from, 0x1p-16000L);
    pieces_.push(Piece{from, to, 0, kAllKinds});
    while (!pieces_.empty()) {
        if (OutOfBudget()) break;
        const Piece piece = pieces_.top();
        pieces_.pop();
        Process(piece);
    }
    analysis.cancelled = control_.cancel != nullptr && control_.cancel->load();
    // What is left is what the budget did not reach.
    while (!pieces_.empty()) {
        const Piece piece = pieces_.top();
        pieces_.pop();
        for (int kind = 0; kind <= kDomain; ++kind) {
            if ((piece.kinds & Bit(kind)) != 0U) {
                undecided_.emplace_back(kind, Stretch{piece.low, piece.low, piece.high, piece.high});
            }
        }
    }
    if (from <= 0.0L && to >= 0.0L) {
        const CurvePoint zero = PointAt("0");
        if (zero.y != "nicht definiert") analysis.y_intercept = zero;
    }
    Finish(analysis);
    analysis.evaluations = evaluations_;
    analysis.work = work_;
    return analysis;
}

std::vector<std::pair<long double, long double>> Merged(
    std::vector<std::pair<long double, long double>> spans) {
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<long double, long double>> result;
    for (const auto& span : spans) {
        if (!result.empty() && span.first <= result.back().second) {
            result.back().second = std::max(result.back().second, span.second);
        } else {
            result.push_back(span);
        }
    }
    return result;
}

void Analyzer::Finish(CurveAnalysis& analysis) {
    std::sort(roots_.begin(), roots_.end(), [](const Root& a, const Root& b) {
        return a.low < b.low ||
               (a.low == b.low && (a.kind < b.kind || (a.kind == b.kind && a.high < b.high)));
    });
    roots_.erase(std::unique(roots_.begin(), roots_.end(),
                             [](const Root& a, const Root& b) {
                                 return a.kind == b.kind && a.low == b.low && a.high == b.high;
                             }),
                 roots_.end());
    for (const Root& root : roots_) {
        CurvePoint point = PlaceOf(root);
        analysis.fewer_digits = analysis.fewer_digits || point.certain_digits < kShownDigits;
        int before = root.sign_before;
        if (root.kind == 1 && before == 0 && root.multiplicity == 1) {
            // A simple zero of f' at an exact place: the sign of f'' tells
            // which extremum.
            Jet jet;
            At(jet, root.low, root.low);
            const int curvature = SignOf(jet.Coefficient(2));
            before = curvature == 2 ? 0 : -curvature;
        }
        // A zero of f' or f'' of even multiplicity keeps the sign: no
        // extremum, no inflection.
        const bool even = root.multiplicity > 0 && root.multiplicity % 2 == 0;
        if (root.kind == 0) {
            point.multiplicity = root.multiplicity;
            analysis.zeros.push_back(std::move(point));
        } else if (even) {
            continue;
        } else if (root.kind == 1 && before == 1) {
            analysis.maxima.push_back(std::move(point));
        } else if (root.kind == 1 && before == -1) {
            analysis.minima.push_back(std::move(point));
        } else if (root.kind == 2 && (root.multiplicity > 0 || before != 0)) {
            analysis.inflections.push_back(std::move(point));
        } else {
            undecided_.emplace_back(root.kind, Stretch{root.low, root.low, root.high, root.high});
        }
    }
    const auto stretch_of = [this](long double low, long double high) {
        CurveStretch result{PointOf(low, low), PointOf(high, high), {}, false};
        return result;
    };
    std::vector<std::pair<long double, long double>> gap_spans;
    gap_spans.reserve(gaps_.size());
    // An exact place's halves may reach beyond the range: the list keeps to it.
    for (const Stretch& gap : gaps_) {
        const long double low = std::max(gap.from_low, analysis.from);
        const long double high = std::min(gap.to_high, analysis.to);
        // A stretch cut down to one place is only its end, which may belong.
        if (low < high || (low == high && gap.from_low == gap.to_high)) gap_spans.emplace_back(low, high);
    }
    const auto decimal_at = [this](long double place) -> std::string {
        for (const auto& [decimal, exact] : exact_) {
            if (std::strtold(decimal.c_str(), nullptr) == place) return decimal;
        }
        return {};
    };
    for (const auto& [pole, kind] : poles_) gap_spans.emplace_back(pole.from_low, pole.to_high);
    const std::vector<std::pair<long double, long double>> gap_places = Merged(gap_spans);
    for (const auto& [low, high] : gap_places) {
        bool split = false;
        for (const auto& [pole, kind] : poles_) {
            if (pole.from_low == low && pole.to_high == high) {
                analysis.gaps.push_back(CurveStretch{PointOf(low, low), PointOf(high, high), kind, true});
                split = true;
            }
        }
        if (split) continue;
        // A single place found exactly keeps its decimal.
        const std::string decimal = low == high ? decimal_at(low) : std::string();
        if (!decimal.empty()) {
            const CurvePoint place = PointAt(decimal);
            analysis.gaps.push_back(CurveStretch{place, place, Kind(decimal), false});
        } else {
            analysis.gaps.push_back(stretch_of(low, high));
        }
    }
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    for (const long double edge : edges_) {
        const std::string decimal = decimal_at(edge);
        analysis.domain_ends.push_back(decimal.empty() ? PointOf(edge, edge) : PointAt(decimal));
    }
    for (const auto& [low, high] : edge_places_) analysis.domain_ends.push_back(PointOf(low, high));
    std::sort(analysis.domain_ends.begin(), analysis.domain_ends.end(),
              [](const CurvePoint& a, const CurvePoint& b) { return a.low < b.low; });
    // An undecided stretch narrower than the 15 digits beside a gap or a
    // domain end is that place's neighbourhood: named once, with the place.
    const std::vector<std::pair<long double, long double>>& edge_places = edge_places_;
    const auto beside_gap = [&gap_places, &edge_places](long double low,
                                                        long double high) -> std::optional<long double> {
        const long double scale = std::max(std::fabs(low), std::fabs(high));
        if (high - low > scale * 0x1p-50L && high - low > 0x1p-100L) return std::nullopt;
        for (const auto& [gap_low, gap_high] : gap_places) {
            if (high >= gap_low && low <= gap_high)
                return low <= gap_low && gap_low <= high ? gap_low : gap_high;
        }
        for (const auto& [edge_low, edge_high] : edge_places) {
            if (high >= edge_low && low <= edge_high) return edge_low;
        }
        return std::nullopt;
    };
    std::vector<long double> unsettled;
    for (int kind = 0; kind <= kDomain; ++kind) {
        std::vector<std::pair<long double, long double>> spans;
        for (const std::pair<int, Stretch>& entry : undecided_) {
            if (entry.first != kind) continue;
            const Stretch& stretch = entry.second;
            const bool settled = std::any_of(settled_.begin(), settled_.end(), [&](const Settled& around) {
                return around.kind == kind && around.low <= stretch.from_low &&
                       stretch.to_high <= around.high;
            });
            if (!settled) spans.emplace_back(stretch.from_low, stretch.to_high);
        }
        for (const auto& [low, high] : Merged(spans)) {
            if (kind != kDomain) {
                if (const std::optional<long double> gap = beside_gap(low, high)) {
                    unsettled.push_back(*gap);
                    continue;
                }
            }
            UndecidedStretch undecided{kKindLists[kind], stretch_of(low, high), {}};
            if (kind == 0) {
                Jet jet;
                if (At(jet, low, high, 1) == Definedness::Everywhere &&
                    arb_contains_zero(jet.Coefficient(0))) {
                    undecided.value = PlusMinusText(jet.Coefficient(0), separator_);
                }
            }
            analysis.undecided.push_back(std::move(undecided));
        }
    }
    std::sort(unsettled.begin(), unsettled.end());
    unsettled.erase(std::unique(unsettled.begin(), unsettled.end()), unsettled.end());
    for (const long double place : unsettled) {
        const std::string decimal = decimal_at(place);
        analysis.unsettled.push_back(decimal.empty() ? PointOf(place, place) : PointAt(decimal));
    }
}

// The grid of what the operand in `slot` of `level` stands for: that
// operand alone, or the level it names as level 0 with the levels below it.
ExpressionGrid ArgumentGrid(const ExpressionGrid& grid, int level, int slot) {
    ExpressionGrid argument;
    const std::string& token = grid.Tokens[static_cast<std::size_t>(level)][static_cast<std::size_t>(slot)];
    const int named = token.size() == 1 && token[0] >= 'a' && token[0] <= 't' ? token[0] - 'a' + 1 : 0;
    if (named <= level) {
        argument.Tokens[0][1] = token;
        return argument;
    }
    argument.Tokens[0] = grid.Tokens[static_cast<std::size_t>(named)];
    std::vector<int> open{named};
    while (!open.empty()) {
        const int from = open.back();
        open.pop_back();
        for (const std::string& slot_token : grid.Tokens[static_cast<std::size_t>(from)]) {
            if (slot_token.size() != 1 || slot_token[0] < 'a' || slot_token[0] > 't') continue;
            const int below = slot_token[0] - 'a' + 1;
            if (below <= from) continue;
            argument.Tokens[static_cast<std::size_t>(below)] = grid.Tokens[static_cast<std::size_t>(below)];
            open.push_back(below);
        }
    }
    return argument;
}

bool Analyzer::Slope(const ExpressionGrid& grid, long double low, long double high, arb_t slope) const {
    const GridSeries branch(grid, separator_);
    Ball x;
    SetBall(x.get(), low, high);
    Jet jet;
    if (branch.Evaluate(jet.get(), x.get(), 2, kPrecision) != Definedness::Everywhere) return false;
    arb_set(slope, jet.Coefficient(1));
    return arb_is_finite(slope) != 0;
}

// At a simple zero c of u, |u| is -u on one side and u on the other: f has a
// corner where the slopes of the two branches at c differ, and an extremum
// there where they have opposite signs. Where the branches keep their slopes
// over the whole undecided stretch around c, nothing else lies in it.
void Analyzer::Corners(const ExpressionGrid& grid, CurveAnalysis& analysis) {
    for (int level = 0; level < ExpressionGrid::kLevels; ++level) {
        const ExpressionGrid::Row& row = grid.Tokens[static_cast<std::size_t>(level)];
        for (int slot = 2; slot < ExpressionGrid::kSlots; slot += 2) {
            if (row[static_cast<std::size_t>(slot)] != grid_tokens::kAbs) continue;
            analysis.has_absolute_value = true;
            const ExpressionGrid argument = ArgumentGrid(grid, level, slot + 1);
            AnalysisControl control;
            control.cancel = control_.cancel;
            control.max_work = control_.max_work;
            const CurveAnalysis u = AnalyzeCurve(argument, static_cast<double>(analysis.from),
                                                 static_cast<double>(analysis.to), separator_, control);
            const GridSeries u_series(argument, separator_);
            for (const CurvePoint& zero : u.zeros) {
                if (zero.multiplicity != 1) continue;
                Ball x;
                SetBall(x.get(), zero.low, zero.high);
                Jet u_jet;
                if (u_series.Evaluate(u_jet.get(), x.get(), 2, kPrecision) != Definedness::Everywhere)
                    continue;
                const int rising = SignOf(u_jet.Coefficient(1));
                if (rising != 1 && rising != -1) continue;
                ExpressionGrid left_branch = grid;
                ExpressionGrid right_branch = grid;
                left_branch.Tokens[static_cast<std::size_t>(level)][static_cast<std::size_t>(slot)] =
                    rising == 1 ? GridSeries::kAbsAsNegative : GridSeries::kAbsAsArgument;
                right_branch.Tokens[static_cast<std::size_t>(level)][static_cast<std::size_t>(slot)] =
                    rising == 1 ? GridSeries::kAbsAsArgument : GridSeries::kAbsAsNegative;
                Ball left;
                Ball right;
                if (!Slope(left_branch, zero.low, zero.high, left.get()) ||
                    !Slope(right_branch, zero.low, zero.high, right.get()) ||
                    arb_overlaps(left.get(), right.get())) {
                    continue;
                }
                const CurvePoint place = zero.exact ? PointAt(zero.x) : PointOf(zero.low, zero.high);
                if (place.y == "nicht definiert") continue;
                analysis.corners.push_back(place);
                const int before = SignOf(left.get());
                const int after = SignOf(right.get());
                if (before * after == -1) {
                    std::vector<CurvePoint>& extrema = before == 1 ? analysis.maxima : analysis.minima;
                    const bool listed = std::any_of(extrema.begin(), extrema.end(), [&](const CurvePoint& p) {
                        return p.low <= zero.high && zero.low <= p.high;
                    });
                    if (!listed) extrema.push_back(place);
                }
                if ((before != 1 && before != -1) || (after != 1 && after != -1)) continue;
                // The undecided extrema around the corner are settled where
                // each branch keeps u's sign and its slope on its side.
                std::erase_if(analysis.undecided, [&](const UndecidedStretch& undecided) {
                    const CurveStretch& stretch = undecided.stretch;
                    const bool extrema = undecided.list == "Hochpunkte und Tiefpunkte";
                    if ((!extrema && undecided.list != "Nullstellen") || stretch.from.low > zero.low ||
                        zero.high > stretch.to.high) {
                        return false;
                    }
                    // f nowhere 0 on the stretch: no zero in it.
                    Jet value;
                    if (!extrema &&
                        At(value, stretch.from.low, stretch.to.high, 1) == Definedness::Everywhere &&
                        !arb_contains_zero(value.Coefficient(0))) {
                        return true;
                    }
                    // u monotone all through: its zero is the only one.
                    Ball whole;
                    SetBall(whole.get(), stretch.from.low, stretch.to.high);
                    Jet u_whole;
                    if (u_series.Evaluate(u_whole.get(), whole.get(), 2, kPrecision) !=
                            Definedness::Everywhere ||
                        SignOf(u_whole.Coefficient(1)) != rising) {
                        return false;
                    }
                    Ball slope;
                    const bool monotone = Slope(left_branch, stretch.from.low, zero.high, slope.get()) &&
                                          SignOf(slope.get()) == before &&
                                          Slope(right_branch, zero.low, stretch.to.high, slope.get()) &&
                                          SignOf(slope.get()) == after;
                    if (extrema || !monotone) return monotone;
                    // f monotone on each side of a zero at the corner itself
                    // (u's zero known to be that very place): no other zero
                    // beside it.
                    if (zero.low != zero.high) return false;
                    Ball corner;
                    SetExtended(corner.get(), zero.low);
                    return std::any_of(analysis.zeros.begin(), analysis.zeros.end(),
                                       [&](const CurvePoint& p) {
                                           if (!p.exact) return false;
                                           std::string decimal = p.x;
                                           std::replace(decimal.begin(), decimal.end(), separator_, '.');
                                           Ball listed;
                                           SetDecimal(listed.get(), decimal);
                                           return arb_equal(listed.get(), corner.get()) != 0;
                                       });
                });
            }
        }
    }
    const auto by_place = [](const CurvePoint& a, const CurvePoint& b) { return a.low < b.low; };
    std::sort(analysis.corners.begin(), analysis.corners.end(), by_place);
    std::sort(analysis.maxima.begin(), analysis.maxima.end(), by_place);
    std::sort(analysis.minima.begin(), analysis.minima.end(), by_place);
}

}  // namespace

CurveAnalysis AnalyzeCurve(const ExpressionGrid& grid, double from, double to, char decimal_separator,
                           const AnalysisControl& control) {
    Analyzer analyzer(grid, decimal_separator, control);
    CurveAnalysis analysis = analyzer.Run(std::min<long double>(from, to), std::max<long double>(from, to));
    analyzer.Corners(grid, analysis);
    return analysis;
}

}  // namespace kurvolat
