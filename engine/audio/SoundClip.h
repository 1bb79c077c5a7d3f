#pragma once
// SoundClip: a sound loaded by name from the asset roots ("coin/coin_1" finds
// sounds/coin/coin_1.wav, or .ogg). A handle: cheap to copy, shared by every
// user of the same name. An empty clip (a name that found no file) plays as
// silence everywhere; that is never an error.
//
// Samples are read only when a sound device is open: then every clip is
// converted once to the device's format on a loader thread as soon as it is
// loaded, never on the game's frame. Without a device (headless runs) a clip
// is its name, its file and its length from the WAV header; nothing is decoded.
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/FieldCodec.h"

struct Mix_Chunk;

namespace qm {

class SoundClip {
public:
    SoundClip() = default;

    /// The clip called `name`, loaded once and cached. Empty (logged once per name, as a warning)
    /// when no file answers to it or the file cannot be read.
    static SoundClip Load(std::string_view name);
    /// Forgets cached clips that nobody holds any more.
    static void ReleaseUnused();

    explicit operator bool() const { return data_ != nullptr; }
    /// The name it was loaded by; empty for an empty clip.
    const std::string& Name() const;
    /// Length in seconds (0 for an empty clip, and for an OGG file while no device is open). A WAV's
    /// length comes from its header.
    float Length() const;
    bool operator==(const SoundClip& o) const { return data_ == o.data_; }

    /// The mixer's copy of the samples in the device's format; nullptr while no device is open, while
    /// the loader is still converting it (see Pending) or when the file could not be read.
    Mix_Chunk* Chunk() const;
    /// The loader has not finished this clip yet: Chunk() will have it soon.
    bool Pending() const;
    /// Waits until the loader has converted every clip loaded so far (tools and tests; the game
    /// never waits).
    static void WaitForLoader();

    struct Data;

private:
    explicit SoundClip(std::shared_ptr<Data> d) : data_(std::move(d)) {}
    std::shared_ptr<Data> data_;
};

/// In templates a clip is its name; null or "" is no clip.
template <> struct FieldCodec<SoundClip> : PlainCodec<SoundClip> {
    static void Load(SoundClip& v, const nlohmann::json& j, FieldLoadContext&)
    {
        if (j.is_null()) v = {};
        else if (j.is_string()) v = j.get<std::string>().empty() ? SoundClip() : SoundClip::Load(j.get<std::string>());
        else detail::Expected("a sound name (text)", j);
    }
    static nlohmann::json Save(const SoundClip& v)
    {
        if (!v) return nullptr;
        return v.Name();
    }
};

} // namespace qm
