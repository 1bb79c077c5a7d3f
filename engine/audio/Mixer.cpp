/*
 * Binds the SDL_mixer functions at run time to one table of pointers and forwards every call
 * through it. The first wrapper to be called fills the table, whether or not Load() came before
 * it, and the outcome stays the same for the rest of the run. The wrappers get the table from
 * Loaded(), which gives nullptr unless every function was found, so none of them calls through an
 * empty pointer. Without the library they return a fixed failure value or do nothing.
 */
#include "engine/audio/Mixer.h"

#include <mutex>

#include "engine/platform/SharedLibrary.h"

namespace qm::mixer {
namespace {

// The signatures must match the C library's exactly: the pointers are filled by symbol name, so
// the compiler has nothing to compare them with.
struct Library {
    int (*openAudio)(int, Uint16, int, int) = nullptr;
    void (*closeAudio)() = nullptr;
    int (*querySpec)(int*, Uint16*, int*) = nullptr;
    void (*setPostMix)(void (*)(void*, Uint8*, int), void*) = nullptr;
    int (*allocateChannels)(int) = nullptr;
    Mix_Chunk* (*loadWavRw)(SDL_RWops*, int) = nullptr;
    Mix_Chunk* (*quickLoadRaw)(Uint8*, Uint32) = nullptr;
    void (*freeChunk)(Mix_Chunk*) = nullptr;
    int (*playChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
    int (*haltChannel)(int) = nullptr;
    void (*pause)(int) = nullptr;
    void (*resume)(int) = nullptr;
    int (*volume)(int, int) = nullptr;
    int (*playing)(int) = nullptr;
    bool ok = false;
    std::string error;
};

Library& Lib()
{
    static Library lib;
    static std::once_flag once;
    // call_once makes a second thread wait until the table is complete. That matters because the
    // clip loader's thread calls in here as well as the game's.
    std::call_once(once, [] {
        SharedLibrary so({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, "sound library");
        bool ok = so.IsOpen();
        // Bind stands left of && on purpose: the other way round, the first failure would
        // short-circuit and leave the later functions unbound. One missing function is enough to
        // make `ok` false for the whole table.
        ok = so.Bind(lib.openAudio, "Mix_OpenAudio") && ok;
        ok = so.Bind(lib.closeAudio, "Mix_CloseAudio") && ok;
        ok = so.Bind(lib.querySpec, "Mix_QuerySpec") && ok;
        ok = so.Bind(lib.setPostMix, "Mix_SetPostMix") && ok;
        ok = so.Bind(lib.allocateChannels, "Mix_AllocateChannels") && ok;
        ok = so.Bind(lib.loadWavRw, "Mix_LoadWAV_RW") && ok;
        ok = so.Bind(lib.quickLoadRaw, "Mix_QuickLoad_RAW") && ok;
        ok = so.Bind(lib.freeChunk, "Mix_FreeChunk") && ok;
        ok = so.Bind(lib.playChannelTimed, "Mix_PlayChannelTimed") && ok;
        ok = so.Bind(lib.haltChannel, "Mix_HaltChannel") && ok;
        ok = so.Bind(lib.pause, "Mix_Pause") && ok;
        ok = so.Bind(lib.resume, "Mix_Resume") && ok;
        ok = so.Bind(lib.volume, "Mix_Volume") && ok;
        ok = so.Bind(lib.playing, "Mix_Playing") && ok;
        lib.error = so.Error();
        lib.ok = ok;
    });
    return lib;
}

const Library* Loaded()
{
    const Library& l = Lib();
    return l.ok ? &l : nullptr;
}

} // namespace

bool Load(std::string* error)
{
    const Library& l = Lib();
    if (!l.ok && error) *error = l.error;
    return l.ok;
}

int OpenAudio(int frequency, Uint16 format, int channels, int chunkSize)
{
    const Library* l = Loaded();
    // The text goes through "%s" so that a percent sign in it is not read as a format.
    // SDL_SetError returns -1, which is also the mixer's own failure value.
    if (!l) return SDL_SetError("%s", Lib().error.c_str());
    return l->openAudio(frequency, format, channels, chunkSize);
}
void CloseAudio()
{
    if (const Library* l = Loaded()) l->closeAudio();
}
int QuerySpec(int* frequency, Uint16* format, int* channels)
{
    const Library* l = Loaded();
    // 0 is the mixer's answer for "not open". The three outputs are then left unwritten, so read
    // them only after a non-zero result.
    return l ? l->querySpec(frequency, format, channels) : 0;
}
void SetPostMix(void (*mix)(void*, Uint8*, int), void* user)
{
    if (const Library* l = Loaded()) l->setPostMix(mix, user);
}
int AllocateChannels(int count)
{
    const Library* l = Loaded();
    return l ? l->allocateChannels(count) : 0;
}
Mix_Chunk* LoadWav(const char* path)
{
    const Library* l = Loaded();
    if (!l) {
        SDL_SetError("%s", Lib().error.c_str());
        return nullptr;
    }
    // The 1 hands the SDL_RWops to the mixer, which closes it whether or not decoding succeeds. A
    // file that cannot be opened arrives as a null source and comes back as nullptr with SDL's
    // error set.
    return l->loadWavRw(SDL_RWFromFile(path, "rb"), 1);
}
Mix_Chunk* QuickLoadRaw(Uint8* samples, Uint32 length)
{
    const Library* l = Loaded();
    return l ? l->quickLoadRaw(samples, length) : nullptr;
}
void FreeChunk(Mix_Chunk* chunk)
{
    if (const Library* l = Loaded()) l->freeChunk(chunk);
}
int PlayChannel(int channel, Mix_Chunk* chunk, int loops)
{
    const Library* l = Loaded();
    // The last argument is a time limit in milliseconds; -1 means none. The -1 returned without
    // the library reads like the mixer's own "no channel could play this".
    return l ? l->playChannelTimed(channel, chunk, loops, -1) : -1;
}
int HaltChannel(int channel)
{
    const Library* l = Loaded();
    return l ? l->haltChannel(channel) : 0;
}
void Pause(int channel)
{
    if (const Library* l = Loaded()) l->pause(channel);
}
void Resume(int channel)
{
    if (const Library* l = Loaded()) l->resume(channel);
}
int Volume(int channel, int volume)
{
    const Library* l = Loaded();
    return l ? l->volume(channel, volume) : 0;
}
int Playing(int channel)
{
    const Library* l = Loaded();
    return l ? l->playing(channel) : 0;
}

} // namespace qm::mixer
