/*
 * Turns an expression grid into one exact fraction of two polynomials and evaluates its Taylor
 * series in ball arithmetic. Of works through the levels from the highest number down to 0, turns
 * each operand into a Fraction and folds a row's operators by precedence until one operand is
 * left, which lower-numbered rows may then name. Reduce runs after each fold, and only a grid in
 * which it cancelled a polynomial factor gets a form. Evaluate only reads the finished
 * polynomials.
 */
#include "analysis/rational_form.h"

#include <arb.h>
#include <flint/fmpq.h>
#include <flint/fmpz.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/arb_series.h"
#include "numbers/number_text.h"

namespace kurvolat {
namespace {

// Beyond this degree the expanded form would blur more than it helps.
constexpr slong kMaxDegree = 64;

// A fraction of two polynomials that frees itself.
class Fraction {
public:
    // Starts as 0 / 1, so a fraction whose numerator alone is set afterwards, as for x or a
    // decimal, is already valid.
    Fraction() {
        fmpq_poly_init(numerator);
        fmpq_poly_init(denominator);
        fmpq_poly_one(denominator);
    }
    ~Fraction() {
        fmpq_poly_clear(numerator);
        fmpq_poly_clear(denominator);
    }
    Fraction(const Fraction& other) : Fraction() {
        fmpq_poly_set(numerator, other.numerator);
        fmpq_poly_set(denominator, other.denominator);
    }
    Fraction& operator=(const Fraction& other) {
        fmpq_poly_set(numerator, other.numerator);
        fmpq_poly_set(denominator, other.denominator);
        return *this;
    }
    Fraction(Fraction&& other) noexcept : Fraction() { Swap(other); }
    Fraction& operator=(Fraction&& other) noexcept {
        Swap(other);
        return *this;
    }
    void Swap(Fraction& other) {
        fmpq_poly_swap(numerator, other.numerator);
        fmpq_poly_swap(denominator, other.denominator);
    }

    fmpq_poly_t numerator;
    fmpq_poly_t denominator;
};

// A decimal as typed, exactly: "2,5", "-1,5E-3".
std::optional<Fraction> DecimalOf(const std::string& token, char separator) {
    long double checked = 0.0L;
    // Only the verdict is used; the digits are read again below to stay exact. On its own the loop
    // is laxer: it would read "1,2,3" as 123/100.
    if (!TryTextToFloat(token, separator, checked)) return std::nullopt;
    std::string digits;
    long exponent = 0;
    bool negative = false;
    bool after_point = false;
    std::size_t i = 0;
    while (i < token.size() && (token[i] == ' ' || token[i] == '\t')) ++i;
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) negative = token[i++] == '-';
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            // Each digit after the separator lowers the exponent by one while digits stays a whole
            // number: "-1,5E-3" gives digits 15 and exponent -1 - 3 = -4, hence -15/10000, which
            // is -3/2000.
            if (after_point) --exponent;
        } else if (c == separator) {
            after_point = true;
        } else if (c == 'E' || c == 'e') {
            // Number text reads an exponent of any length (a tiny one is 0);
            // past the bound below only its sign matters, so it saturates.
            std::size_t k = i + 1;
            const bool negative_exponent = k < token.size() && token[k] == '-';
            if (k < token.size() && (token[k] == '-' || token[k] == '+')) ++k;
            long written = 0;
            for (; k < token.size() && token[k] >= '0' && token[k] <= '9'; ++k)
                written = std::min(written * 10 + (token[k] - '0'), 100000L);
            exponent += negative_exponent ? -written : written;
            break;
        } else if (c != ' ' && c != '\t') {
            return std::nullopt;
        }
    }
    if (digits.empty()) digits = "0";
    // The bound applies to the sum of both parts and limits the power built below to 10^400;
    // "1E-500" gives no fraction and with it no form.
    if (exponent > 400 || exponent < -400) return std::nullopt;
    fmpz_t whole;
    fmpz_t power;
    fmpq_t value;
    fmpz_init(whole);
    fmpz_init(power);
    fmpq_init(value);
    fmpz_set_str(whole, digits.c_str(), 10);
    if (negative) fmpz_neg(whole, whole);
    fmpz_set_ui(power, 10);
    fmpz_pow_ui(power, power, static_cast<ulong>(exponent < 0 ? -exponent : exponent));
    if (exponent >= 0) {
        fmpz_mul(whole, whole, power);
        fmpz_one(power);
    }
    fmpq_set_fmpz_frac(value, whole, power);
    Fraction fraction;
    fmpq_poly_set_fmpq(fraction.numerator, value);
    fmpz_clear(whole);
    fmpz_clear(power);
    fmpq_clear(value);
    return fraction;
}

