#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "regression/least_squares.h"
#include "tabledata/table_text.h"

namespace kurvolat {
namespace {

// Every model for a full table of 13 pairs of 15-digit values; the whole
// list should take at most 5 ms.
void BM_AllModelsThirteenPairs(benchmark::State& state) {
    const std::vector<TableLine> pairs{
        {"0,512345678901234", "2,13456789012345"}, {"1,25987654321098", "3,87123456789012"},
        {"2,01234567890123", "5,41987654321098"},  {"3,75432109876543", "9,02345678901234"},
        {"4,50123456789012", "10,9876543210987"},  {"5,00987654321098", "11,7012345678901"},
        {"6,12543210987654", "14,3123456789012"},  {"7,00345678901234", "16,2098765432109"},
        {"8,50876543210987", "19,8012345678901"},  {"9,00123456789012", "20,6543210987654"},
        {"10,2512345678901", "23,4098765432109"},  {"11,0098765432109", "25,0912345678901"},
        {"12,0012345678901", "27,3098765432109"},
    };
    for (auto _ : state) benchmark::DoNotOptimize(FitAllModels(pairs, ','));
}
BENCHMARK(BM_AllModelsThirteenPairs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kurvolat
