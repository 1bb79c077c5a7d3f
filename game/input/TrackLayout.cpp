/*
 * Derives a sprite's centre, angle and length from two end points.
 */
#include "game/input/TrackLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteView.h"
#include "engine/scene/Node.h"

using namespace qm;

void LayTrack(SpriteView* track, Vec2 a, Vec2 b, float margin)
{
    if (!track) return;
    const Vec2 d = b - a;
    Node& n = track->node();
    n.SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, n.Position().z});
    n.SetRotation(d.Length() > 0 ? std::atan2(d.y, d.x) * 57.2957795f : 0.0f);
    // Ends (0, 0) and (3, 4) with margin 1 give 6; the floor is 0.05.
    track->size.x = std::max(d.Length() + margin, 0.05f);
}
