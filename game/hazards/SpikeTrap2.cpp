/*
 * Sinks the child nodes collected in Awake when Deactive is called, and Clear puts them back at
 * their local origin.
 */
#include "game/hazards/SpikeTrap2.h"

#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"

using namespace qm;

void SpikeTrap2::Awake()
{
    spikes.clear();
    for (Node* c : node().Children()) spikes.emplace_back(c);
}

void SpikeTrap2::Clear()
{
    // A routine still running would pull the spikes down again after the reset.
    if (sinking) StopRoutine(sinking);
    for (auto& s : spikes) {
        if (s) s->SetLocalPosition({0, 0, 0});
    }
}

void SpikeTrap2::Deactive()
{
    actors::PlaySFX(SFX::trap, 0.8f);
    if (object().activeInHierarchy()) sinking = StartRoutine(DoSink());
}

Routine SpikeTrap2::DoSink()
{
    const Vec3 target{0, SUNK_Y, 0};
    // The first spike decides for all. Easing covers a share of the remaining distance each frame
    // and would not quite arrive, hence the 0.02 margin.
    while (!spikes.empty() && spikes.front() && spikes.front()->LocalPosition().y > SUNK_Y + 0.02f) {
        for (auto& s : spikes) {
            if (s) s->SetLocalPosition(Lerp(s->LocalPosition(), target, EASE));
        }
        co_await NextFrame();
    }
}

QM_COMPONENT(SpikeTrap2)
