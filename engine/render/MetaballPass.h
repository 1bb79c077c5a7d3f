#pragma once
// MetaballPass: on a camera, merges the soft sprites drawn with "metaball"
// materials into continuous surfaces. Each material's sprites (and trails and
// particles) add up into one channel of an offscreen field, in one draw call for
// all of them; one pass then shows, per material, the fill colour where the
// field passes the cut-off and the stroke colour in a band just above it, over
// what the cameras before drew. The field is cleared and the pass drawn only on
// the 32-pixel tiles the droplets' sprites touched (in one draw call). Up to
// four materials per camera.
//
// Material parameters by style (the names the liquid materials carry):
//   Regular:    "_botmcut" cut-off, "_constant" edge band; fill = the sprites' own colour,
//               edge = "_StrokeColor"
//   Toon:       "_Cutoff" cut-off, "_StrokeWidth" edge band (0.1); "_Color" fill, "_StrokeColor" edge
//   Refracting: "_botmcut", "_constant" as Regular; "_AmountOfTintColor" how much of the sprites'
//               colour covers the refracted view behind, "_Mag" and "_Speed" the ripple's strength
//               and speed
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace qm {

class MetaballPass : public Component {
public:
    /// Field resolution relative to the camera's pixels (the renderer's low-graphics flag halves it).
    float resolutionScale = 1;

    static void Describe(FieldTable<MetaballPass>& f);
};

} // namespace qm
