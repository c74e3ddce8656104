/*
 * Quotes the rejected text in a ConversionError's message and keeps it separately.
 */
#include "numbers/errors.h"

namespace kurvolat {
namespace {

std::string ConversionMessage(std::string_view text) {
    std::string message;
    // The fixed characters come to 38, so one allocation suffices.
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    return message;
}

}  // namespace

ConversionError::ConversionError(std::string_view text) : Error(ConversionMessage(text)), text_(text) {}

}  // namespace kurvolat
