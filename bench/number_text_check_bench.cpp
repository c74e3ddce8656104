// The large check of number text: the fast writing, rounding and reading
// against the slow reference (glibc's exact printf and strtold in the C locale,
// a regular expression for the grammar) on millions of values and texts. Not a
// speed measurement; run it by hand from an optimised build after touching
// numbers/number_text.cpp (a few minutes):
//   build/rel/bench/number_text_check_bench
// Each row reports how many cases it checked and how many failed; the first
// failures are printed, and a row with any is marked as an error.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "tests/number_text_reference.h"

namespace {

using kurvolat::reference::Cases;
using kurvolat::reference::CheckText;
using kurvolat::reference::CheckValue;

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

// Runs `check_one` for i = 0 .. count - 1; each call adds its problems to `problems`.
void Check(benchmark::State& state,
           const std::function<void(std::int64_t, std::vector<std::string>&)>& check_one) {
    std::int64_t checked = 0;
    std::int64_t failed = 0;
    for (auto _ : state) {
        std::vector<std::string> problems;
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            const std::size_t before = problems.size();
            check_one(i, problems);
            checked += 1;
            if (problems.size() > before) ++failed;
            if (problems.size() > 20) problems.resize(20);
        }
        for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
    }
    state.counters["checked"] = static_cast<double>(checked);
    state.counters["failed"] = static_cast<double>(failed);
    if (failed != 0) state.SkipWithError("number text differs from the reference");
}

void Add(std::vector<std::string>& problems, const std::string& problem) {
    if (!problem.empty()) problems.push_back(problem);
}

void BM_CheckAnyBitPattern(benchmark::State& state) {
    Cases cases(1);
    Check(state, [&](std::int64_t, std::vector<std::string>& problems) {
        Add(problems, CheckValue(cases.AnyFinite()));
    });
}
BENCHMARK(BM_CheckAnyBitPattern)->Arg(3000000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_CheckEveryday(benchmark::State& state) {
    Cases cases(2);
    Check(state, [&](std::int64_t, std::vector<std::string>& problems) {
        Add(problems, CheckValue(cases.Everyday()));
    });
}
BENCHMARK(BM_CheckEveryday)->Arg(3000000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_CheckDenormals(benchmark::State& state) {
    Cases cases(3);
    Check(state, [&](std::int64_t, std::vector<std::string>& problems) {
        const long double x =
            std::ldexp(static_cast<long double>(cases.Bits() >> cases.Uniform(1, 63)), -16445);
        Add(problems, CheckValue(x));
        Add(problems, CheckValue(-x));
    });
}
BENCHMARK(BM_CheckDenormals)->Arg(500000)->Iterations(1)->Unit(benchmark::kSecond);

// Every tie at the sixteenth digit and its neighbours, a few ulps either way.
void BM_CheckTies(benchmark::State& state) {
    Cases cases(4);
    Check(state, [&](std::int64_t, std::vector<std::string>& problems) {
        const long double tie = cases.Tie();
        long double below = tie;
        long double above = tie;
        Add(problems, CheckValue(tie));
        for (int i = 0; i < 3; ++i) {
            below = std::nextafter(below, -kInfinity);
            above = std::nextafter(above, kInfinity);
            Add(problems, CheckValue(below));
            Add(problems, CheckValue(above));
        }
    });
}
BENCHMARK(BM_CheckTies)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);

// Every power of ten in the range, every 9.999999999999995 * 10^e that rounds
// up to one, and their neighbours; then the range's own ends.
void BM_CheckBoundaries(benchmark::State& state) {
    Check(state, [&](std::int64_t i, std::vector<std::string>& problems) {
        const std::string exponent = std::to_string(static_cast<int>(i) - 4951);
        for (const char* mantissa :
             {"1", "9.999999999999995", "9.9999999999999949999", "1.00000000000000049"}) {
            const std::optional<long double> centre =
                kurvolat::reference::TextToFloat(mantissa + ("e" + exponent));
            if (!centre || *centre == 0) continue;
            long double below = *centre;
            long double above = *centre;
            Add(problems, CheckValue(*centre));
            for (int step = 0; step < 3; ++step) {
                below = std::nextafter(below, -kInfinity);
                above = std::nextafter(above, kInfinity);
                Add(problems, CheckValue(below));
                if (std::isfinite(above)) Add(problems, CheckValue(above));
            }
        }
        if (i == 0) {
            for (const long double x : {0x1p-16445L, Cases(0).Tie(), LDBL_MIN, LDBL_MAX, 0.0001L, 1e15L,
                                        999999999999999.5L, 0.00009999999999999995L}) {
                long double below = x;
                long double above = x;
                for (int step = 0; step < 1000; ++step) {
                    Add(problems, CheckValue(below));
                    if (std::isfinite(above)) Add(problems, CheckValue(above));
                    below = std::nextafter(below, -kInfinity);
                    above = std::nextafter(above, kInfinity);
                }
            }
        }
    });
}
BENCHMARK(BM_CheckBoundaries)->Arg(4932 + 4951 + 1)->Iterations(1)->Unit(benchmark::kSecond);

void BM_CheckDecimalTexts(benchmark::State& state) {
    Cases cases(5);
    Check(state, [&](std::int64_t i, std::vector<std::string>& problems) {
        const char separator = i % 2 == 0 ? '.' : ',';
        Add(problems, CheckText(cases.DecimalText(separator), separator));
    });
}
BENCHMARK(BM_CheckDecimalTexts)->Arg(3000000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_CheckGarbage(benchmark::State& state) {
    Cases cases(6);
    Check(state, [&](std::int64_t i, std::vector<std::string>& problems) {
        const char separator = i % 2 == 0 ? '.' : ',';
        Add(problems, CheckText(cases.Garbage(), separator));
    });
}
BENCHMARK(BM_CheckGarbage)->Arg(2000000)->Iterations(1)->Unit(benchmark::kSecond);

// Exact midpoints between neighbours, thousands of digits long near the
// bottom of the range, and texts just off them.
void BM_CheckMidpoints(benchmark::State& state) {
    Cases cases(7);
    Check(state, [&](std::int64_t i, std::vector<std::string>& problems) {
        long double x = std::fabs(i % 2 == 0 ? cases.AnyFinite() : cases.Everyday());
        if (x == LDBL_MAX) x = 1;
        for (const std::string& text : cases.MidpointTexts(x)) Add(problems, CheckText(text, '.'));
    });
}
BENCHMARK(BM_CheckMidpoints)->Arg(20000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
