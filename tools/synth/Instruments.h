#pragma once
// The synthesiser's instruments, shared by the effects and the music.
#include "Dsp.h"

namespace synth {

/// A wooden bar: warm, round, short.
Buffer Marimba(float hz, float dur = 0.9f);
/// A small bell: bright partials that ring on.
Buffer Chime(float hz, float dur = 1.4f);
/// A coin's ring: two close high partials beating softly.
Buffer CoinRing(float hz, float dur = 0.5f);
/// A struck metal bar (inharmonic).
Buffer Clank(float hz, float dur = 0.4f);
/// A soft pad chord: detuned triangles through a gentle low pass.
Buffer Pad(const std::vector<float>& notes, float dur, float attack, float release);
/// A round bass note: sine with a touch of second harmonic and a short pluck at its start.
Buffer Bass(float hz, float dur);
Buffer Kick(float dur = 0.35f, float gain = 1.0f);
Buffer Snare(Rng& rng, float dur = 0.22f);
Buffer Shaker(Rng& rng, float dur = 0.06f);
/// One hand clap: a few fast noise bursts through a band pass.
Buffer HandClap(Rng& rng, float centre);
/// A dull thump of something landing: a falling low sine and a dark noise hit.
Buffer Thud(Rng& rng, float hz, float dur, float darkness);
/// A short knock of wood or a body: a few close mid partials around `hz` (400-2000 Hz is where a
/// phone's speaker carries) and a band of noise, dying in a few tens of milliseconds.
Buffer Knock(Rng& rng, float hz, float tau = 0.03f);
/// A filtered noise sweep (air moving past).
Buffer Whoosh(Rng& rng, float dur, float fromHz, float toHz, float q);

} // namespace synth
