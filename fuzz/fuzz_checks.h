#pragma once

// What every fuzz target checks: a broken property aborts, and the only
// errors that may end a call are the program's own, with their exact texts.

#include <cstdlib>
#include <string>

#include "function/evaluator.h"
#include "numbers/errors.h"
#include "plot/mapping.h"
#include "plot/pass_failure.h"

namespace kurvolat::fuzz {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

// Whether `error` is one the program knows, carrying its own message.
inline bool IsKnownError(const Error& error) {
    const std::string message = error.what();
    if (const auto* conversion = dynamic_cast<const ConversionError*>(&error)) {
        // what() is a C string: a NUL in the text ends the message there.
        const std::string full = "'" + conversion->text() + "' is not a valid floating point value";
        return message == full.substr(0, full.find('\0'));
    }
    if (dynamic_cast<const DivisionByZeroError*>(&error) != nullptr) {
        return message == "Floating point division by zero";
    }
    if (dynamic_cast<const OverflowError*>(&error) != nullptr) return message == "Floating point overflow";
    if (dynamic_cast<const InvalidOperationError*>(&error) != nullptr) {
        return message == "Invalid floating point operation";
    }
    if (dynamic_cast<const IncompleteFunctionError*>(&error) != nullptr) {
        return message == "Bitte Funktion vervollständigen!";
    }
    if (dynamic_cast<const NoLayoutError*>(&error) != nullptr) {
        return message == "Bitte einen Quadranten wählen!";
    }
    // A pass's failure carries one of the others, word for word.
    if (const auto* failure = dynamic_cast<const PassFailure*>(&error)) {
        try {
            failure->RethrowCause();
        } catch (const PassFailure&) {
            return false;
        } catch (const Error& cause) {
            return message == cause.what() && IsKnownError(cause);
        }
    }
    return false;
}

}  // namespace kurvolat::fuzz
