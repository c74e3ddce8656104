#pragma once

#include <exception>
#include <string>
#include <utility>

#include "numbers/errors.h"

namespace kurvolat {

// The setting a redraw pass was using when an error stopped it.
struct PassPlace {
    enum class Setting { kLayout, kXScale, kYScale, kTableX, kTableFx, kFunction };

    Setting setting = Setting::kLayout;
    int column = 0;  // the value-table column 0 to 12 of kTableX and kTableFx
    double x = 0;    // the x whose f(x) was wanted, for kFunction

    static PassPlace Layout() { return {Setting::kLayout, 0, 0}; }
    static PassPlace XScale() { return {Setting::kXScale, 0, 0}; }
    static PassPlace YScale() { return {Setting::kYScale, 0, 0}; }
    static PassPlace TableX(int column) { return {Setting::kTableX, column, 0}; }
    static PassPlace TableFx(int column) { return {Setting::kTableFx, column, 0}; }
    static PassPlace Function(double x) { return {Setting::kFunction, 0, x}; }

    friend bool operator==(const PassPlace&, const PassPlace&) = default;
};

// An error that ended a redraw pass, together with the place where the pass
// raised it. Its message is the original error's, word for word, and the
// original error, of its own type, can be thrown again.
class PassFailure : public Error {
public:
    PassFailure(const PassPlace& place, const std::string& message, std::exception_ptr cause)
        : Error(message), place_(place), cause_(std::move(cause)) {}

    const PassPlace& Place() const noexcept { return place_; }
    [[noreturn]] void RethrowCause() const { std::rethrow_exception(cause_); }

    // The plot window's failure line: where the pass stopped, in the words of
    // the main window's captions, then Explanation. Table columns count from
    // 1 as the user sees them; x is written as number text.
    std::string FailureLine(char decimal_separator) const;
    // Why the pass stopped, in German: a text that is not a number is quoted,
    // with a hint when it is one with the other decimal separator. The
    // message boxes keep what() word for word; this is for the failure line.
    std::string Explanation(char decimal_separator) const;

private:
    PassPlace place_;
    std::exception_ptr cause_;
};

// Runs one step of a pass; an Error that ends it leaves as a PassFailure at
// `place`. A failure that already has a place keeps it: the innermost step
// knows best which setting it was using.
template <typename Step>
decltype(auto) AtPlace(const PassPlace& place, Step&& step) {
    try {
        return std::forward<Step>(step)();
    } catch (const PassFailure&) {
        throw;
    } catch (const Error& error) {
        throw PassFailure(place, error.what(), std::current_exception());
    }
}

}  // namespace kurvolat
