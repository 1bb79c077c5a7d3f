#pragma once
#include <string>

#include "Dsp.h"

namespace synth {

/// Writes `b` as a mono 16-bit PCM WAV at RATE; samples are clamped to full scale.
/// Returns false (and leaves no partial file behind) when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& b);

} // namespace synth
