#include "sound/audio_output.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QString>

#include "numbers/errors.h"

namespace kurvolat {
namespace {

// Where the library is missing or broken, which Debian's dependencies
// should never allow, the program still works and only the sound is gone.
class MissingAudioOutput final : public AudioOutput {
public:
    Start Play(const PlotSound& /*sound*/) override { return Start::kFailed; }
    void Stop() override {}
};

}  // namespace

std::unique_ptr<AudioOutput> SystemAudioOutput() {
    // The library stays loaded until the program ends: QLibrary unloads
    // nothing on its own, and Qt's objects of it live until then.
    QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/" KURVOLAT_AUDIO_MODULE));
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): a library gives its functions as void*.
    const auto entry = reinterpret_cast<AudioOutputEntry>(library.resolve(kAudioOutputEntry));
    if (entry == nullptr) return std::make_unique<MissingAudioOutput>();
    return std::unique_ptr<AudioOutput>(entry());
}

void PlayOn(AudioOutput& output, const PlotSound& sound) {
    switch (output.Play(sound)) {
        case AudioOutput::Start::kPlaying: return;
        case AudioOutput::Start::kNoDevice:
            throw Error(
                "Diagramm anhören: Hier gibt es kein Gerät für die Tonausgabe.\r"
                "„Klang speichern …“ (Strg+Umschalt+H) speichert den Klang als WAV-Datei.");
        case AudioOutput::Start::kFailed: break;
    }
    throw Error(
        "Diagramm anhören: Die Tonausgabe ließ sich nicht starten.\r"
        "„Klang speichern …“ (Strg+Umschalt+H) speichert den Klang als WAV-Datei.");
}

}  // namespace kurvolat
