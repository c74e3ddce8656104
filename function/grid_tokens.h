#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kurvolat::grid_tokens {

// The grid's tokens that are neither numbers nor level letters, spelled once
// for the keypad, the evaluator, the analysis and the checks of the grid.
inline constexpr std::string_view kX = "x";
inline constexpr std::string_view kPi = "Pi";
// Euler's number; "e" itself is the letter of level 5.
inline constexpr std::string_view kEuler = "Euler";
// The left operand of a function token, so that every level reads operand,
// operator, operand.
inline constexpr std::string_view kPlaceholder = "1";

inline constexpr std::string_view kSin = "sin";
inline constexpr std::string_view kCos = "cos";
inline constexpr std::string_view kTan = "tan";
inline constexpr std::string_view kExp = "exp";
inline constexpr std::string_view kLn = "ln";
// |u|: the function token stands before the level that holds u.
inline constexpr std::string_view kAbs = "abs";
// |u| taken as u or as -u all through: the branches of |u| beside a corner,
// which the curve analysis writes in place of "abs" in a copy of the grid;
// no keypad or function text writes them.
inline constexpr std::string_view kAbsAsArgument = "abs+";
inline constexpr std::string_view kAbsAsNegative = "abs-";

// What an operator token does; None for a token that is no operator.
enum class Operation : std::uint8_t {
    None,
    Power,
    Root,
    Log,
    Sin,
    Cos,
    Tan,
    Exp,
    Ln,
    Abs,
    Times,
    Divide,
    Plus,
    Minus,
};

struct OperatorToken {
    std::string_view token;
    Operation operation;
    int pass;  // 1 binds tightest, 3 loosest; within a pass from left to right
};

inline constexpr std::array<OperatorToken, 13> kOperators{{
    {"^", Operation::Power, 1},
    {"rx", Operation::Root, 1},
    {"log", Operation::Log, 1},
    {kSin, Operation::Sin, 1},
    {kCos, Operation::Cos, 1},
    {kTan, Operation::Tan, 1},
    {kExp, Operation::Exp, 1},
    {kLn, Operation::Ln, 1},
    {kAbs, Operation::Abs, 1},
    {"*", Operation::Times, 2},
    {"/", Operation::Divide, 2},
    {"+", Operation::Plus, 3},
    {"-", Operation::Minus, 3},
}};

inline constexpr const OperatorToken* OperatorOf(std::string_view token) noexcept {
    for (const OperatorToken& op : kOperators) {
        if (op.token == token) return &op;
    }
    return nullptr;
}

inline constexpr Operation OperationOf(std::string_view token) noexcept {
    const OperatorToken* op = OperatorOf(token);
    return op == nullptr ? Operation::None : op->operation;
}

// The pass of an operation; 0 for None, which no pass applies.
inline constexpr int PassOf(Operation operation) noexcept {
    for (const OperatorToken& op : kOperators) {
        if (op.operation == operation) return op.pass;
    }
    return 0;
}

inline constexpr bool IsOperator(std::string_view token) noexcept { return OperatorOf(token) != nullptr; }
// An operator of the first pass, which binds tighter than "*" and "/".
inline constexpr bool IsFirstPass(std::string_view token) noexcept {
    const OperatorToken* op = OperatorOf(token);
    return op != nullptr && op->pass == 1;
}

}  // namespace kurvolat::grid_tokens
