#pragma once

#include <string>
#include <string_view>

namespace kurvolat {

// A task retried in the background after it fails, such as keeping the
// state file: its first failure is told, the ones after it are not, and the
// first success after them is told once more, so that a folder that cannot
// be written never floods the user with messages.
class FailureOnce {
public:
    // What to tell now after a failure with `message`: the message the first
    // time, nothing while it keeps failing.
    std::string Failed(std::string_view message);
    // What to tell now after a success: `recovered` after failures, nothing
    // otherwise.
    std::string Succeeded(std::string_view recovered);

    bool Failing() const noexcept { return failing_; }

private:
    bool failing_ = false;
};

}  // namespace kurvolat
