#pragma once
// A record of every effect the game's sound manager started on its effect
// player from the moment the log is made: what a listener heard, in order.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "game/audio/SFX.h"

namespace qm::test {

class SoundLog {
public:
    struct Entry {
        std::string clip; ///< the clip's name ("dragpin", "lose/lose_2")
        float volume;     ///< the volume scale it was started with
    };
    /// Listens to the effect player of SoundManager::Instance (records nothing when there is none).
    SoundLog();
    ~SoundLog();
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    /// Starts of the clip the clip table names for `sfx`.
    int Count(SFX sfx) const;
    /// Starts of clips whose name begins with `prefix` ("win/" counts the win family).
    int CountPrefix(std::string_view prefix) const;
    void Clear() { entries_.clear(); }

private:
    Ref<AudioSource> source_;
    std::vector<Entry> entries_;
};

} // namespace qm::test
