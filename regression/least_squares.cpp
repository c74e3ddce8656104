/*
 * Fits the models by least squares to the table's filled pairs and writes each result as an
 * equation, a function text and an R². Both entry points read the pairs as exact rationals and
 * pass them to FitPoints, which sends the models linear in their coefficients through rational
 * normal equations, and the power and exponential functions through a line in the logarithms with
 * ball arithmetic. A bad entry throws and ends the whole call; a model that does not suit the
 * pairs only gets a refusal. FitValue later computes with floats read back from the rounded texts.
 */
#include "regression/least_squares.h"

#include <arb.h>
#include <arf.h>
#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "numbers/errors.h"
#include "numbers/number_text.h"
#include "regression/exact_decimal.h"
#include "regression/flint_values.h"

namespace kurvolat {
namespace {

struct ModelInfo {
    FitModel model;
    // The document keeps this key as its chosen model, so a changed key would no longer match a
    // stored choice.
    std::string_view key;
    std::string_view name;
    std::string_view form;
    // The coefficients as the equation shows them, left to right.
    std::vector<std::string_view> coefficients;
};

// The number of coefficient names is also the number of unknowns: FitLinear takes its matrix size
// and the least number of pairs from it.
const std::array<ModelInfo, kFitModelCount>& Models() {
    static const std::array<ModelInfo, kFitModelCount> models{{
        {FitModel::kThroughOrigin, "ursprungsgerade", "Ursprungsgerade", "y = m·x", {"m"}},
        {FitModel::kLine, "gerade", "Gerade", "y = m·x + b", {"m", "b"}},
        {FitModel::kParabola, "parabel", "Parabel", "y = a·x² + b·x + c", {"a", "b", "c"}},
        {FitModel::kCubic,
         "polynom3",
         "Polynom 3. Grades",
         "y = a·x³ + b·x² + c·x + d",
         {"a", "b", "c", "d"}},
        {FitModel::kQuartic,
         "polynom4",
         "Polynom 4. Grades",
         "y = a·x⁴ + b·x³ + c·x² + d·x + e",
         {"a", "b", "c", "d", "e"}},
        {FitModel::kQuintic,
         "polynom5",
         "Polynom 5. Grades",
         "y = a·x⁵ + b·x⁴ + c·x³ + d·x² + e·x + f",
         {"a", "b", "c", "d", "e", "f"}},
        {FitModel::kInverse, "antiproportional", "Antiproportional", "y = a / x", {"a"}},
        {FitModel::kPower, "potenz", "Potenzfunktion", "y = a·x^b", {"a", "b"}},
        {FitModel::kExponential, "exponential", "Exponentialfunktion", "y = a·e^(b·x)", {"a", "b"}},
    }};
    return models;
}

// The enumerator's value is the index, so the table must list the models in the order of the
// enumeration.
const ModelInfo& InfoOf(FitModel model) { return Models()[static_cast<std::size_t>(model)]; }

// The filled pairs, read exactly, with their places in the table counted from 1.
struct Points {
    std::vector<Rational> x;
    std::vector<Rational> y;
    // Kept because skipped pairs shift the index: with the table's second pair empty, its third
    // stands at index 1 here but is still reported as 3.
    std::vector<int> pair_numbers;

