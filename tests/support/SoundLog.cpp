/*
 * Hooks a listener into the sound manager's effect player and keeps the name and volume of each
 * one-shot it reports, which the counting methods then search.
 */
#include "support/SoundLog.h"

#include "game/audio/SoundManager.h"

namespace qm::test {

SoundLog::SoundLog()
{
    if (!SoundManager::Instance || !SoundManager::Instance->SfxPlayer()) return;
    source_.Reset(SoundManager::Instance->SfxPlayer());
    // The listener holds a pointer to this log, so the destructor has to remove it.
    source_->SetOneShotListener([this](const SoundClip& c, float v) { entries_.push_back({c.Name(), v}); });
}

SoundLog::~SoundLog()
{
    if (source_) source_->SetOneShotListener({});
}

int SoundLog::Count(SFX sfx) const
{
    if (!SoundManager::Instance) return 0;
    const std::string name = SoundManager::Instance->soundLibrary.GetClip(sfx).Name();
    int n = 0;
    // A clip without a name matches nothing.
    for (const Entry& e : entries_) n += !name.empty() && e.clip == name ? 1 : 0;
    return n;
}

int SoundLog::CountPrefix(std::string_view prefix) const
{
    int n = 0;
    for (const Entry& e : entries_) n += e.clip.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

} // namespace qm::test