// Cancels the common factor; true where one of positive degree went.
bool Reduce(Fraction& fraction) {
    // The gcd is monic, so 4 / 2 keeps its constants and counts as nothing cancelled, while (x^2 -
    // 1) / (x - 1) has the gcd x - 1 and becomes (x + 1) / 1. It is zero only where both
    // polynomials are, and must not be divided by then.
    fmpq_poly_t common;
    fmpq_poly_init(common);
    fmpq_poly_gcd(common, fraction.numerator, fraction.denominator);
    const bool cancelled = fmpq_poly_degree(common) > 0;
    if (!fmpq_poly_is_zero(common)) {
        fmpq_poly_div(fraction.numerator, fraction.numerator, common);
        fmpq_poly_div(fraction.denominator, fraction.denominator, common);
    }
    fmpq_poly_clear(common);
    return cancelled;
}

// Asked after Reduce, but at every single step: x^60 * x^10 / x^20 is refused at degree 70, though
// the result would have degree 50.
bool TooLarge(const Fraction& fraction) {
    return fmpq_poly_degree(fraction.numerator) > kMaxDegree ||
           fmpq_poly_degree(fraction.denominator) > kMaxDegree;
}

}  // namespace

RationalForm::RationalForm() {
    fmpq_poly_init(numerator_);
    fmpq_poly_init(denominator_);
}

RationalForm::~RationalForm() {
    fmpq_poly_clear(numerator_);
    fmpq_poly_clear(denominator_);
}

