#include "engine/audio/SoundClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <set>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace qm {

struct SoundClip::Data {
    std::string name;
    std::string path;
    float length = 0;
    bool triedChunk = false;
    Mix_Chunk* chunk = nullptr;
    ~Data()
    {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

namespace {

struct ClipCache {
    std::map<std::string, std::shared_ptr<SoundClip::Data>, std::less<>> clips;
    std::set<std::string, std::less<>> reportedMissing;
};

ClipCache& Cache()
{
    static ClipCache c;
    return c;
}

/// Length of a WAV file from its header, without needing a device.
float WavLength(const std::string& path)
{
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) return -1;
    SDL_FreeWAV(buf);
    const int frame = spec.channels * static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (frame <= 0 || spec.freq <= 0) return -1;
    return static_cast<float>(len / static_cast<Uint32>(frame)) / static_cast<float>(spec.freq);
}

float ChunkLength(const Mix_Chunk* c)
{
    const int frame = AudioDevice::Channels() * 2;
    if (!c || frame <= 0 || AudioDevice::Rate() <= 0) return 0;
    return static_cast<float>(c->alen / static_cast<Uint32>(frame)) / static_cast<float>(AudioDevice::Rate());
}

bool EndsWith(std::string_view s, std::string_view tail) { return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail; }

} // namespace

SoundClip SoundClip::Load(std::string_view name)
{
    ClipCache& cache = Cache();
    if (auto it = cache.clips.find(name); it != cache.clips.end()) return SoundClip(it->second);
    const std::string base = "sounds/" + std::string(name);
    std::optional<std::string> path;
    if (EndsWith(name, ".wav") || EndsWith(name, ".ogg")) path = Resources::Find(base);
    if (!path) path = Resources::Find(base + ".wav");
    if (!path) path = Resources::Find(base + ".ogg");
    auto report = [&](const std::string& why) {
        if (cache.reportedMissing.insert(std::string(name)).second) Log::Warn("sound '", name, "': ", why, "; it plays as silence");
        return SoundClip();
    };
    if (!path) return report("no such file below sounds/");
    auto d = std::make_shared<Data>();
    d->name = std::string(name);
    d->path = *path;
    if (EndsWith(*path, ".wav")) {
        d->length = WavLength(*path);
        if (d->length < 0) return report(std::string("unreadable (") + SDL_GetError() + ")");
    }
    SoundClip clip(d);
    if (!EndsWith(*path, ".wav")) {
        // Other formats are measured by decoding, which needs the device.
        if (AudioDevice::Available() && !clip.Chunk()) return report(std::string("unreadable (") + Mix_GetError() + ")");
        d->length = ChunkLength(d->chunk);
    }
    cache.clips.emplace(d->name, d);
    return clip;
}

void SoundClip::ReleaseUnused()
{
    auto& clips = Cache().clips;
    for (auto it = clips.begin(); it != clips.end();) {
        if (it->second.use_count() == 1) it = clips.erase(it);
        else ++it;
    }
}

const std::string& SoundClip::Name() const
{
    static const std::string none;
    return data_ ? data_->name : none;
}

float SoundClip::Length() const { return data_ ? data_->length : 0.0f; }

Mix_Chunk* SoundClip::Chunk() const
{
    if (!data_) return nullptr;
    if (!data_->triedChunk && AudioDevice::Available()) {
        data_->triedChunk = true;
        data_->chunk = Mix_LoadWAV(data_->path.c_str());
        if (!data_->chunk) Log::Warn("sound '", data_->name, "': ", Mix_GetError());
    }
    return data_->chunk;
}

} // namespace qm
