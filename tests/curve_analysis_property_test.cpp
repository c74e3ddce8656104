// The curve analysis held against random functions: what it lists is true
// when checked at 60 digits with MPFR, by a reading of the grid of its own,
// and nothing true lies outside its lists and what it names undecided. The
// exact function it studies is also the evaluator's where the evaluator
// does not round: the same domain and the same values.

#include <arb.h>
#include <arb_poly.h>
#include <mpfr.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/arb_series.h"
#include "analysis/curve_analysis.h"
#include "analysis/grid_series.h"
#include "function/evaluator.h"
#include "function/expression_grid.h"
#include "numbers/errors.h"
#include "numbers/number_text.h"
#include "tests/levels_grid.h"

namespace kurvolat {
namespace {

constexpr mpfr_prec_t kBits = 200;  // 60 decimal digits

// An MPFR number that frees itself.
class Big {
public:
    Big() { mpfr_init2(value_, kBits); }
    // A long double with 64 or 113 significant bits fits into 200 bits unrounded, so the interval
    // ends reported by the analysis are checked exactly where they lie.
    explicit Big(long double value) : Big() { mpfr_set_ld(value_, value, MPFR_RNDN); }
    ~Big() { mpfr_clear(value_); }
    // An mpfr_t points to its digits on the heap. A memberwise copy would share them, and both
    // destructors would free them, so the copy gets storage of its own.
    Big(const Big& other) : Big() { mpfr_set(value_, other.value_, MPFR_RNDN); }
    Big& operator=(const Big& other) {
        mpfr_set(value_, other.value_, MPFR_RNDN);
        return *this;
    }
    // A move swaps the two numbers.
    Big(Big&& other) noexcept : Big() { mpfr_swap(value_, other.value_); }
    Big& operator=(Big&& other) noexcept {
        // The source keeps a valid number, the target's former one, and its destructor frees that
        // as usual.
        mpfr_swap(value_, other.value_);
        return *this;
    }
    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

private:
    mpfr_t value_;
};

bool IsWhole(const Big& value) { return mpfr_integer_p(value.get()) != 0; }

// The decimal exactly as far as 200 bits hold it.
Big BigOf(const std::string& decimal) {
    Big value;
    mpfr_set_str(value.get(), decimal.c_str(), 10, MPFR_RNDN);
    return value;
}

// The exact function of the grid at 200 bits: every number as typed, Pi as
// π, the passes and the domain rules as the evaluator has them; nothing
// where it is not defined.
class Reference {
public:
    explicit Reference(const ExpressionGrid& grid) : grid_(grid) {}

