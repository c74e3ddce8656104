/*
 * Remembers in one flag whether the last outcome was a failure, and passes a message on only when
 * that changes.
 */
#include "files/failure_once.h"

namespace kurvolat {

std::string FailureOnce::Failed(std::string_view message) {
    if (failing_) return {};
    failing_ = true;
    return std::string(message);
}

std::string FailureOnce::Succeeded(std::string_view recovered) {
    if (!failing_) return {};
    failing_ = false;
    return std::string(recovered);
}

}  // namespace kurvolat