    std::size_t size() const { return x.size(); }
};

// Measured values have a few digits and lie far inside the doubles the
// plot draws with; beyond these bounds the exact sums of x^10 would grow to
// hundreds of thousands of digits and a fit would take seconds.
constexpr int kMostDigits = 60;
constexpr long double kLargestMagnitude = 1e300L;
constexpr long double kSmallestMagnitude = 1e-300L;

// Counts from the first digit that is not 0, later zeros included, and stops at the exponent:
// "0,0120" has 3, "1E20" has 1 and "0,00" has none.
int SignificantDigits(std::string_view text) {
    int digits = 0;
    for (const char c : text) {
        if (c == 'E' || c == 'e') break;
        if (c >= '1' && c <= '9') ++digits;
        if (c == '0' && digits > 0) ++digits;
    }
    return digits;
}

// The checks run from cheap to costly: the float reading settles whether it is a number at all,
// then come the digits and the range, and only then is the exact value built.
Rational ReadEntry(const std::string& text, int pair_number, char decimal_separator) {
    const std::string plain = PlainNumberText(text);
    long double magnitude = 0;
    try {
        magnitude = std::fabs(TextToFloat(plain, decimal_separator));
    } catch (const ConversionError&) {
        // The message quotes the entry as it stands in the table, not its plain form.
        throw PairNotANumber(pair_number, text);
    }
    const std::string place = "Wertepaar " + std::to_string(pair_number) + ": „" + text + "“ ";
    const int digits = SignificantDigits(plain);
    if (digits > kMostDigits) {
        throw Error(place + "hat mehr als " + std::to_string(kMostDigits) +
                    " Ziffern; so genau rechnet die Ausgleichskurve nicht.");
    }
    // The range is checked before the exact reading: a text such as 1E-40000000000
    // is 0 as a float, but exactly it would be a number of 40 billion digits.
    const bool underflow = magnitude == 0 && digits > 0;
    if (magnitude > kLargestMagnitude || underflow || (magnitude != 0 && magnitude < kSmallestMagnitude)) {
        throw Error(place + "liegt außerhalb von 1E-300 bis 1E300, dem Bereich der Ausgleichskurve.");
    }
    Rational value;
    ReadExactDecimal(value.get(), plain, decimal_separator);
    return value;
}

Points ReadPoints(const std::vector<TableLine>& columns, char decimal_separator) {
    Points points;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A pair with only one half filled is passed over without an error.
        if (columns[i].x.empty() || columns[i].fx.empty()) continue;
        const int number = static_cast<int>(i) + 1;
        points.x.push_back(ReadEntry(columns[i].x, number, decimal_separator));
        points.y.push_back(ReadEntry(columns[i].fx, number, decimal_separator));
        points.pair_numbers.push_back(number);
    }
    if (points.size() == 0) throw Error("Die Wertetabelle hat kein ausgefülltes Wertepaar.");
    return points;
}

// Compares the exact values, so the entries "1" and "1,0" count as one.
int CountDistinct(const std::vector<Rational>& values) {
    int distinct = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j) seen = fmpq_equal(values[i].get(), values[j].get()) != 0;
        if (!seen) ++distinct;
    }
    return distinct;
}

std::string TooFew(std::size_t needed) {
    return "Zu wenige Wertepaare: nötig sind mindestens " + std::to_string(needed) + ".";
}

// The powers 0 and 1 carry no mark. The array ends at 5, so a polynomial of higher degree needs
// further entries.
const char* Superscript(std::size_t power) {
    static constexpr std::array<const char*, 6> kSuperscripts{"", "", "²", "³", "⁴", "⁵"};
    return kSuperscripts[power];
}

// The powers of x the coefficients stand with, left to right in the equation.
std::size_t PolynomialPower(FitModel model, std::size_t coefficient, std::size_t count) {
    // With its single coefficient the formula below would give the power 0. For a cubic, with a
    // count of 4, the formula runs 3, 2, 1, 0.
    if (model == FitModel::kThroughOrigin) return 1;
    return count - 1 - coefficient;
}

// "y = 2·x³ − 1,5·x + 4" and "2*x^3-1,5*x+4"; terms with a zero coefficient
// are left out.
void WritePolynomial(Fit& fit) {
    std::string equation;
    std::string text;
    const std::size_t count = fit.coefficients.size();
    for (std::size_t k = 0; k < count; ++k) {
        const std::string& value = fit.coefficients[k].text;
        // Comparing text is enough, as ExactToNumberText writes zero as "0" and nothing else.
        if (value == "0") continue;
        const std::size_t power = PolynomialPower(fit.model, k, count);
        const bool negative = value[0] == '-';
        const std::string magnitude = negative ? value.substr(1) : value;
        // The first term written keeps its sign attached, the later ones get it as an operator. A
        // parabola with the coefficients -1, 0 and 2,5 becomes "y = -1·x² + 2,5" and "-1*x^2+2,5".
        if (equation.empty()) {
            equation = value;
            text = value;
        } else {
            equation += negative ? " − " : " + ";
            equation += magnitude;
            text += (negative ? "-" : "+") + magnitude;
        }
        if (power >= 1) {
            equation += "·x";
            equation += Superscript(power);
            text += "*x";
            if (power >= 2) text += "^" + std::to_string(power);
        }
    }
    // All coefficients are 0, for instance when all y are 0.
    if (equation.empty()) equation = text = "0";
    fit.equation = "y = " + equation;
    fit.function_text = text;
}

