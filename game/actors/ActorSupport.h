#pragma once
// What every actor asks of the world around it: the map of its level, the
// verdict and mode of the level being played, sounds, pooled effects, and the
// impact test that tells a crush from a touch.
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Math.h"
#include "engine/physics/Contact2D.h"
#include "game/audio/SFX.h"
#include "game/core/GameMode.h"

namespace qm {
class Component;
class Node;
class SceneObject;
class SpriteView;
} // namespace qm

class LevelMap;

namespace actors {

/// The map whose live copy holds `c` (the map above it); else the level map being played; else null.
LevelMap* MapOf(const qm::Component& c);
/// The level's result is already decided by the level play controller.
bool IsLevelDone();
/// The mode being played (the main mode when there is no level play controller).
GameMode CurrentMode();

/// A named effect through the sound manager, when there is one.
void PlaySFX(SFX name, float vol);
/// An actor crushed under something heavy: the thud of the body, felt in the view and the hand.
void FeelCrush(float vol);
/// One of the actor's own clips, through the sound manager (heard only with effects on).
void PlayClip(const qm::SoundClip& clip, float vol);
/// A random clip of `clips` (nothing when empty).
void PlayRandomClip(const std::vector<qm::SoundClip>& clips, float vol);

/// Pooled effect `n` at a world point / over a sprite; nothing when the pool or the number is missing.
void PlayEffect(int n, qm::Vec3 pos);
void PlayEffect(int n, qm::SpriteView* sr);

/// The other side of the contact is a lava droplet.
bool IsLava(const qm::Contact2D& c);
/// The object is a lava droplet.
bool IsLavaDrop(const qm::SceneObject& o);
/// The largest normal impulse over the contact's points (0 without points).
float LargestImpulse(const qm::Contact2D& c);
/// Crushed with impulse `impulse` above `height`: the largest impulse reaches `impulse` and the
/// first contact point lies more than `height` above `bodyY`.
bool IsCrushed(const qm::Contact2D& c, float bodyY, float impulse, float height);
bool HasTag(const qm::Contact2D& c, std::string_view tag);

/// Actors' art faces left: scale x +1 faces left, -1 faces right (its size is kept).
void Face(qm::Node& n, bool right);
bool FacesRight(const qm::Node& n);

/// Moves an object (and its children, which carry its colliders) to a physics layer.
void SetLayer(qm::SceneObject& o, int layer);

} // namespace actors
