#include "engine/ui/UIClip.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {
float Apply(Ease e, float t)
{
    switch (e) {
    case Ease::Linear: return t;
    case Ease::Smooth: return t * t * (3 - 2 * t);
    case Ease::OutBack: {
        // Starts at 0 and ends at 1 but passes 1 on the way: t = 0.5 gives about 1.09.
        const float c = 1.70158f, u = t - 1;
        return 1 + u * u * ((c + 1) * u + c);
    }
    case Ease::OutCubic: {
        const float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::InCubic: return t * t * t;
    }
    return t;
}

UIPose Mix(const UIPose& a, const UIPose& b, float k)
{
    // Unclamped: an overshooting ease carries the pose past its key.
    return {a.scale + (b.scale - a.scale) * k, a.alpha + (b.alpha - a.alpha) * k, a.offset + (b.offset - a.offset) * k};
}

UIKey K(float t, float scale, float alpha, Ease e = Ease::Smooth, Vec2 offset = {}) { return {t, {scale, alpha, offset}, e}; }

const std::vector<UIClip>& Library()
{
    static const std::vector<UIClip> clips = {
        {"PopIn", {K(0, 0.6f, 0), K(0.18f, 1.06f, 1, Ease::OutCubic), K(0.28f, 1, 1)}, false},
        {"Close", {K(0, 1, 1), K(0.18f, 0.8f, 0, Ease::InCubic)}, false},
        {"Pulse", {K(0, 1, 1), K(0.5f, 1.07f, 1), K(1.0f, 1, 1)}, true},
        {"FadeIn", {K(0, 1, 0), K(0.25f, 1, 1)}, false},
        {"FadeOut", {K(0, 1, 1), K(0.25f, 1, 0)}, false},
        {"SlideUp", {K(0, 1, 0, Ease::Smooth, {0, -240}), K(0.3f, 1, 1, Ease::OutCubic)}, false},
        {"Idle", {K(0, 1, 1), K(1, 1, 1)}, true},
        {"Press", {K(0, 1, 1), K(0.08f, 0.7f, 1, Ease::OutCubic), K(0.2f, 0.8f, 1)}, false},
        // The home leaving for a level: it stays while the start waits, then fades as the black
        // cover comes up over the world, so no frame shows an empty screen.
        {"LeaveForLevel", {K(0, 1, 1), K(1.6f, 1, 1), K(2.6f, 1, 0)}, false},
        // A title dropping into place with a little bounce, then breathing once while the home is made.
        {"DropIn", {K(0, 1.15f, 0, Ease::Smooth, {0, 180}), K(0.45f, 0.97f, 1, Ease::OutCubic), K(0.6f, 1, 1), K(1.05f, 1.04f, 1),
                    K(1.5f, 1, 1)}, false},
    };
    return clips;
}
} // namespace

UIPose UIClip::Sample(float t) const
{
    if (keys.empty()) return {};
    const float len = Length();
    // Wraps a looping clip: with a length of 1, time 2.25 becomes 0.25. A zero length is left out,
    // as fmod by zero gives no number.
    if (loop && len > 0) t = std::fmod(std::max(t, 0.0f), len);
    if (t <= keys.front().time) return keys.front().pose;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const UIKey& a = keys[i - 1];
        const UIKey& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            const float k = span > 0 ? (t - a.time) / span : 1;
            // PopIn at 0.09 is halfway to its second key; OutCubic turns 0.5 into 0.875, so the
            // alpha is 0.875 and the scale about 1.0.
            return Mix(a.pose, b.pose, Apply(b.ease, std::clamp(k, 0.0f, 1.0f)));
        }
    }
    return keys.back().pose;
}

const UIClip* UIClip::Find(std::string_view name)
{
    for (const UIClip& c : Library()) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

} // namespace qm
