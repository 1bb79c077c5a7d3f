#pragma once
// Sprite: a handle to one sprite of an atlas, named "atlas/sprite" in templates.
// Cheap to copy; an empty Sprite draws nothing.
#include <memory>
#include <string>

#include "engine/render/SpriteAtlas.h"
#include "engine/scene/FieldCodec.h"

namespace qm {

class Sprite {
public:
    Sprite() = default;
    Sprite(std::shared_ptr<const SpriteAtlas> atlas, int index) : atlas_(std::move(atlas)), index_(index) {}
    /// "atlas/sprite"; throws std::runtime_error naming the atlas or sprite that is missing.
    static Sprite Load(const std::string& name);

    bool Valid() const { return atlas_ && index_ >= 0; }
    explicit operator bool() const { return Valid(); }
    const SpriteAtlas* Atlas() const { return atlas_.get(); }
    const SpriteFrame& Frame() const { return atlas_->Frames()[static_cast<std::size_t>(index_)]; }
    /// Size in world units at scale 1.
    Vec2 WorldSize() const;
    /// "atlas/sprite", or "" for an empty sprite.
    std::string Name() const;
    bool operator==(const Sprite& o) const { return atlas_ == o.atlas_ && index_ == o.index_; }

private:
    std::shared_ptr<const SpriteAtlas> atlas_;
    int index_ = -1;
};

/// Templates name sprites as "atlas/sprite"; "" or null is no sprite.
template <> struct FieldCodec<Sprite> : PlainCodec<Sprite> {
    static void Load(Sprite& v, const nlohmann::json& j, FieldLoadContext&);
    static nlohmann::json Save(const Sprite& v) { return v.Name(); }
};

} // namespace qm
