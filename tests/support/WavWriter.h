#pragma once
// Writes small test tones as WAV files (mono 16-bit), for fixtures that need real clips.
#include <string>

namespace qm::test {

/// A soft sine of `seconds` at `hz`, faded in and out; returns false when the file cannot be written.
bool WriteToneWav(const std::string& path, float seconds, float hz = 440.0f, int rate = 22050);

} // namespace qm::test
