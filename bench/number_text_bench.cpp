// Number text is written and read after every single operation of the
// evaluator, so it has to be fast: the target is 50 ns per value each way.
// Beside each conversion runs the obvious library path (snprintf "%.14Le",
// strtold), which rounds ties to even and depends on the C locale.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "numbers/number_text.h"

namespace {

// Both value lists hold exactly this many entries, which the benchmarks rely on when they index
// with i++ % kCount. As a power of two it makes that remainder a cheap bit mask.
constexpr std::size_t kCount = 1024;

// What the evaluator meets: results of arithmetic from 1E-6 to 1E20 with a
// full significand, short decimals and whole numbers as typed, quotients.
const std::vector<long double>& EverydayValues() {
    // Built once, at the first call; later calls return the same list, so the references stay
    // valid.
    static const std::vector<long double> values = [] {
        // The fixed seed gives every run of the program the same values, which keeps results
        // comparable.
        std::mt19937_64 random(42);
        std::vector<long double> v;
        for (std::size_t i = 0; i < kCount; ++i) {
            const auto kind = random() % 10;
            // Six in ten values have a full significand, two in ten are short decimals or whole
            // numbers, and two in ten are quotients.
            if (kind < 6) {
                // Setting the top bit puts the integer between 2^63 and 2^64, so all 64 bits of an
                // x87 long double's significand are in use.
                const long double significand = static_cast<long double>(random() | (std::uint64_t{1} << 63));
                // The remainder 0 to 86 becomes -20 to 66, and the 63 makes up for the size of the
                // integer. The magnitudes therefore run from 2^-20, about 9.5E-7, to 2^67, about
                // 1.5E20.
                const int exponent = static_cast<int>(random() % 87) - 20 - 63;
                v.push_back(std::ldexp(significand, exponent) * ((random() & 1) != 0 ? -1 : 1));
            } else if (kind < 8) {
                // Quarters from 0 to 24999.75: 7 gives 1.75 and 8 gives 2.
                v.push_back(static_cast<long double>(random() % 100000) / 4);
            } else {
                // Adding 1 keeps the divisor from being zero; the quotients lie between 1/97 and
                // 1000.
                v.push_back(static_cast<long double>(random() % 1000 + 1) /
                            static_cast<long double>(random() % 97 + 1));
            }
        }
        return v;
    }();
    return values;
}

// Any finite magnitude, denormals aside.
const std::vector<long double>& AnyValues() {
    static const std::vector<long double> values = [] {
        std::mt19937_64 random(43);
        std::vector<long double> v;
        for (std::size_t i = 0; i < kCount; ++i) {
            const long double significand = static_cast<long double>(random() | (std::uint64_t{1} << 63));
            // The exponents run from -16380 to 16379, just inside the normal range of an x87 long
            // double, which starts at 2^-16382 and ends below 2^16384. These values are all
            // positive.
            v.push_back(std::ldexp(significand, static_cast<int>(random() % 32760) - 16380 - 63));
        }
        return v;
    }();
    return values;
}

// Prepares the input of both reading benchmarks, so TextToFloat and strtold parse the same texts
// and the writing stays out of their timing.
std::vector<std::string> Texts(const std::vector<long double>& values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const long double value : values) texts.push_back(kurvolat::FloatToText(value));
    return texts;
}

void BM_FloatToText(benchmark::State& state, const std::vector<long double>& values) {
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = kurvolat::FloatToText(values[i++ % kCount]);
        // Keeps the compiler from dropping a string that nothing else reads.
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(BM_FloatToText, everyday, EverydayValues());
BENCHMARK_CAPTURE(BM_FloatToText, any_magnitude, AnyValues());

void BM_LibraryWrite(benchmark::State& state, const std::vector<long double>& values) {
    std::size_t i = 0;
    // The longest output is 23 characters: sign, digit, point, 14 decimals, "e", exponent sign and
    // four exponent digits. It fits easily with its terminator.
    char buffer[64];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.14Le", values[i++ % kCount]);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK_CAPTURE(BM_LibraryWrite, everyday, EverydayValues());
BENCHMARK_CAPTURE(BM_LibraryWrite, any_magnitude, AnyValues());

void BM_TextToFloat(benchmark::State& state, const std::vector<long double>& values) {
    const std::vector<std::string> texts = Texts(values);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(kurvolat::TextToFloat(texts[i++ % kCount]));
}
BENCHMARK_CAPTURE(BM_TextToFloat, everyday, EverydayValues());
BENCHMARK_CAPTURE(BM_TextToFloat, any_magnitude, AnyValues());

void BM_LibraryRead(benchmark::State& state, const std::vector<long double>& values) {
    const std::vector<std::string> texts = Texts(values);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(std::strtold(texts[i++ % kCount].c_str(), nullptr));
}
BENCHMARK_CAPTURE(BM_LibraryRead, everyday, EverydayValues());
BENCHMARK_CAPTURE(BM_LibraryRead, any_magnitude, AnyValues());

// Measures the rounding as a single call, to be set against BM_LibraryRound.
void BM_RoundToNumberText(benchmark::State& state, const std::vector<long double>& values) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(kurvolat::RoundToNumberText(values[i++ % kCount]));
}
BENCHMARK_CAPTURE(BM_RoundToNumberText, everyday, EverydayValues());
BENCHMARK_CAPTURE(BM_RoundToNumberText, any_magnitude, AnyValues());

void BM_LibraryRound(benchmark::State& state, const std::vector<long double>& values) {
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        // Writing 15 significant digits and reading them back is the library's way to round a
        // value to number text.
        std::snprintf(buffer, sizeof buffer, "%.14Le", values[i++ % kCount]);
        benchmark::DoNotOptimize(std::strtold(buffer, nullptr));
    }
}
BENCHMARK_CAPTURE(BM_LibraryRound, everyday, EverydayValues());
BENCHMARK_CAPTURE(BM_LibraryRound, any_magnitude, AnyValues());

}  // namespace