void WriteEquation(Fit& fit) {
    const auto& c = fit.coefficients;
    switch (fit.model) {
        case FitModel::kInverse:
            fit.equation = "y = " + c[0].text + " / x";
            fit.function_text = c[0].text + "/x";
            break;
        case FitModel::kPower:
            fit.equation = "y = " + c[0].text + "·x^" + c[1].text;
            fit.function_text = c[0].text + "*x^" + c[1].text;
            break;
        case FitModel::kExponential:
            fit.equation = "y = " + c[0].text + "·e^(" + c[1].text + "·x)";
            // The function text stays empty here, and FitWindow enables its hand-over button only
            // when there is one.
            fit.no_hand_over =
                "Die Tastatur hat keine Eulersche Zahl e; die Gleichung ist von Hand einzugeben.";
            break;
        default: WritePolynomial(fit);
    }
}

// Expects the texts in the order of the equation and a fit without coefficients so far, since it
// appends. The value is read back from the rounded text, so the curve drawn is that of the
// equation shown.
void SetCoefficients(Fit& fit, const std::vector<std::string>& texts, char decimal_separator) {
    const auto& names = InfoOf(fit.model).coefficients;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        // Beyond the extended range the curve cannot be drawn anyway.
        long double value = 0;
        // A text beyond the float range becomes an infinity with its sign. DrawFitCurve leaves a
        // column without a point wherever the result is then not finite.
        if (!TryTextToFloat(texts[k], decimal_separator, value))
            value = texts[k][0] == '-' ? -HUGE_VALL : HUGE_VALL;
        fit.coefficients.push_back({std::string(names[k]), texts[k], value});
    }
}

// The value of basis function `j` at x: x^j for a polynomial, x for the line
// through the origin, 1/x for the inverse proportion.
void Basis(fmpq_t out, FitModel model, const fmpq_t x, std::size_t j) {
    // The two models with a single coefficient ignore j. For 1/x the caller must have ruled out x
    // = 0, as FitLinear does. Since out is set to 1 before x is used, the two must not be the same
    // object.
    if (model == FitModel::kThroughOrigin) {
        fmpq_set(out, x);
    } else if (model == FitModel::kInverse) {
        fmpq_inv(out, x);
    } else {
        fmpq_one(out);
        for (std::size_t k = 0; k < j; ++k) fmpq_mul(out, out, x);
    }
}

// A FLINT rational matrix that frees itself.
class RationalMatrix {
public:
    RationalMatrix(std::size_t rows, std::size_t columns) {
        fmpq_mat_init(matrix_, static_cast<slong>(rows), static_cast<slong>(columns));
    }
    ~RationalMatrix() { fmpq_mat_clear(matrix_); }
    RationalMatrix(const RationalMatrix&) = delete;
    RationalMatrix& operator=(const RationalMatrix&) = delete;

    fmpq_mat_struct* get() { return matrix_; }
    // Leads into the matrix and lives no longer than it; the indices are not checked.
    fmpq* at(std::size_t row, std::size_t column) {
        return fmpq_mat_entry(matrix_, static_cast<slong>(row), static_cast<slong>(column));
    }

private:
    fmpq_mat_t matrix_;
};

