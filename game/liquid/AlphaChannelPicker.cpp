/*
 * Steps the emitter's fill alpha every frame, reversing direction at or beyond either limit.
 */
#include "game/liquid/AlphaChannelPicker.h"

void AlphaChannelPicker::Update()
{
    if (!WSpawner) return;
    color = WSpawner->FillColor;
    color.a += static_cast<float>(wise) * 0.01f;
    if (color.a >= 1 || color.a <= 0) wise = -wise;
    WSpawner->FillColor = color;
}

QM_COMPONENT(AlphaChannelPicker)
