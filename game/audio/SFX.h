/*
 * Numbers the sound effects and music pieces from 0 without gaps, so that a value can serve as an
 * index into a table of SFX_COUNT entries.
 */
#pragma once
#include "engine/scene/FieldCodec.h"

// Every named sound effect and music piece of the game.
enum class SFX : int {
    clickSFX = 0, theme = 1, popUpOpen = 2, popUpClose = 3, backhome = 4, nextLevel = 5, openGame = 6, restart = 7,
    endgame = 8, endgamefail = 9, firework = 10, clap = 11, purchase = 12, win1 = 13, win2 = 14, lose1 = 15, lose2 = 16,
    pinBlock = 17, lavaAppear = 18, dragpin = 19, menutheme = 20, smoke = 21, slice = 22, drop = 23, bodydropchest = 24,
    switchpad = 25, ice = 26, trap = 27
};
// One more than the last value, trap; it must grow with the enum.
constexpr int SFX_COUNT = 28;

QM_ENUM_VALUES(SFX, 0, SFX_COUNT - 1)
