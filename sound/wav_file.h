#pragma once

// Window-free: the sound as the bytes of a WAV file.

#include <QByteArray>

#include "sound/plot_sound.h"

namespace kurvolat {

// A RIFF WAVE file of 16-bit PCM in little-endian order, with the sound's
// rate and channels: what every player and editor reads.
QByteArray WavFile(const PlotSound& sound);

}  // namespace kurvolat
