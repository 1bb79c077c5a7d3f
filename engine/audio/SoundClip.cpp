/*
 * Finds sound files by name, measures them and gets their samples converted for the open device.
 * Load() answers from a cache or builds a Data record; a WAV's length is read from its header at
 * once, while its samples go to the Loader's queue. The loader thread publishes the result through
 * two atomics in the record, which Chunk() and Pending() read without a lock. Cache, handles and
 * queue share the record, and its chunk is freed with the last of them.
 */
#include "engine/audio/SoundClip.h"

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace qm {

struct SoundClip::Data {
    enum class State { Unread, Pending, Ready, Failed };

    std::string name;
    std::string path;
    bool wav = true;
    // A plain float is enough although the record is shared between threads: Load() sets it before
    // handing out the clip, and the loader never touches it.
    float length = 0;
    // The loader stores `chunk` first and `state` second, so a reader that sees Ready also sees
    // the chunk. Swapping the two stores would let Chunk() return nullptr for a Ready clip.
    std::atomic<State> state{State::Unread};
    std::atomic<Mix_Chunk*> chunk{nullptr};
    ~Data()
    {
        if (Mix_Chunk* c = chunk.load()) mixer::FreeChunk(c);
    }
};

namespace {

// There is no lock here, so Load() and ReleaseUnused() must run on the same thread; the loader
// works on the records alone. std::less<> lets a string_view be looked up without building a
// string.
struct ClipCache {
    std::map<std::string, std::shared_ptr<SoundClip::Data>, std::less<>> clips;
    std::set<std::string, std::less<>> reportedMissing;
};

ClipCache& Cache()
{
    static ClipCache c;
    return c;
}

/// Converts clips to the device's format, one after the other, on its own thread: a 30-second
/// piece of music costs the game's frame nothing.
class Loader {
public:
    ~Loader()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the lock, so the worker cannot test `stop_`, miss the notification and
            // then sleep for good. Waiting clips are dropped, but one already being converted is
            // finished before join() returns.
            stop_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Add(std::shared_ptr<SoundClip::Data> d)
    {
        // Must come before the push: once the clip is queued the worker may finish it, and a late
        // Pending would overwrite Ready.
        d->state = SoundClip::Data::State::Pending;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(d));
            // The thread starts with the first clip, so a run that converts nothing never creates
            // one.
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_all();
    }

    void WaitIdle()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

private:
    void Run()
    {
        for (;;) {
            std::shared_ptr<SoundClip::Data> d;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                if (stop_) return;
                d = std::move(queue_.front());
                queue_.pop_front();
                // Set in the same locked block as the pop. Otherwise WaitIdle() could find the
                // queue empty and return while this clip is still being converted.
                busy_ = true;
            }
            // Mix_LoadWAV reads the file and converts it to the opened device's rate, format and
            // channels; it touches no channel, so it may run beside the mixer and the game.
            Mix_Chunk* c = mixer::LoadWav(d->path.c_str());
            // SDL keeps its error text per thread, so it has to be read here on the loader thread.
            if (!c) Log::Warn("sound '", d->name, "': ", SDL_GetError(), "; it plays as silence");
            d->chunk = c;
            d->state = c ? SoundClip::Data::State::Ready : SoundClip::Data::State::Failed;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                busy_ = false;
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::shared_ptr<SoundClip::Data>> queue_;
    bool busy_ = false, stop_ = false;
    std::thread thread_;
};

Loader& TheLoader()
{
    static Loader l;
    return l;
}

/// Length of a WAV file from its header (the format and the size of the data chunk): no sample
/// is read. -1 when the file is no WAV this engine can play.
float WavLength(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    char riff[12];
    if (!f.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return -1;
    std::uint32_t rate = 0, bytesPerFrame = 0;
    for (;;) {
        unsigned char head[8];
        if (!f.read(reinterpret_cast<char*>(head), 8)) return -1;
        // WAV numbers are little-endian and are put together byte by byte, whatever the host's
        // order. The top byte is widened to unsigned first, since shifting 128 or more by 24 would
        // not fit an int.
        const std::uint32_t size = head[4] | (head[5] << 8) | (head[6] << 16) | (static_cast<std::uint32_t>(head[7]) << 24);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !f.read(reinterpret_cast<char*>(fmt), 16)) return -1;
            rate = fmt[4] | (fmt[5] << 8) | (fmt[6] << 16) | (static_cast<std::uint32_t>(fmt[7]) << 24);
            bytesPerFrame = fmt[12] | (fmt[13] << 8);
            // The format chunk may be longer than the 16 bytes read: with size 18, two more are
            // skipped. Chunks are padded to an even length, and the padding byte is not counted in
            // `size`, hence size & 1.
            f.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (rate == 0 || bytesPerFrame == 0) return -1;
            // 176400 bytes at 4 bytes per frame are 44100 frames, which at 44100 Hz last 1 second.
            // The integer division drops an incomplete last frame.
            return static_cast<float>(size / bytesPerFrame) / static_cast<float>(rate);
        } else {
            f.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
        if (!f) return -1;
    }
}

float ChunkLength(const Mix_Chunk* c)
{
    const int frame = AudioDevice::FrameBytes();
    if (!c || frame <= 0 || AudioDevice::Rate() <= 0) return 0;
    // `alen` counts bytes in the device's format, not the file's: 96000 bytes at 4 per frame and
    // 48000 Hz are 24000 frames, or 0.5 seconds.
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
    // A name with an extension is tried as it stands first, then with another one added: "a.ogg"
    // looks for a.ogg, a.ogg.wav and a.ogg.ogg.
    if (EndsWith(name, ".wav") || EndsWith(name, ".ogg")) path = Resources::Find(base);
    if (!path) path = Resources::Find(base + ".wav");
    if (!path) path = Resources::Find(base + ".ogg");
    auto report = [&](const std::string& why) {
        // Only the warning is remembered, not the failure: a missing name is searched for again on
        // each Load(), so a file added later is found.
        if (cache.reportedMissing.insert(std::string(name)).second) Log::Warn("sound '", name, "': ", why, "; it plays as silence");
        return SoundClip();
    };
    if (!path) return report("no such file below sounds/");
    auto d = std::make_shared<Data>();
    d->name = std::string(name);
    d->path = *path;
    d->wav = EndsWith(*path, ".wav");
    if (d->wav) {
        d->length = WavLength(*path); // the header only
        if (d->length < 0) return report("not a readable WAV file");
    }
    if (AudioDevice::Available()) {
        if (d->wav) {
            TheLoader().Add(d);
        } else {
            // Other formats are measured by decoding; they are not the game's own clips.
            Mix_Chunk* c = mixer::LoadWav(d->path.c_str());
            if (!c) Log::Warn("sound '", name, "': ", SDL_GetError(), "; it plays as silence");
            d->chunk = c;
            d->state = c ? Data::State::Ready : Data::State::Failed;
            d->length = ChunkLength(c);
        }
    }
    // The key is the name as asked for. "x" and "x.wav" may lead to the same file, yet they get
    // separate records and compare unequal.
    cache.clips.emplace(d->name, d);
    return SoundClip(d);
}

void SoundClip::ReleaseUnused()
{
    auto& clips = Cache().clips;
    for (auto it = clips.begin(); it != clips.end();) {
        // A count of 1 means only the cache holds the record. A clip still queued or being
        // converted is also held by the loader, so it stays.
        if (it->second.use_count() == 1) it = clips.erase(it);
        else ++it;
    }
}

void SoundClip::WaitForLoader() { TheLoader().WaitIdle(); }

const std::string& SoundClip::Name() const
{
    // The function returns a reference, so an empty clip needs a string that outlives the call.
    static const std::string none;
    return data_ ? data_->name : none;
}

float SoundClip::Length() const { return data_ ? data_->length : 0.0f; }

namespace {
/// A clip loaded while no device was open yet is converted once one is.
void Request(const std::shared_ptr<SoundClip::Data>& d)
{
    // Add() sets Pending at once, so asking every frame queues the clip only once. A Failed clip
    // is not tried again.
    if (d->state == SoundClip::Data::State::Unread && d->wav && AudioDevice::Available()) TheLoader().Add(d);
}
} // namespace

// Asking for the chunk may itself start the conversion, so the first call can return nullptr and a
// later one the samples.
Mix_Chunk* SoundClip::Chunk() const
{
    if (!data_) return nullptr;
    Request(data_);
    return data_->state == Data::State::Ready ? data_->chunk.load() : nullptr;
}

bool SoundClip::Pending() const
{
    if (!data_) return false;
    // Requested before the state is read, so a WAV loaded before the device opened answers true on
    // the first call instead of looking finished.
    Request(data_);
    return data_->state == Data::State::Pending;
}

} // namespace qm