    // Works from the highest level down to level 0, because a level names others by letter and
    // their results must be there first. The generator gives a nested level a higher number than
    // the level that names it. The result is that of level 0; an undefined operation in any level,
    // named or not, leaves the whole function undefined at x.
    std::optional<Big> At(const Big& x) {
        std::vector<std::optional<Big>> results(ExpressionGrid::kLevels);
        for (int level = ExpressionGrid::kMaxSubLevels; level >= 0; --level) {
            const ExpressionGrid::Row& row = grid_.Tokens[static_cast<std::size_t>(level)];
            // An unused level keeps an empty result.
            if (row[1].empty()) continue;
            std::vector<Big> operands;
            std::vector<std::string> ops;
            // Slots count from 1, with operands in the odd ones and operators in the even ones, up
            // to the first empty slot. "x + 2 * a" gives the operands x, 2, a and the operators +,
            // *, always one operand more than operators.
            for (int slot = 1; slot <= ExpressionGrid::kSlots && !row[static_cast<std::size_t>(slot)].empty();
                 ++slot) {
                const std::string& token = row[static_cast<std::size_t>(slot)];
                if (slot % 2 == 0) {
                    ops.push_back(token);
                } else if (token == "x") {
                    operands.push_back(x);
                } else if (token == "Pi") {
                    Big pi;
                    mpfr_const_pi(pi.get(), MPFR_RNDN);
                    operands.push_back(pi);
                } else if (token == "Euler") {
                    Big e;
                    mpfr_set_ui(e.get(), 1, MPFR_RNDN);
                    mpfr_exp(e.get(), e.get(), MPFR_RNDN);
                    operands.push_back(e);
                } else if (token.size() == 1 && token[0] >= 'a' && token[0] <= 't') {
                    // Level 0 has no letter, so "a" is level 1 and "t" level 20.
                    const auto named_level = static_cast<std::size_t>(token[0] - 'a') + 1;
                    const std::optional<Big>& named = results[named_level];
                    // A failed operation has already ended the whole call, so nothing here means a
                    // level without tokens or one not worked out yet.
                    if (!named) return std::nullopt;
                    operands.push_back(*named);
                } else {
                    Big constant;
                    mpfr_set_str(constant.get(), token.c_str(), 10, MPFR_RNDN);
                    operands.push_back(constant);
                }
            }
            // Pass 1 takes powers, roots, logarithms and the other functions, pass 2 products and
            // quotients, pass 3 sums and differences, each from left to right. So 2 ^ 3 ^ 2 is (2
            // ^ 3) ^ 2 = 64, not 2 ^ 9.
            for (int pass = 1; pass <= 3; ++pass) {
                std::size_t i = 0;
                while (i < ops.size()) {
                    const std::string& op = ops[i];
                    const int of = op == "+" || op == "-" ? 3 : op == "*" || op == "/" ? 2 : 1;
                    if (of != pass) {
                        ++i;
                        continue;
                    }
                    if (!Apply(op, operands[i], operands[i + 1])) return std::nullopt;
                    // The result stands in the left operand; the right one and the operator go.
                    // The index stays, since the next operator has moved into its place.
                    operands.erase(operands.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                    ops.erase(ops.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
            results[static_cast<std::size_t>(level)] = operands.front();
        }
        return results[0];
    }

private:
    // Puts the result into the left operand and returns whether the operation is defined. The
    // comma expressions drop MPFR's rounding indicator, which would otherwise be taken for the
    // answer. One-argument functions ignore the left operand and overwrite it.
    static bool Apply(const std::string& op, Big& left, const Big& right) {
        mpfr_ptr l = left.get();
        mpfr_srcptr r = right.get();
        if (op == "+") return mpfr_add(l, l, r, MPFR_RNDN), true;
        if (op == "-") return mpfr_sub(l, l, r, MPFR_RNDN), true;
        if (op == "*") return mpfr_mul(l, l, r, MPFR_RNDN), true;
        // The && stops before the division when the divisor is zero, so the result is false
        // instead of an infinity counted as a value.
        if (op == "/") return !mpfr_zero_p(r) && (mpfr_div(l, l, r, MPFR_RNDN), true);
        if (op == "sin") return mpfr_sin(l, r, MPFR_RNDN), true;
        if (op == "cos") return mpfr_cos(l, r, MPFR_RNDN), true;
        if (op == "tan") return mpfr_tan(l, r, MPFR_RNDN), true;
        if (op == "exp") return mpfr_exp(l, r, MPFR_RNDN), true;
        if (op == "ln") return mpfr_sgn(r) > 0 && (mpfr_log(l, r, MPFR_RNDN), true);
        if (op == "abs") return mpfr_abs(l, r, MPFR_RNDN), true;
        if (op == "log") {
            // The left operand is the base. It must be positive and not 1, whose logarithm of 0
            // would be the divisor below. Base 2 and argument 8 give ln 8 / ln 2 = 3.
            if (mpfr_sgn(l) <= 0 || mpfr_cmp_ui(l, 1) == 0 || mpfr_sgn(r) <= 0) return false;
            Big numerator;
            mpfr_log(numerator.get(), r, MPFR_RNDN);
            mpfr_log(l, l, MPFR_RNDN);
            mpfr_div(l, numerator.get(), l, MPFR_RNDN);
            return true;
        }
        if (op == "rx") {
            // The left operand is the degree, turned into the exponent 1 / degree. Negative
            // radicands are refused for odd degrees too, so the cube root of -8 is undefined here.
            if (mpfr_sgn(r) < 0 || mpfr_zero_p(l)) return false;
            Big exponent;
            mpfr_ui_div(exponent.get(), 1, l, MPFR_RNDN);
            return Power(l, right, exponent);
        }
        const Big base = left;
        return Power(l, base, right);
    }

    // base^exponent into `out` by the evaluator's rule.
    static bool Power(mpfr_ptr out, const Big& base, const Big& exponent) {
        // A negative base needs a whole exponent, and zero a positive one. So (-2) ^ 3 is -8,
        // while (-2) ^ 0.5, 0 ^ 0 and 0 ^ -1 are undefined, whatever mpfr_pow would return for
        // them.
        const int sign = mpfr_sgn(base.get());
        if (sign < 0 && !IsWhole(exponent)) return false;
        if (sign == 0 && mpfr_sgn(exponent.get()) <= 0) return false;
        mpfr_pow(out, base.get(), exponent.get(), MPFR_RNDN);
        return true;
    }

    // Held by reference, so the grid must outlive this object.
    const ExpressionGrid& grid_;
};

// A random function of a few operations over short decimals, written into
// levels as the keypad writes them; with `school`, e, e^u, ln u and |u| too.
class Generator {
public:
    // A fixed seed repeats the same functions in each run with one standard library. Another
    // library may map the engine's numbers differently in uniform_int_distribution and so give
    // other functions.
    explicit Generator(unsigned seed, bool school = false) : random_(seed), school_(school) {}

    Levels Next() {
        levels_.assign(1, {});
        Fill(0, 0);
        return levels_;
    }

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    std::string Operand(int depth) {
        // From depth 2 on no further level is opened, which ends the recursion. With at most four
        // operands drawn per level there are up to 4 levels at depth 1 and 16 at depth 2, together
        // the 20 that the letters a to t can name.
        const int kind = Pick(depth >= 2 ? 3 : 4);
        if (kind <= 1) return "x";
        if (kind == 2) {
            static const char* const numbers[] = {"1", "2", "3", "0.5", "0.25", "1.5", "4", "Euler"};
            // Euler stands last, so the smaller count leaves it out.
            return numbers[Pick(school_ ? 8 : 7)];
        }
        const int level = static_cast<int>(levels_.size());
        // The level is taken before it is filled, because filling it may open further levels,
        // which must get higher numbers.
        levels_.emplace_back();
        Fill(level, depth + 1);
        return std::string(1, ExpressionGrid::LevelLetter(level));
    }

    void Fill(int level, int depth) {
        std::vector<std::string> tokens;
        const int operations = 1 + Pick(3);
        for (int k = 0; k < operations; ++k) {
            static const char* const ops[] = {"+",   "-",   "*",   "/",   "^",  "rx",
                                              "log", "sin", "cos", "exp", "ln", "abs"};
            const std::string op = ops[Pick(school_ ? 12 : 9)];
            // Later operations work on what the line already ends with, so only the first one
            // draws a left operand. If a root, logarithm or function then replaces it, a level
            // opened for it stays in the grid unnamed and still takes part in the evaluation.
            std::string left = k == 0 ? Operand(depth) : std::string();
            std::string right;
            if (op == "^") {
                // 0 and -1 reach the rules for a zero base, 0.5 and 1.5 those for a negative one.
                static const char* const exponents[] = {"2", "3", "0", "-1", "0.5", "1.5"};
                right = exponents[Pick(6)];
            } else if (op == "rx" || op == "log" || op == "sin" || op == "cos" || op == "exp" || op == "ln" ||
                       op == "abs") {
                // These take their left operand as degree, base or (for the
                // sine) nothing; it stands before them.
                if (k != 0) {
                    // Keeps operands and operators alternating: after "x" a sine is written as "+
                    // 1 sin x", with the 1 as its unused left operand.
                    tokens.push_back(Pick(2) == 0 ? "+" : "*");
                }
                left = op == "rx"    ? (Pick(2) == 0 ? "2" : "3")
                       : op == "log" ? (Pick(2) == 0 ? "2" : "10")
                                     : "1";
                right = Operand(depth);
            } else {
                right = Operand(depth);
            }
            if (!left.empty()) tokens.push_back(left);
            tokens.push_back(op);
            tokens.push_back(right);
        }
        // Stored by index at the end, since drawing the operands may have enlarged the list of
        // levels in the meantime.
        levels_[static_cast<std::size_t>(level)] = tokens;
    }

    std::mt19937 random_;
    bool school_;
    Levels levels_;
};

// Text for failure messages: the tokens of each level, then the lines of the analysis, so a failed
// round can be rebuilt without the random numbers.
std::string Listing(const CurveAnalysis& analysis, const Levels& levels) {
    std::string text;
    for (const auto& level : levels) {
        for (const std::string& token : level) text += token + " ";
        text += "| ";
    }
    text += "\n";
    for (const std::string& line : AnalysisLines(analysis, '.')) text += line + "\n";
    return text;
}

// True if an undecided stretch of the named list meets the closed interval from low to high;
// touching at an end counts. A single place is asked for with low equal to high. The name must
// match the German heading exactly.
bool InUndecided(const CurveAnalysis& analysis, const std::string& list, long double low, long double high) {
    for (const UndecidedStretch& undecided : analysis.undecided) {
        if (undecided.list == list && undecided.stretch.from.low <= high &&
            low <= undecided.stretch.to.high) {
            return true;
        }
    }
    return false;
}

bool NearUnsettled(const CurveAnalysis& analysis, long double low, long double high) {
    for (const CurvePoint& place : analysis.unsettled) {
        // The margin grows with the place: 1e-12 at 0, 4e-12 at 3.
        const long double reach = 1e-12L * (1.0L + std::fabs(place.low));
        if (place.low - reach <= high && low <= place.high + reach) return true;
    }
    return false;
}

bool InGap(const CurveAnalysis& analysis, long double low, long double high) {
    for (const CurveStretch& gap : analysis.gaps) {
        if (gap.from.low <= high && low <= gap.to.high) return true;
    }
    return false;
}

// Each round analyses one random function over -4 to 4 and checks it both ways. First each listed
// place is tested against the reference, then samples across the range look for sign changes and
// defined places that the lists do not account for. What the analysis calls undecided or unsettled
// counts as an explanation.
void CheckListsAgainstSixtyDigits(Generator& generator, int rounds) {
    constexpr long double kFrom = -4.0L;
    constexpr int kSamples = 1601;  // x = -4 + k / 200, each taken exactly
    for (int round = 0; round < rounds; ++round) {
        const Levels levels = generator.Next();
        const ExpressionGrid grid = GridOfLevels(levels);
        AnalysisControl control;
        control.max_work = 30000;
        const CurveAnalysis analysis = AnalyzeCurve(grid, -4.0, 4.0, '.', control);
        const std::string listing = Listing(analysis, levels);
        Reference reference(grid);
        const auto f = [&reference](long double x) { return reference.At(Big(x)); };
        // Every listed zero vanishes at 60 digits or changes its sign.
        for (const CurvePoint& zero : analysis.zeros) {
            if (zero.exact) {
                const std::optional<Big> value = reference.At(BigOf(zero.x));
                ASSERT_TRUE(value) << zero.x << "\n" << listing;
                // The square is compared, so this asks for a value below 1e-50 in size.
                EXPECT_LT(mpfr_get_d(value->get(), MPFR_RNDN) * mpfr_get_d(value->get(), MPFR_RNDN), 1e-100)
                    << zero.x << "\n"
                    << listing;
            } else {
                const std::optional<Big> before = f(zero.low);
                const std::optional<Big> after = f(zero.high);
                if (before && after) {
                    // A product of signs of 0 or less means that the signs differ or that an end
                    // is itself a zero.
                    EXPECT_LE(mpfr_sgn(before->get()) * mpfr_sgn(after->get()), 0) << zero.x << "\n"
                                                                                   << listing;
                } else {
                    // A zero at an end of the domain: f is 0 there.
                    ASSERT_TRUE(before || after) << zero.x << "\n" << listing;
                    // The bound is wide because a root is steep at the end of its domain: 1e-14
                    // away from it, a square root is already 1e-7.
                    EXPECT_LT(std::fabs(mpfr_get_d((before ? *before : *after).get(), MPFR_RNDN)), 1e-6)
                        << zero.x << "\n"
                        << listing;
                }
            }
        }
        // Every listed extremum is one: f beside it lies below a maximum
        // and above a minimum.
        const auto check_extremum = [&](const CurvePoint& place, int sign) {
            // The neighbours lie outside the place's enclosure, at a distance that grows with its
            // size.
            const long double step = 1e-6L * (1.0L + std::fabs(place.low));
            const std::optional<Big> left = f(place.low - step);
            const std::optional<Big> middle = f(place.low + (place.high - place.low) / 2.0L);
            const std::optional<Big> right = f(place.high + step);
            // An extremum at an end of the domain has no neighbour on one side, so there is
            // nothing to compare.
            if (!left || !middle || !right) return;
            // The sign turns the comparison round for minima: a middle value below its neighbour
            // compares as negative, and times -1 it passes. Equal values pass too.
            EXPECT_GE(sign * mpfr_cmp(middle->get(), left->get()), 0) << place.x << "\n" << listing;
            EXPECT_GE(sign * mpfr_cmp(middle->get(), right->get()), 0) << place.x << "\n" << listing;
        };
        // Every listed corner is one: the slopes from its two sides differ.
        for (const CurvePoint& corner : analysis.corners) {
            const long double step = 1e-8L * (1.0L + std::fabs(corner.low));
            const long double middle = corner.low + (corner.high - corner.low) / 2.0L;
            const std::optional<Big> left = f(middle - step);
            const std::optional<Big> at = f(middle);
            const std::optional<Big> right = f(middle + step);
            ASSERT_TRUE(left && at && right) << corner.x << "\n" << listing;
            Big before;
            Big after;
            // Differences over equal steps stand for the slopes. For |x| at 0 they are -step and
            // +step, 2 * step apart. On a smooth curve they differ by about f'' * step², which at
            // 0 stays below the limit used here until f'' reaches about 100.
            mpfr_sub(before.get(), at->get(), left->get(), MPFR_RNDN);
            mpfr_sub(after.get(), right->get(), at->get(), MPFR_RNDN);
            const double slopes =
                std::fabs(mpfr_get_d(after.get(), MPFR_RNDN) - mpfr_get_d(before.get(), MPFR_RNDN));
            EXPECT_GT(slopes, 1e-6 * static_cast<double>(step)) << corner.x << "\n" << listing;
        }
        for (const CurvePoint& maximum : analysis.maxima) check_extremum(maximum, 1);
        for (const CurvePoint& minimum : analysis.minima) check_extremum(minimum, -1);
        // Every listed gap is outside the domain: an exact place at its
        // decimal, a stretch all through (a pole or an end of the domain
        // found only within its digits aside).
        for (const CurveStretch& gap : analysis.gaps) {
            if (gap.IsPlace() && gap.from.exact) {
                EXPECT_FALSE(reference.At(BigOf(gap.from.x))) << gap.from.x << "\n" << listing;
            } else if (!gap.place_within) {
                // The shares keep away from both ends, since an end may itself belong to the
                // domain.
                for (const long double share : {0.125L, 0.5L, 0.875L}) {
                    const long double x = gap.from.low + (gap.to.high - gap.from.low) * share;
                    EXPECT_FALSE(f(x)) << "f(" << static_cast<double>(x) << ") is defined\n" << listing;
                }
            }
        }
        // Between samples: a sign change lies at a listed zero, a gap or an
        // undecided stretch; a sample's domain agrees with the gaps.
        std::optional<Big> last;
        long double last_x = kFrom;
        for (int k = 0; k < kSamples; ++k) {
            const long double x = kFrom + static_cast<long double>(k) / 200.0L;
            Big exact;
            // The sample is computed again at 200 bits from whole numbers, (k - 800) / 200, so k =
            // 800 gives exactly 0 and a pole or a domain end there is really hit. The long double
            // x carries rounding and serves the comparisons with the listed bounds.
            mpfr_set_si(exact.get(), 4 * 200 * -1 + k, MPFR_RNDN);
            mpfr_div_ui(exact.get(), exact.get(), 200, MPFR_RNDN);
            const std::optional<Big> value = reference.At(exact);
            const bool undecided_domain =
                InUndecided(analysis, "Definitionsbereich", x, x) || NearUnsettled(analysis, x, x);
            if (!undecided_domain) {
                bool in_gap = false;
                for (const CurveStretch& gap : analysis.gaps) {
                    in_gap = in_gap || (gap.from.low <= x && x <= gap.to.high);
                }
                if (value) {
                    // A gap's stretch may reach its end, which may belong to the domain.
                    bool at_end = false;
                    for (const CurvePoint& end : analysis.domain_ends) {
                        at_end = at_end || std::fabs(end.low - x) < 1e-12L;
                    }
                    for (const CurveStretch& gap : analysis.gaps) {
                        // A gap whose note says "gehört dazu" has an end that belongs to the
                        // domain, so a defined sample inside or right beside it is no
                        // contradiction.
                        at_end = at_end || (gap.note.find("gehört dazu") != std::string::npos &&
                                            gap.from.low - 1e-12L <= x && x <= gap.to.high + 1e-12L);
                    }
                    EXPECT_TRUE(!in_gap || at_end) << "f(" << static_cast<double>(x) << ") is defined\n"
                                                   << listing;
                }
            }
            // Only neighbouring defined samples are compared. The tangent, for example, changes
            // from plus to minus between 1.57 and 1.575 at its pole π/2, which a gap has to
            // account for. A sample that is exactly zero does not count as a change.
            if (value && last && mpfr_sgn(value->get()) * mpfr_sgn(last->get()) < 0) {
                bool explained = InGap(analysis, last_x, x) ||
                                 InUndecided(analysis, "Nullstellen", last_x, x) ||
                                 InUndecided(analysis, "Definitionsbereich", last_x, x) ||
                                 NearUnsettled(analysis, last_x, x);
                for (const CurvePoint& zero : analysis.zeros) {
                    explained = explained || (last_x <= zero.high && zero.low <= x);
                }
                EXPECT_TRUE(explained) << "sign change between " << static_cast<double>(last_x) << " and "
                                       << static_cast<double>(x) << "\n"
                                       << listing;
            }
            if (value) {
                last = value;
                last_x = x;
            } else {
                // After an undefined sample the comparison starts afresh, so no sign change is
                // claimed across it.
                last.reset();
            }
        }
    }
}

TEST(CurveAnalysisProperty, ListsHoldAtSixtyDigitsAndNothingLiesOutside) {
    Generator generator(20261216);
    CheckListsAgainstSixtyDigits(generator, 40);
}

TEST(CurveAnalysisProperty, ListsWithExpLnAndAbsHoldAtSixtyDigits) {
    Generator generator(20270103, true);
    CheckListsAgainstSixtyDigits(generator, 30);
}

// The evaluator computes the function the analysis studies: at short binary
// decimals, where it does not round, it is defined exactly where the series
// is, and its value lies in the series' enclosure up to the rounding of
// quotients and roots to 15 digits.
TEST(CurveAnalysisProperty, EvaluatorReadsTheGridAsTheAnalysisDoes) {
    Generator plain(7);
    Generator school(8, true);
    for (int round = 0; round < 300; ++round) {
        // The first 200 functions use the plain operations, the last 100 also e, exp, ln and abs.
        const Levels levels = round < 200 ? plain.Next() : school.Next();
        const ExpressionGrid grid = GridOfLevels(levels);
        const CompiledFunction function(grid, '.');
        const GridSeries series(grid, '.');
        for (int k = -16; k <= 16; ++k) {
            // Quarters are exact in binary, so the evaluator and the series get the same x.
            const double x = k / 4.0;
            arb_t ball;
            arb_init(ball);
            arb_set_d(ball, x);
            ArbSeries value;
            const Definedness definedness = series.Evaluate(value.get(), ball, 1, 256);
            // Freed right after its use, since ASSERT_TRUE below returns from the test when it
            // fails.
            arb_clear(ball);
            std::optional<double> y;
            bool failed = false;
            try {
                y = function.EvaluateDefined(x);
            } catch (const Error&) {
                // An Error is noted, not reported: it agrees with a function that is defined
                // nowhere at x, and otherwise the place is left out of the comparison of values.
                failed = true;
            }
            std::string text;
            for (const auto& level : levels) {
                for (const std::string& token : level) text += token + " ";
                text += "| ";
            }
            // For the evaluator, undefined may mean an Error or an empty result, and both are
            // accepted. A definedness other than the two named here is not checked, as the series
            // then makes no clear statement.
            if (definedness == Definedness::Nowhere) {
                EXPECT_TRUE(failed || !y) << text << " at " << x;
            } else if (definedness == Definedness::Everywhere && arb_is_finite(value.Coefficient(0)) &&
                       !failed) {
                ASSERT_TRUE(y) << text << " at " << x;
                const double middle = arf_get_d(arb_midref(value.Coefficient(0)), ARF_RND_NEAR);
                // The tolerance is absolute near zero and relative for large values: for a middle
                // of 1000 it is about 1e-6.
                EXPECT_NEAR(*y, middle, 1e-9 * (1.0 + std::fabs(middle))) << text << " at " << x;
            }
        }
    }
}

}  // namespace
}  // namespace kurvolat