// The models linear in their coefficients: the normal equations solved in
// exact rational arithmetic.
void FitLinear(Fit& fit, const Points& points, char decimal_separator) {
    const std::size_t n = points.size();
    const std::size_t count = InfoOf(fit.model).coefficients.size();
    // Checked first, since Basis would otherwise have to invert 0.
    if (fit.model == FitModel::kInverse) {
        for (std::size_t i = 0; i < n; ++i) {
            if (fmpq_is_zero(points.x[i].get())) {
                fit.refusal = "Wertepaar " + std::to_string(points.pair_numbers[i]) +
                              " hat x = 0; dort ist y = a / x nicht definiert.";
                return;
            }
        }
    }
    if (n < count) {
        fit.refusal = TooFew(count);
        return;
    }
    // A single x other than 0 is enough here; with none, the only entry of the normal matrix, Σx²,
    // would be 0.
    if (fit.model == FitModel::kThroughOrigin) {
        bool all_zero = true;
        for (const auto& x : points.x) all_zero = all_zero && fmpq_is_zero(x.get());
        if (all_zero) {
            fit.refusal = "Alle x-Werte sind 0.";
            return;
        }
    } else if (fit.model != FitModel::kInverse) {
        // Enough pairs do not mean enough places: pairs at x = 1, 1 and 2 satisfy the count for a
        // parabola, but many parabolas fit them equally well and the normal matrix would be
        // singular.
        const int distinct = CountDistinct(points.x);
        if (distinct == 1) {
            fit.refusal = "Alle x-Werte sind gleich.";
            return;
        }
        if (static_cast<std::size_t>(distinct) < count) {
            fit.refusal =
                "Zu wenige verschiedene x-Werte: nötig sind mindestens " + std::to_string(count) + ".";
            return;
        }
    }
    // The columns of the design matrix hold the basis functions constant
    // term first; the equation lists them the other way round.
    RationalMatrix design(n, count);
    RationalMatrix values(n, 1);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < count; ++j) Basis(design.at(i, j), fit.model, points.x[i].get(), j);
        fmpq_set(values.at(i, 0), points.y[i].get());
    }
    RationalMatrix transposed(count, n);
    RationalMatrix normal(count, count);
    RationalMatrix right(count, 1);
    RationalMatrix solution(count, 1);
    fmpq_mat_transpose(transposed.get(), design.get());
    // With A as the design matrix this is AᵀA, and the next product is Aᵀy. For a line through the
    // pairs (0; 0), (1; 1), (2; 1) AᵀA has the rows 3, 3 and 3, 5, and Aᵀy is 2, 3. The solution
    // is 1/6 for the constant term and 1/2 for the slope.
    fmpq_mat_mul(normal.get(), transposed.get(), design.get());
    fmpq_mat_mul(right.get(), transposed.get(), values.get());
    // The checks above already make the matrix invertible for the models that come here, so this
    // refusal is a backstop. The return value 0 means a singular matrix.
    if (fmpq_mat_solve_fraction_free(solution.get(), normal.get(), right.get()) == 0) {
        fit.refusal = "Die Normalgleichungen sind nicht lösbar.";
        return;
    }
    Rational mean;
    for (const auto& y : points.y) fmpq_add(mean.get(), mean.get(), y.get());
    Integer count_of_points;
    fmpz_set_ui(count_of_points.get(), static_cast<ulong>(n));
    fmpq_div_fmpz(mean.get(), mean.get(), count_of_points.get());
    // Without a constant term R² measures the spread of y around 0 instead of around the mean, so
    // the two kinds of R² are not directly comparable.
    const bool constant_term = fit.model != FitModel::kThroughOrigin && fit.model != FitModel::kInverse;
    // With the normal equations solved exactly, Σ(y − ŷ)² = Σy² − cᵀ·Aᵀy,
    // which spares the fitted values.
    Rational residual_sum;
    Rational total_sum;
    Rational difference;
    for (std::size_t i = 0; i < n; ++i) {
        fmpq_addmul(residual_sum.get(), points.y[i].get(), points.y[i].get());
        if (constant_term) {
            fmpq_sub(difference.get(), points.y[i].get(), mean.get());
        } else {
            fmpq_set(difference.get(), points.y[i].get());
        }
        fmpq_addmul(total_sum.get(), difference.get(), difference.get());
    }
    for (std::size_t j = 0; j < count; ++j)
        fmpq_submul(residual_sum.get(), solution.at(j, 0), right.at(j, 0));
    Rational r_squared;
    // This 1 stands when the total is 0, where the division below would have no meaning.
    fmpq_one(r_squared.get());
    // All y alike (or all 0 without a constant term): the fit is exact.
    if (!fmpq_is_zero(total_sum.get())) {
        fmpq_div(difference.get(), residual_sum.get(), total_sum.get());
        // For the three pairs above Σy² is 2 and cᵀ·Aᵀy is 11/6, which leaves 1/6. The spread
        // around the mean 2/3 is 2/3, so R² = 1 − 1/4 = 0,75.
        fmpq_sub(r_squared.get(), r_squared.get(), difference.get());
    }
    std::vector<std::string> texts;
    for (std::size_t k = 0; k < count; ++k) {
        // Turns the order round: for a parabola k = 0 takes row 2, the coefficient of x², as "a".
        // Rounding happens only here, after all the exact arithmetic.
        texts.push_back(ExactToNumberText(solution.at(count - 1 - k, 0), decimal_separator));
    }
    SetCoefficients(fit, texts, decimal_separator);
    fit.r_squared = ExactToNumberText(r_squared.get(), decimal_separator);
}

