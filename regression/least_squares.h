#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabledata/table_text.h"

namespace kurvolat {

// The models a measured series is fitted with, in the order they are listed.
enum class FitModel {
    kThroughOrigin,
    kLine,
    kParabola,
    kCubic,
    kQuartic,
    kQuintic,
    kInverse,
    kPower,
    kExponential,
};

inline constexpr int kFitModelCount = 9;

struct FitCoefficient {
    std::string name;
    // Correctly rounded to 15 digits, written with the locale's separator.
    std::string text;
    // The same value as the curve is drawn with.
    long double value = 0;
};

// One model fitted to the value table's filled pairs, or the reason it
// cannot be.
struct Fit {
    FitModel model = FitModel::kLine;
    // "Gerade" and "y = m·x + b".
    std::string name;
    std::string form;
    // Empty when the model was fitted; then the rest is filled.
    std::string refusal;
    std::vector<FitCoefficient> coefficients;
    std::string equation;
    std::string r_squared;
    // The equation as the function-text reader takes it, or, when empty,
    // `no_hand_over` says why the keypad cannot take it.
    std::string function_text;
    std::string no_hand_over;

    bool Fitted() const { return refusal.empty(); }
};

// How R² is defined for each kind of model, for the window to say.
inline constexpr std::string_view kRSquaredWithConstant = "R² = 1 − Σ(y − ŷ)² / Σ(y − ȳ)²";
inline constexpr std::string_view kRSquaredWithoutConstant =
    "R² = 1 − Σ(y − ŷ)² / Σy² bei Modellen ohne Absolutglied (Ursprungsgerade, antiproportional)";
inline constexpr std::string_view kLogarithmicNote =
    "Potenz- und Exponentialfunktion werden wie im Taschenrechner über die Logarithmen angepasst "
    "(eine Gerade durch ln y); R² ist dort das dieser Geraden.";

// Fits every model to the columns whose x and f(x) are both filled. The
// linear models are solved exactly in rational arithmetic from the decimal
// texts and rounded once; the logarithmic ones in ball arithmetic with the
// precision raised until the 15-digit rounding is certain.
// Throws Error naming the pair whose text is not a number, and when no pair
// is filled.
std::vector<Fit> FitAllModels(const std::vector<TableLine>& columns, char decimal_separator);

// One model only, under the same rules.
Fit FitOneModel(FitModel model, const std::vector<TableLine>& columns, char decimal_separator);

// f(x) of a fitted model with its rounded coefficients.
long double FitValue(const Fit& fit, long double x);

// The list as text to copy: one line per model, then the definitions.
std::string FitListText(const std::vector<Fit>& fits);

// The model's name in a document, and back; nothing for an unknown name.
std::string_view FitModelKey(FitModel model);
std::optional<FitModel> FitModelFromKey(std::string_view key);

}  // namespace kurvolat
