#pragma once
// How the game plays every clip: its kind, the volumes the code gives it (the
// player's own volume included), the scene it is heard in, and whether it
// loops. The synthesiser masters each clip by loudness at the first of its
// volumes, so that at the volumes the game uses the mix comes out right; the
// sound check holds the clips to the same table.
#include <string>
#include <vector>

namespace synth {

enum class Kind {
    Interface, ///< buttons, panels, the level opening
    Impact,    ///< pins, landings, hits, blades, traps
    Liquid,    ///< droplets, lava, smoke where lava meets water
    Jingle,    ///< results, applause, fireworks, coins credited
    Quiet,     ///< meant to sit low (played below 0.2) yet over the music
    Music,
};
const char* KindName(Kind k);

struct Use {
    std::string path;           ///< below sounds/, without ".wav"
    Kind kind;
    std::vector<float> volumes; ///< every volume the game plays it at; the first is the one it is mastered for
    std::string scene;          ///< "home", "level" or "result": whose music it is heard over
    bool loop = false;
    bool played = true;         ///< false: in the clip table but no code plays it
    std::string family;         ///< clips that are variants of one sound (picked at random, or alike in use)
};

const std::vector<Use>& PlayBook();
/// The row of `path`; nullptr when the table has none.
const Use* FindUse(const std::string& path);

/// Loudness a clip of `kind` reads at its play volume: the loudest 400 ms for effects, the whole
/// piece for music (LUFS, the mono clip taken as one channel). `path` picks the music piece.
float TargetLufs(const Use& u);

/// The goals of the mix, which the sound check enforces.
namespace goal {
constexpr float KIND_SPREAD_LU = 3.0f;    ///< effects of one kind lie this close together
constexpr float MUSIC_UNDER_LU = 5.0f;    ///< the music sits at least this far under its scene's effects
constexpr float QUIET_OVER_MUSIC_LU = 0.5f; ///< a quiet clip still reads over its scene's music
constexpr float PHONE_LOSS_DB = 6.0f;     ///< most a sound may lose through the phone-speaker model
constexpr float SEAM_DIP_DB = 3.0f;       ///< most a loop's level may dip where it joins
constexpr float SEAM_STEP = 1.0f;         ///< the join's step over the loop's own largest steps
constexpr float PEAK_DBFS = -1.0f;        ///< no clip comes closer to full scale
constexpr float VARIANT_DISTANCE = 3.0f;  ///< how far apart variants of one family must lie (see the check)
constexpr float BODY_PURITY = 0.5f;       ///< an interface sound's strongest line carries at most this share
constexpr float SMOKE_HISS_SHARE = 0.4f;  ///< most of smoke's energy allowed above 4 kHz
constexpr float SMOKE_BODY_SHARE = 0.2f;  ///< least of smoke's energy below 1 kHz
} // namespace goal

} // namespace synth
