/*
 * Builds the message around the rejected text and keeps that text separately.
 */
#include "platform/errors.h"

namespace kurvolat {

ConversionError::ConversionError(std::string_view text)
    : Error("'" + std::string(text) + "' is not a valid floating point value"), text_(text) {}

}  // namespace kurvolat
