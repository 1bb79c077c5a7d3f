#pragma once
// Listening by numbers: loudness (K-weighted, gated as broadcast meters do),
// peaks, where a clip's energy lies, what a phone-sized speaker leaves of it,
// how a loop joins, and how far two clips lie apart. Shared by the
// synthesiser (which masters every clip by these figures) and the sound check
// (which prints them and holds every clip to the mix's goals).
#include <vector>

namespace synth {

using Signal = std::vector<float>;

/// The level a meter reads as silence.
constexpr float SILENCE_LUFS = -70.0f;

/// Loudness of the loudest 400 ms of `s` (the meters' "momentary" window, stepped by 10 ms), in
/// LUFS, the clip taken as one channel. Short effects are compared by it: it is the level an ear
/// gives a sound while it lasts.
float MomentaryMax(const Signal& s, int rate);
/// Integrated loudness over the whole clip (400 ms blocks, absolute and relative gates): the level
/// of music and of loops. A loop is measured as it repeats.
float Integrated(const Signal& s, int rate);
/// Highest absolute sample, in dB of full scale.
float PeakDb(const Signal& s);

/// Share (0..1) of the clip's energy between `loHz` and `hiHz`, from its averaged spectrum.
float BandShare(const Signal& s, int rate, float loHz, float hiHz);
/// Energy-weighted mean over frames of the share of each frame's energy that lies in its single
/// strongest spectral line: near 1 for a bare sine (even a gliding one), low for a sound with a body.
float Purity(const Signal& s, int rate);
/// The centre of gravity of the clip's spectrum: where its pitch and brightness sit.
float CentroidHz(const Signal& s, int rate);
/// Levels (dB) of octave bands from 62.5 Hz up, each relative to the clip's total: its timbre.
std::vector<float> OctaveProfile(const Signal& s, int rate);
/// 20 ms level envelope in dB (floored 60 dB under the clip's peak level): its rhythm.
std::vector<float> Envelope(const Signal& s, int rate);

/// A phone-sized speaker: a second-order 500 Hz high-pass.
Signal PhoneSpeaker(const Signal& s, int rate);

/// For a loop: how many dB the level right at the join (20 ms across it) lies under the level of
/// the half second around it. 0 or less: no dip.
float SeamDipDb(const Signal& s, int rate);
/// For a loop: the step from the last sample to the first, over the largest step between
/// neighbouring samples inside the loop (its 99.9th percentile). Above 1: the join clicks.
float SeamStep(const Signal& s);

} // namespace synth
