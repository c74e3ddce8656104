/*
 * Runs the bound body through RunGuarded; an empty handler returns before its null application_ is
 * used.
 */
#include "platform/event_handler.h"

#include "platform/application.h"

namespace kurvolat {

bool EventHandler::operator()() const noexcept {
    if (!body_) return true;
    return application_->RunGuarded(body_);
}

}  // namespace kurvolat
