#pragma once
// Lays a track's graphic (a sliced sprite) along the straight line between
// two points: the slot of a side pin, the rail of a pad. Levels only place the
// two end markers; the graphic follows them when the level starts.
#include "engine/core/Math.h"

namespace qm {
class SpriteView;
}

/// Centres `track` between `a` and `b`, turns it along them and makes it |b - a| + `margin` long (its
/// height stays). Nothing happens without a sprite.
void LayTrack(qm::SpriteView* track, qm::Vec2 a, qm::Vec2 b, float margin);
