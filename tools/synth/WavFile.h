#pragma once
#include <string>

#include "Dsp.h"

namespace synth {

/// Writes `b` as a mono 16-bit PCM WAV at RATE; samples are clamped to full scale.
/// Returns false (and leaves no partial file behind) when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& b);
/// Reads a mono or stereo 16-bit PCM WAV (stereo is mixed down); false with `why` set when it cannot.
bool ReadWav(const std::string& path, Buffer& out, int& rate, std::string& why);

} // namespace synth