// Past this precision a ball that still holds zero is taken as zero (it is
// then below 2^-8000 of the data's scale), and one that still straddles a
// rounding boundary is rounded at its midpoint.
constexpr slong kMaximumPrecision = 8192;

// 2^16610 is just above 1E5000: a coefficient beyond it is refused, since
// writing it exactly would take as many bits as its exponent is large.
constexpr slong kWritableExponent = 16610;

// Whether the ball holds zero or lies inside 1E-5000 … 1E5000 (or close
// enough to it that its bounds are small rationals).
bool Writable(const arb_t ball) {
    // A ball around zero says nothing yet about the size of the coefficient, so it passes and a
    // higher precision decides.
    if (arb_contains_zero(ball)) return true;
    return arf_cmpabs_2exp_si(arb_midref(ball), kWritableExponent) < 0 &&
           arf_cmpabs_2exp_si(arb_midref(ball), -kWritableExponent) > 0;
}

// The ball's 15-digit number text when all of the ball rounds to it.
std::optional<std::string> CertainText(const arb_t ball, slong precision, char decimal_separator) {
    // No text means that the caller must try again with more bits. A quotient is not finite as
    // long as its divisor's ball still holds zero.
    if (!arb_is_finite(ball)) return std::nullopt;
    const bool last_try = precision >= kMaximumPrecision;
    if (arb_contains_zero(ball)) {
        if (last_try) return "0";
        return std::nullopt;
    }
    Float lower;
    Float upper;
    arb_get_lbound_arf(lower.get(), ball, precision);
    arb_get_ubound_arf(upper.get(), ball, precision);
    Rational low;
    Rational high;
    // The bounds are binary floats and thus exact rationals, so nothing is lost before the
    // rounding.
    arf_get_fmpq(low.get(), lower.get());
    arf_get_fmpq(high.get(), upper.get());
    std::string text = ExactToNumberText(low.get(), decimal_separator);
    // Rounding keeps the order of numbers, so when both ends give the same text, every value
    // between them does, the true one included. Ends at 2 + 4E-15 and 2 + 6E-15 give "2" and
    // "2,00000000000001" and settle nothing.
    if (text == ExactToNumberText(high.get(), decimal_separator)) return text;
    if (!last_try) return std::nullopt;
    Rational middle;
    arf_get_fmpq(middle.get(), arb_midref(ball));
    return ExactToNumberText(middle.get(), decimal_separator);
}

