// The library loaded at the first sound: the one place that links Qt
// Multimedia. It plays through QAudioSink on the default audio output.

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>

#include <cstdint>
#include <cstring>
#include <memory>

#include "sound/audio_output.h"

namespace kurvolat {
namespace {

class SinkOutput final : public AudioOutput {
public:
    Start Play(const PlotSound& sound) override {
        Stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return Start::kNoDevice;
        QAudioFormat format;
        format.setSampleRate(PlotSound::kSampleRate);
        format.setChannelCount(PlotSound::kChannels);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) return Start::kFailed;
        // The samples as they lie in memory, which is the sink's byte order.
        bytes_ = QByteArray(static_cast<qsizetype>(sound.samples.size() * sizeof(std::int16_t)),
                            Qt::Uninitialized);
        std::memcpy(bytes_.data(), sound.samples.data(), static_cast<std::size_t>(bytes_.size()));
        buffer_ = std::make_unique<QBuffer>(&bytes_);
        buffer_->open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(device, format);
        sink_->start(buffer_.get());
        if (sink_->error() == QAudio::NoError) return Start::kPlaying;
        Stop();
        return Start::kFailed;
    }

    void Stop() override {
        if (sink_ != nullptr) sink_->stop();
        sink_.reset();
        buffer_.reset();
    }

private:
    QByteArray bytes_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace
}  // namespace kurvolat

extern "C" __attribute__((visibility("default"))) kurvolat::AudioOutput* kurvolat_new_audio_output() {
    return new kurvolat::SinkOutput;
}
