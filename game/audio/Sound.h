#pragma once
// Sound: one row of the clip table, the clip that answers to an effect name.
#include "engine/audio/SoundClip.h"
#include "game/audio/SFX.h"

struct Sound {
    qm::SoundClip clip;
    SFX name = SFX::clickSFX;
};
