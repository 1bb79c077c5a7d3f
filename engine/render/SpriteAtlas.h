#pragma once
// SpriteAtlas: the sprite rectangles of one packed atlas image, as written by the
// art tool to atlases/<name>.json beside atlases/<name>.png. Loading reads only
// the JSON; the image is read by the renderer when it first draws from it.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace qm {

struct SpriteFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0; ///< pixels in the atlas image, y down
    Vec2 pivot{0.5f, 0.5f};          ///< 0..1 of the rectangle, from its bottom-left
    float border[4] = {0, 0, 0, 0};  ///< left, bottom, right, top in pixels (sliced drawing)
};

class SpriteAtlas : public std::enable_shared_from_this<SpriteAtlas> {
public:
    /// The atlas by name, cached; nullptr (with `error` set) when its JSON is missing or bad.
    static std::shared_ptr<const SpriteAtlas> Load(const std::string& name, std::string* error = nullptr);
    /// Parses an atlas description; throws std::runtime_error naming what is wrong.
    static std::shared_ptr<const SpriteAtlas> FromJson(const std::string& name, const std::string& jsonText,
                                                       const std::string& imagePath);
    /// Forgets cached atlases (tests, reloads).
    static void ForgetAll();

    const std::string& Name() const { return name_; }
    const std::string& ImagePath() const { return imagePath_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// Drawn from the one texture the text is drawn from (an interface's art, so that the
    /// interface and its labels batch into one draw call). "withText" in the description.
    bool WithText() const { return withText_; }
    const std::vector<SpriteFrame>& Frames() const { return frames_; }
    /// Index of a sprite by name, -1 when missing.
    int Find(const std::string& sprite) const;

private:
    std::string name_, imagePath_;
    int width_ = 0, height_ = 0;
    float pixelsPerUnit_ = 100;
    bool withText_ = false;
    std::vector<SpriteFrame> frames_;
    std::unordered_map<std::string, int> byName_;
};

} // namespace qm