// Potenz- and Exponentialfunktion as the school calculators fit them: a
// line through (ln x, ln y) or (x, ln y), in ball arithmetic.
void FitLogarithmic(Fit& fit, const Points& points, char decimal_separator) {
    const bool power = fit.model == FitModel::kPower;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Only the power function takes the logarithm of x; the exponential function accepts x of
        // either sign and 0.
        const bool x_bad = power && fmpq_sgn(points.x[i].get()) <= 0;
        if (x_bad || fmpq_sgn(points.y[i].get()) <= 0) {
            fit.refusal = std::string("Der Logarithmus braucht positive Werte; Wertepaar ") +
                          std::to_string(points.pair_numbers[i]) + " hat " + (x_bad ? "x" : "y") + " ≤ 0.";
            return;
        }
    }
    if (n < 2) {
        fit.refusal = TooFew(2);
        return;
    }
    // All u would equal their mean, and the slope would be divided by a suu of 0.
    if (CountDistinct(points.x) == 1) {
        fit.refusal = "Alle x-Werte sind gleich.";
        return;
    }
    // Equal y also make svv 0, by which R² is divided below. R² is set to 1, as FitLinear has it
    // when there is no spread.
    if (CountDistinct(points.y) == 1) {
        // A constant: b is 0 exactly, which no ball could show.
        SetCoefficients(fit, {ExactToNumberText(points.y[0].get(), decimal_separator), "0"},
                        decimal_separator);
        fit.r_squared = "1";
        return;
    }
    // Doubles from 128 up to 8192 bits. In that last round CertainText settles every finite ball,
    // even one that holds zero: the exponential function through (1; 1), (2; 2), (3; 1) has b = 0
    // and gets its "0" only there.
    for (slong precision = 128;; precision *= 2) {
        // The balls are made anew in each round, so the sums start at an exact 0 and no width is
        // carried over from a coarser round.
        std::vector<Ball> u(n);
        std::vector<Ball> v(n);
        Ball mean_u;
        Ball mean_v;
        for (std::size_t i = 0; i < n; ++i) {
            arb_set_fmpq(u[i].get(), points.x[i].get(), precision);
            if (power) arb_log(u[i].get(), u[i].get(), precision);
            arb_set_fmpq(v[i].get(), points.y[i].get(), precision);
            arb_log(v[i].get(), v[i].get(), precision);
            arb_add(mean_u.get(), mean_u.get(), u[i].get(), precision);
            arb_add(mean_v.get(), mean_v.get(), v[i].get(), precision);
        }
        arb_div_si(mean_u.get(), mean_u.get(), static_cast<slong>(n), precision);
        arb_div_si(mean_v.get(), mean_v.get(), static_cast<slong>(n), precision);
        Ball suu;
        Ball suv;
        Ball svv;
        Ball du;
        Ball dv;
        for (std::size_t i = 0; i < n; ++i) {
            arb_sub(du.get(), u[i].get(), mean_u.get(), precision);
            arb_sub(dv.get(), v[i].get(), mean_v.get(), precision);
            arb_addmul(suu.get(), du.get(), du.get(), precision);
            arb_addmul(suv.get(), du.get(), dv.get(), precision);
            arb_addmul(svv.get(), dv.get(), dv.get(), precision);
        }
        Ball b;
        Ball a;
        Ball r_squared;
        // For the power function through (1; 2) and (2; 8), u is 0 and ln 2, v is ln 2 and 3·ln 2.
        // That gives b = 2 and, with the means ln 2 / 2 and 2·ln 2, ln a = ln 2, hence y = 2·x^2.
        arb_div(b.get(), suv.get(), suu.get(), precision);
        arb_mul(a.get(), b.get(), mean_u.get(), precision);
        // Up to here a holds the logarithm of the coefficient; the exponential that follows turns
        // it into the factor itself.
        arb_sub(a.get(), mean_v.get(), a.get(), precision);
        arb_exp(a.get(), a.get(), precision);
        // This is the R² of the line through the logarithms, not of the curve against the y of the
        // table.
        arb_mul(r_squared.get(), suv.get(), suv.get(), precision);
        arb_div(r_squared.get(), r_squared.get(), suu.get(), precision);
        arb_div(r_squared.get(), r_squared.get(), svv.get(), precision);
        // Must come before CertainText, which turns the bounds into exact rationals that grow with
        // the exponent. Balls that are not finite are left to the next round.
        if (arb_is_finite(a.get()) && arb_is_finite(b.get()) && (!Writable(a.get()) || !Writable(b.get()))) {
            fit.refusal =
                "Ein Koeffizient läge außerhalb von 1E-5000 bis 1E5000; so weit rechnet die "
                "Ausgleichskurve nicht.";
            return;
        }
        const auto a_text = CertainText(a.get(), precision, decimal_separator);
        const auto b_text = CertainText(b.get(), precision, decimal_separator);
        const auto r_text = CertainText(r_squared.get(), precision, decimal_separator);
        // One uncertain text sends all three values into the next round.
        if (a_text && b_text && r_text) {
            SetCoefficients(fit, {*a_text, *b_text}, decimal_separator);
            fit.r_squared = *r_text;
            return;
        }
    }
}

