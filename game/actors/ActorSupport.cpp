/*
 * Gives actors one place to ask about the running level, play sounds and effects, judge contacts
 * and turn or re-layer their nodes. The manager lookups test Instance first, so without a manager
 * they return a default or do nothing. Contact handlers pass their Contact2D to the tag, lava and
 * impulse tests to decide whether a touch does harm. No state is kept here.
 */
#include "game/actors/ActorSupport.h"

#include "game/core/Impact.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/hazards/EffectManager.h"
#include "game/liquid/MetaballParticleClass.h"

namespace actors {

LevelMap* MapOf(const qm::Component& c)
{
    if (auto* own = c.GetComponentInParent<LevelMap>()) return own;
    const GameController* gc = GameController::Instance;
    if (gc && gc->levelManager) return gc->levelManager->selectedLevelMap.Get();
    return nullptr;
}

bool IsLevelDone() { return GameController::Instance && GameController::Instance->isLevelDone; }

GameMode CurrentMode() { return GameController::Instance ? GameController::Instance->currentMode : GameMode::Block; }

void PlaySFX(SFX name, float vol)
{
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(name, vol, 0);
}

void FeelCrush(float vol)
{
    PlaySFX(SFX::bodydropchest, vol);
    impact::Feel(impact::Kind::Crush);
}

void PlayClip(const qm::SoundClip& clip, float vol)
{
    if (clip && SoundManager::Instance) SoundManager::Instance->PlaySFX(clip, vol, 0);
}

void PlayRandomClip(const std::vector<qm::SoundClip>& clips, float vol)
{
    // An empty vector has no valid index for the line below to read.
    if (clips.empty()) return;
    PlayClip(clips[static_cast<std::size_t>(qm::Random::Range(0, static_cast<int>(clips.size())))], vol);
}

void PlayEffect(int n, qm::Vec3 pos)
{
    if (!EffectManager::Instance) return;
    if (EffectAbstract* e = EffectManager::Instance->Get(n)) e->Active(pos);
}

void PlayEffect(int n, qm::SpriteView* sr)
{
    if (!EffectManager::Instance || !sr) return;
    if (EffectAbstract* e = EffectManager::Instance->Get(n)) e->Active(*sr);
}

bool IsLava(const qm::Contact2D& c) { return c.object && IsLavaDrop(*c.object); }

bool IsLavaDrop(const qm::SceneObject& o)
{
    if (!o.CompareTag("Metaball_liquid")) return false;
    const auto* drop = o.GetComponent<MetaballParticleClass>();
    return drop && drop->isMagma;
}

float LargestImpulse(const qm::Contact2D& c)
{
    float largest = 0;
    // At most two points are read, whatever pointCount says. Impulses of 1.5 and 2.5 give 2.5.
    for (int i = 0; i < std::min(c.pointCount, 2); ++i) largest = std::max(largest, c.points[static_cast<std::size_t>(i)].normalImpulse);
    return largest;
}

bool IsCrushed(const qm::Contact2D& c, float bodyY, float impulse, float height)
{
    // pointCount is tested first because points[0] means nothing without a point. With bodyY 1,
    // height 0 and impulse 2, a hit of 2 at y 1.3 crushes, while the same hit at y 1 does not.
    return c.pointCount > 0 && LargestImpulse(c) >= impulse && c.points[0].point.y > bodyY + height;
}

bool HasTag(const qm::Contact2D& c, std::string_view tag) { return c.object && c.object->CompareTag(tag); }

void Face(qm::Node& n, bool right)
{
    qm::Vec3 s = n.LocalScale();
    // A zero scale has no sign for FacesRight to read, so its size becomes 1.
    const float x = std::fabs(s.x) > 0 ? std::fabs(s.x) : 1.0f;
    s.x = right ? -x : x;
    if (s != n.LocalScale()) n.SetLocalScale(s);
}

bool FacesRight(const qm::Node& n) { return n.LocalScale().x < 0; }

void SetLayer(qm::SceneObject& o, int layer)
{
    o.layer = layer;
    for (qm::Node* child : o.node().Children()) {
        // The recursion enters only children with a collider, so a branch whose top node has none
        // keeps its layer.
        if (child->object().GetComponent<qm::Collider2D>()) SetLayer(child->object(), layer);
    }
}

} // namespace actors
