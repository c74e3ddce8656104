// The sound of a plot, from its columns to the WAV file's bytes, and the
// curve analysis that finds the zeros it ticks at: what H and Ctrl+Shift+H
// cost before anything plays or is written.

#include <benchmark/benchmark.h>

#include "curve_inputs.h"
#include "sound/plot_sound.h"
#include "sound/wav_file.h"

namespace kurvolat {
namespace {

const ExpressionGrid& Sine() {
    static const ExpressionGrid grid = GridOf({"3", "sin", "x"});
    return grid;
}

void BM_SoundOfSine(benchmark::State& state) {
    const CurveInputs inputs(Sine(), true);
    for (auto _ : state) benchmark::DoNotOptimize(WavFile(SoundOfPlot(inputs)));
}
BENCHMARK(BM_SoundOfSine)->Unit(benchmark::kMillisecond);

void BM_ZerosOfSine(benchmark::State& state) {
    const CurveInputs inputs(Sine(), true);
    for (auto _ : state) benchmark::DoNotOptimize(CertifiedZeros(inputs, Sine()));
}
BENCHMARK(BM_ZerosOfSine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kurvolat
