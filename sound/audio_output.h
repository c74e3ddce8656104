#pragma once

// Windows part: the sound played through the system's audio output. Qt
// Multimedia is linked only by the library that implements it
// (audio_output_module.cpp), which the windows load at the first sound, so
// that the program file, and with it `--export`, links none of it.

#include <memory>
#include <string>

#include "sound/plot_sound.h"

namespace kurvolat {

// Playing one sound at a time. Never throws: the library that implements it
// is loaded at run time, and an exception is not to cross into it or out.
class AudioOutput {
public:
    enum class Start { kPlaying, kNoDevice, kFailed };

    virtual ~AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Stops what plays and plays `sound`, which it copies.
    virtual Start Play(const PlotSound& sound) = 0;
    virtual void Stop() = 0;

protected:
    AudioOutput() = default;
};

// The name of the library's one function, which makes its AudioOutput.
inline constexpr char kAudioOutputEntry[] = "kurvolat_new_audio_output";
using AudioOutputEntry = AudioOutput* (*)();

// The system's audio output from the library beside the program file; where
// that cannot be loaded, an output that never plays and says why.
std::unique_ptr<AudioOutput> SystemAudioOutput();

// Plays `sound` on `output`; throws Error with the German reason when it
// does not play (no audio device, a failed start).
void PlayOn(AudioOutput& output, const PlotSound& sound);

}  // namespace kurvolat
