/*
 * Turns a PlotSound into the bytes of a WAV file in one pass: a 44-byte header whose sizes follow
 * from the sample count, then the samples in their stored order.
 */
#include "sound/wav_file.h"

#include <cstdint>

namespace kurvolat {
namespace {

// Lowest byte first, whatever the machine's own order: 44100 (0xAC44) in four bytes becomes 44 AC
// 00 00.
void AppendBytes(QByteArray& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFFU));
}

}  // namespace

QByteArray WavFile(const PlotSound& sound) {
    constexpr std::uint32_t kBytesPerSample = 2;
    constexpr auto kChannels = static_cast<std::uint32_t>(PlotSound::kChannels);
    constexpr auto kRate = static_cast<std::uint32_t>(PlotSound::kSampleRate);
    const auto data_size = static_cast<std::uint32_t>(sound.samples.size() * kBytesPerSample);
    QByteArray bytes;
    bytes.reserve(44 + static_cast<qsizetype>(data_size));
    bytes.append("RIFF");
    // The RIFF size leaves out its own eight bytes, so 36 of the 44 count.
    AppendBytes(bytes, 36 + data_size, 4);
    bytes.append("WAVEfmt ");
    AppendBytes(bytes, 16, 4);  // the size of the format chunk
    AppendBytes(bytes, 1, 2);   // PCM
    AppendBytes(bytes, kChannels, 2);
    AppendBytes(bytes, kRate, 4);
    // Bytes per second: 44100 * 2 * 2 = 176400.
    AppendBytes(bytes, kRate * kChannels * kBytesPerSample, 4);
    AppendBytes(bytes, kChannels * kBytesPerSample, 2);
    AppendBytes(bytes, 8 * kBytesPerSample, 2);
    bytes.append("data");
    AppendBytes(bytes, data_size, 4);
    for (const std::int16_t sample : sound.samples) {
        AppendBytes(bytes, static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}

}  // namespace kurvolat
