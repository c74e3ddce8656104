#include "analysis/remembered_analysis.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

namespace kurvolat {
namespace {

// What an analysis depends on, as one text: the tokens of every used level,
// the range, the separator and the budget.
std::string KeyOf(const ExpressionGrid& grid, double from, double to, char decimal_separator, long max_work) {
    std::string key;
    for (const ExpressionGrid::Row& row : grid.Tokens) {
        for (std::size_t slot = 1; slot < row.size() && !row[slot].empty(); ++slot) {
            key += row[slot];
            key += '\x1f';
        }
        key += '\x1e';
    }
    for (const std::uint64_t bits : {std::bit_cast<std::uint64_t>(from), std::bit_cast<std::uint64_t>(to),
                                     static_cast<std::uint64_t>(max_work)}) {
        key += std::to_string(bits);
        key += '\x1f';
    }
    key += decimal_separator;
    return key;
}

struct Remembered {
    std::string key;
    CurveAnalysis analysis;
};

// Enough for the work and its last change back and forth.
constexpr std::size_t kKept = 4;

std::mutex remembered_mutex;
std::deque<Remembered> remembered;  // the newest first

}  // namespace

CurveAnalysis RememberedAnalysis(const ExpressionGrid& grid, double from, double to, char decimal_separator,
                                 const AnalysisControl& control) {
    std::string key = KeyOf(grid, from, to, decimal_separator, control.max_work);
    {
        const std::lock_guard lock(remembered_mutex);
        for (const Remembered& kept : remembered) {
            if (kept.key == key) {
                if (control.progress) control.progress(1.0);
                return kept.analysis;
            }
        }
    }
    CurveAnalysis analysis = AnalyzeCurve(grid, from, to, decimal_separator, control);
    if (analysis.cancelled) return analysis;
    const std::lock_guard lock(remembered_mutex);
    remembered.push_front(Remembered{std::move(key), analysis});
    if (remembered.size() > kKept) remembered.pop_back();
    return analysis;
}

}  // namespace kurvolat
