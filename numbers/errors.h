#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kurvolat {

// Every failure the user can see is one of these. The message is the exact
// text shown to the user; handlers catch Error where they end.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// Text that is not number text: "'%s' is not a valid floating point value".
class ConversionError : public Error {
public:
    explicit ConversionError(std::string_view text);
    const std::string& text() const noexcept { return text_; }

private:
    std::string text_;
};

class DivisionByZeroError : public Error {
public:
    DivisionByZeroError() : Error("Floating point division by zero") {}
};

class OverflowError : public Error {
public:
    OverflowError() : Error("Floating point overflow") {}
};

class InvalidOperationError : public Error {
public:
    InvalidOperationError() : Error("Invalid floating point operation") {}
};

}  // namespace kurvolat