Fit FitPoints(FitModel model, const Points& points, char decimal_separator) {
    const ModelInfo& info = InfoOf(model);
    Fit fit;
    fit.model = model;
    fit.name = std::string(info.name);
    fit.form = std::string(info.form);
    if (model == FitModel::kPower || model == FitModel::kExponential) {
        FitLogarithmic(fit, points, decimal_separator);
    } else {
        FitLinear(fit, points, decimal_separator);
    }
    // A refused fit gets no equation and no function text; its form and the refusal are what the
    // lists show instead.
    if (fit.Fitted()) WriteEquation(fit);
    return fit;
}

}  // namespace

std::vector<Fit> FitAllModels(const std::vector<TableLine>& columns, char decimal_separator) {
    // Read once for all models, so a bad entry throws before any of them is tried.
    const Points points = ReadPoints(columns, decimal_separator);
    std::vector<Fit> fits;
    for (const ModelInfo& info : Models()) fits.push_back(FitPoints(info.model, points, decimal_separator));
    return fits;
}

// Takes the same way as FitAllModels, so the curve drawn has exactly the coefficients the list
// shows.
Fit FitOneModel(FitModel model, const std::vector<TableLine>& columns, char decimal_separator) {
    return FitPoints(model, ReadPoints(columns, decimal_separator), decimal_separator);
}

// Needs a fit with coefficients. The result may be infinite or no number, as for a / x at x = 0 or
// a fractional power of a negative x, so the caller has to test it.
long double FitValue(const Fit& fit, long double x) {
    const auto& c = fit.coefficients;
    switch (fit.model) {
        case FitModel::kInverse: return c[0].value / x;
        case FitModel::kPower: return c[0].value * std::pow(x, c[1].value);
        case FitModel::kExponential: return c[0].value * std::exp(c[1].value * x);
        case FitModel::kThroughOrigin: return c[0].value * x;
        default: {
            long double sum = 0;
            // Horner's scheme, which relies on the highest power standing first and on zero
            // coefficients staying in the list. For 2, -3, 1 at x = 2 the sum runs 2, 1, 3.
            for (const auto& coefficient : c) sum = sum * x + coefficient.value;
            return sum;
        }
    }
}

// Tabs separate the fields and each model takes one line, so a spreadsheet can split the copied
// list into columns; the notes follow at the end.
std::string FitListText(const std::vector<Fit>& fits) {
    std::string text;
    for (const Fit& fit : fits) {
        text += fit.name + "\t";
        if (fit.Fitted()) {
            text += fit.equation + "\tR² = " + fit.r_squared;
            if (!fit.no_hand_over.empty()) text += "\t" + fit.no_hand_over;
        } else {
            text += fit.form + "\t" + fit.refusal;
        }
        text += "\n";
    }
    text += std::string(kRSquaredWithConstant) + "\n" + std::string(kRSquaredWithoutConstant) + "\n" +
            std::string(kLogarithmicNote) + "\n";
    return text;
}

// The view points to a literal in the static table and stays valid while the program runs.
std::string_view FitModelKey(FitModel model) { return InfoOf(model).key; }

std::optional<FitModel> FitModelFromKey(std::string_view key) {
    // An empty or unknown key matches no entry, which ChosenFit takes as no curve.
    for (const ModelInfo& info : Models()) {
        if (info.key == key) return info.model;
    }
    return std::nullopt;
}

}  // namespace kurvolat
