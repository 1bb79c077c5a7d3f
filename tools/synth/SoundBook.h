#pragma once
// Every clip the game ships, by asset path (below sounds/, without ".wav").
#include <functional>
#include <string>
#include <vector>

#include "Dsp.h"

namespace synth {

struct Recipe {
    std::string path;
    std::function<Buffer()> make; ///< the finished clip
};

/// The named effects (one file per effect name).
std::vector<Recipe> EffectRecipes();
/// The clip families picked at random: win, lose, coin, coin_destroyed, water, lava (and the lava loop), kill.
std::vector<Recipe> FamilyRecipes();
/// What burns, breaks and blows up: bomb blasts and knocks, walls caving in, wood breaking and knocking.
std::vector<Recipe> HazardRecipes();
/// The home and level music loops.
std::vector<Recipe> MusicRecipes();

} // namespace synth
