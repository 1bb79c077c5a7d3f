#pragma once
// Mixer: the sound mixing library, opened the first time sound is wanted. Most runs of the
// game never play a sound (sim, verify, shot, the tests), and loading the library with its
// decoders costs a headless run a good part of its start-up; so it is not linked but loaded.
// The functions mirror the library's own; before Load() succeeds they do nothing and fail.
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

namespace qm::mixer {

/// Loads the library (once; later calls give the first answer). False with `error` set when it
/// cannot be found or lacks a function.
bool Load(std::string* error);

int OpenAudio(int frequency, Uint16 format, int channels, int chunkSize);
void CloseAudio();
int QuerySpec(int* frequency, Uint16* format, int* channels);
void SetPostMix(void (*mix)(void* user, Uint8* stream, int len), void* user);
int AllocateChannels(int count);
Mix_Chunk* LoadWav(const char* path);
Mix_Chunk* QuickLoadRaw(Uint8* samples, Uint32 length);
void FreeChunk(Mix_Chunk* chunk);
int PlayChannel(int channel, Mix_Chunk* chunk, int loops);
int HaltChannel(int channel);
void Pause(int channel);
void Resume(int channel);
int Volume(int channel, int volume);
int Playing(int channel);

} // namespace qm::mixer
