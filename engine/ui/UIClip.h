#pragma once
// UIClip: a small tweened clip of the interface animator: keyframes of scale,
// alpha and offset (canvas units) with an easing per segment. The built-in
// clips, by name:
//   "PopIn"   0.28 s  scale 0.6 → 1.06 → 1, alpha 0 → 1          (a dialog opening)
//   "Close"   0.18 s  scale 1 → 0.8, alpha 1 → 0                 (a dialog closing)
//   "Pulse"   1.0 s, looping  scale 1 → 1.07 → 1                 (a button asking to be pressed)
//   "FadeIn"  0.25 s  alpha 0 → 1        "FadeOut" 0.25 s  alpha 1 → 0
//   "SlideUp" 0.3 s   offset (0, -240) → 0, alpha 0 → 1           (a bar coming in)
//   "Idle"    looping, the rest pose
#include "engine/scene/FieldCodec.h"
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace qm {

enum class Ease : int { Linear = 0, Smooth = 1, OutBack = 2, OutCubic = 3, InCubic = 4 };

struct UIPose {
    float scale = 1;
    float alpha = 1;
    Vec2 offset{};
};

struct UIKey {
    float time = 0;
    UIPose pose;
    /// Easing of the segment that ends at this key.
    Ease ease = Ease::Smooth;
};

struct UIClip {
    std::string name;
    std::vector<UIKey> keys; ///< at least one, by time
    bool loop = false;

    float Length() const { return keys.empty() ? 0 : keys.back().time; }
    /// The pose at `t` seconds (wrapped when looping, held at the ends otherwise).
    UIPose Sample(float t) const;

    /// A built-in clip by name; nullptr when there is none.
    static const UIClip* Find(std::string_view name);
};

} // namespace qm

QM_ENUM_VALUES(qm::Ease, 0, 4)
