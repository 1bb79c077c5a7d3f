#pragma once
// SoundLibrary: the clip table, a data asset authored with the game
// (assets/audio/SoundLibrary.json). It names a clip for every effect and music
// piece, and the families that repeated events pick from at random so that
// they never sound mechanical. A clip whose file is missing is an empty clip:
// it plays as silence.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "game/audio/Sound.h"

class SoundLibrary {
public:
    std::vector<Sound> clips;
    std::vector<qm::SoundClip> coinClips;
    std::vector<qm::SoundClip> coinDestroyClips;
    std::vector<qm::SoundClip> killClips;
    std::vector<qm::SoundClip> winClips;
    std::vector<qm::SoundClip> loseClips;
    std::vector<qm::SoundClip> waterClips;
    std::vector<qm::SoundClip> lavaClips;

    /// The clip of the last row named `name`; empty when no row names it.
    qm::SoundClip GetClip(SFX name) const;
    /// `killClips[id]`; empty when there is no such clip.
    qm::SoundClip GetKillClip(int id) const;
    /// A uniformly random clip of the family (empty when the family is).
    qm::SoundClip GetWinClip() const;
    qm::SoundClip GetLoseClip() const;
    qm::SoundClip GetCoinClip() const;
    qm::SoundClip GetCoinDestroyClip() const;
    qm::SoundClip GetWaterClips() const;
    qm::SoundClip GetLavaClip() const;

    /// The asset it was read from ("audio/SoundLibrary"), empty when built in code.
    const std::string& Path() const { return path_; }

    /// Reads the table at `path` (below the asset roots, without ".json"). Throws qm::FieldError
    /// naming the file and the entry when the file is missing or malformed.
    static SoundLibrary Load(const std::string& path);
    /// Reads a table from its JSON form; `origin` names it in errors.
    static SoundLibrary FromJson(const nlohmann::json& j, const std::string& origin);

    /// "clickSFX" → SFX::clickSFX; false for a name that is no effect.
    static bool ParseSFX(std::string_view text, SFX& out);
    static const char* SFXName(SFX name);

private:
    std::string path_;
};

/// In templates the table is the path of its asset ("audio/SoundLibrary").
namespace qm {
template <> struct FieldCodec<SoundLibrary> : PlainCodec<SoundLibrary> {
    static void Load(SoundLibrary& v, const nlohmann::json& j, FieldLoadContext&)
    {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) v = {};
        else if (j.is_string()) v = SoundLibrary::Load(j.get<std::string>());
        else detail::Expected("the path of a sound library (text)", j);
    }
    static nlohmann::json Save(const SoundLibrary& v) { return v.Path(); }
};
} // namespace qm