std::unique_ptr<RationalForm> RationalForm::Of(const ExpressionGrid& grid, char decimal_separator) {
    std::vector<std::optional<Fraction>> results(ExpressionGrid::kLevels);
    bool cancelled = false;
    // A row may name only levels with a higher number, so those have to be finished first: "b" is
    // level 2, ready when row 1 is read and refused in row 2 itself.
    for (int number = ExpressionGrid::kMaxSubLevels; number >= 0; --number) {
        const ExpressionGrid::Row& row = grid.Tokens[static_cast<std::size_t>(number)];
        if (row[1].empty()) continue;
        int n = 1;
        while (n < ExpressionGrid::kSlots && !row[static_cast<std::size_t>(n) + 1].empty()) ++n;
        // Operands sit in the odd slots and operators in the even ones, so a complete row has an
        // odd count; "x +" has 2 and is refused.
        if (n % 2 == 0) return nullptr;
        std::vector<Fraction> operands;
        std::vector<std::string> ops;
        std::vector<bool> whole_typed;  // a whole number typed as this operand
        for (int slot = 1; slot <= n; ++slot) {
            const std::string& token = row[static_cast<std::size_t>(slot)];
            if (slot % 2 == 0) {
                ops.push_back(token);
                continue;
            }
            bool typed = false;
            if (token == "x") {
                Fraction x;
                fmpq_poly_set_coeff_si(x.numerator, 1, 1);
                operands.push_back(std::move(x));
            } else if (token.size() == 1 && token[0] >= 'a' && token[0] <= 't') {
                const int named = token[0] - 'a' + 1;
                if (named <= number || !results[static_cast<std::size_t>(named)]) return nullptr;
                // A copy, since the folding below changes its operands in place and the same level
                // may be named again.
                operands.push_back(*results[static_cast<std::size_t>(named)]);
            } else {
                std::optional<Fraction> constant = DecimalOf(token, decimal_separator);
                if (!constant) return nullptr;
                // Set for every typed decimal, also 2,5; whether it is whole is tested at the "^".
                typed = true;
                operands.push_back(std::move(*constant));
            }
            whole_typed.push_back(typed);
        }
        for (int pass = 1; pass <= 3; ++pass) {
            std::size_t i = 0;
            while (i < ops.size()) {
                const std::string& op = ops[i];
                // Pass 1 takes "^", pass 2 "*" and "/", pass 3 "+" and "-", each from left to
                // right, so x^2^3 is (x^2)^3 = x^6. An unknown operator also falls into pass 1 and
                // ends in the last branch below.
                const int of = op == "+" || op == "-" ? 3 : op == "*" || op == "/" ? 2 : 1;
                if (of != pass) {
                    ++i;
                    continue;
                }
                Fraction& left = operands[i];
                Fraction& right = operands[i + 1];
                if (op == "^") {
                    // Only a whole number typed as the exponent.
                    if (!whole_typed[i + 1] || fmpq_poly_degree(right.numerator) > 0) return nullptr;
                    fmpq_t exponent;
                    fmpq_init(exponent);
                    fmpq_poly_get_coeff_fmpq(exponent, right.numerator, 0);
                    // Six bits allow exponents from -63 to 63, which limits the work of the power
                    // before TooLarge can look at its degree.
                    const bool whole =
                        fmpz_is_one(fmpq_denref(exponent)) && fmpz_bits(fmpq_numref(exponent)) <= 6;
                    const slong power = whole ? fmpz_get_si(fmpq_numref(exponent)) : 0;
                    fmpq_clear(exponent);
                    if (!whole) return nullptr;
                    // A negative power is the positive power of the reciprocal: x^-2 swaps to 1 /
                    // x and then gives 1 / x^2.
                    if (power < 0) fmpq_poly_swap(left.numerator, left.denominator);
                    const auto magnitude = static_cast<ulong>(power < 0 ? -power : power);
                    fmpq_poly_pow(left.numerator, left.numerator, magnitude);
                    fmpq_poly_pow(left.denominator, left.denominator, magnitude);
                } else if (op == "*" || op == "/") {
                    if (op == "/") fmpq_poly_swap(right.numerator, right.denominator);
                    // After the swap this catches a divisor that is identically zero, such as a
                    // level holding x - x.
                    if (fmpq_poly_is_zero(right.denominator)) return nullptr;
                    fmpq_poly_mul(left.numerator, left.numerator, right.numerator);
                    fmpq_poly_mul(left.denominator, left.denominator, right.denominator);
                } else if (op == "+" || op == "-") {
                    if (op == "-") fmpq_poly_neg(right.numerator, right.numerator);
                    // Both numerators must be scaled by the old denominators before
                    // left.denominator is overwritten in the last step: 1/x + 1/2 gives (2 + x) /
                    // (2x).
                    fmpq_poly_mul(left.numerator, left.numerator, right.denominator);
                    fmpq_poly_mul(right.numerator, right.numerator, left.denominator);
                    fmpq_poly_add(left.numerator, left.numerator, right.numerator);
                    fmpq_poly_mul(left.denominator, left.denominator, right.denominator);
                } else {
                    return nullptr;
                }
                cancelled = Reduce(left) || cancelled;
                if (TooLarge(left)) return nullptr;
                whole_typed[i] = false;
                // The erasures keep operands one longer than ops. i stays where it is, because the
                // next operator has moved into its place.
                operands.erase(operands.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                whole_typed.erase(whole_typed.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                ops.erase(ops.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        results[static_cast<std::size_t>(number)] = std::move(operands.front());
    }
    // A cancellation on any level counts, but level 0 must hold an expression, since its fraction
    // is the one handed out.
    if (!cancelled || !results[0]) return nullptr;
    auto form = std::make_unique<RationalForm>();
    fmpq_poly_set(form->numerator_, results[0]->numerator);
    fmpq_poly_set(form->denominator_, results[0]->denominator);
    return form;
}

bool RationalForm::Evaluate(arb_poly_t out, const arb_t x, slong length, slong precision) const {
    ArbSeries numerator;
    ArbSeries denominator;
    arb_poly_set_fmpq_poly(numerator.get(), numerator_, precision);
    arb_poly_set_fmpq_poly(denominator.get(), denominator_, precision);
    // After the shift, coefficient k belongs to t^k around x: for (x + 1) / 1 at x = 1 the
    // quotient is 2 + t, where the unreduced fraction would give 0 / 0.
    arb_poly_taylor_shift(numerator.get(), numerator.get(), x, precision);
    arb_poly_taylor_shift(denominator.get(), denominator.get(), x, precision);
    // Coefficient 0 is D(x) as a ball, and the series division needs it to exclude zero. out is
    // left untouched on this path.
    if (arb_contains_zero(denominator.Coefficient(0))) return false;
    arb_poly_div_series(out, numerator.get(), denominator.get(), length, precision);
    return true;
}

}  // namespace kurvolat
