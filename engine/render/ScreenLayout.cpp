/*
 * Keeps a scene's screen size and edge insets, and derives from them how much the world view must
 * grow to keep the play area clear. Both setters ignore values that change nothing and otherwise
 * advance the generation. The parser stands apart and touches no layout.
 */
#include "engine/render/ScreenLayout.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace qm {

void ScreenLayout::SetSize(PixelSize size)
{
    if (size.width <= 0 || size.height <= 0 || size == size_) return;
    size_ = size;
    // The clamp reads size_, so that is stored first. Insets cut by a smaller screen stay cut when
    // it grows again.
    SetSafeInsets(insets_); // keep them within the new screen
    ++generation_;
}

void ScreenLayout::SetSafeInsets(SafeInsets in)
{
    const int maxX = size_.width / 3, maxY = size_.height / 3;
    in.left = std::clamp(in.left, 0, maxX);
    in.right = std::clamp(in.right, 0, maxX);
    in.top = std::clamp(in.top, 0, maxY);
    in.bottom = std::clamp(in.bottom, 0, maxY);
    if (in == insets_) return;
    insets_ = in;
    ++generation_;
}

float ScreenLayout::WorldFit() const
{
    // The play area, centred on the screen, must fit between the insets on both sides of it.
    const float w = static_cast<float>(size_.width), h = static_cast<float>(size_.height);
    const float clearW = std::max(w - 2.0f * static_cast<float>(std::max(insets_.left, insets_.right)), 1.0f);
    const float clearH = std::max(h - 2.0f * static_cast<float>(std::max(insets_.top, insets_.bottom)), 1.0f);
    // At 1080 × 2340 without insets the width term wins: 0.5625 × 2340 / 1080, about 1.22.
    return std::max({1.0f, PLAY_ASPECT * h / clearW, h / clearH});
}

ScreenLayout& ScreenLayout::Of(Scene& scene) { return scene.System<ScreenLayout>(); }

const ScreenLayout* ScreenLayout::Find(const Scene& scene) { return scene.FindSystem<ScreenLayout>(); }

bool ParseSafeInsets(const std::string& text, SafeInsets& out)
{
    std::vector<int> v;
    std::size_t at = 0;
    // With <=, empty text or a trailing comma still yields an empty field, which is rejected.
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        int n = -1;
        const char* b = text.data() + at;
        const char* e = text.data() + comma;
        const auto r = std::from_chars(b, e, n);
        if (b == e || r.ec != std::errc() || r.ptr != e || n < 0 || n > 10000) return false;
        v.push_back(n);
        at = comma + 1;
    }
    if (v.size() != 2 && v.size() != 4) return false;
    // "10,20,30,40" becomes left 30, top 10, right 40, bottom 20.
    out = {v.size() == 4 ? v[2] : 0, v[0], v.size() == 4 ? v[3] : 0, v[1]};
    return true;
}

} // namespace qm
