#pragma once
// PhysicsMaterial2D: friction and bounciness shared by colliders and bodies.
// A material is an asset: in templates either a path below the asset roots
// ("materials/Water" → materials/Water.json) or an inline object
// { "friction": 0, "bounciness": 0 }. Shared and immutable once made; to change a
// collider's surface, give it another material.
#include <memory>
#include <string>

#include "engine/scene/FieldCodec.h"

namespace qm {

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
    std::string path; ///< where it was loaded from; empty for inline materials

    /// A material by asset path (without ".json"), cached. Throws FieldError when the file is
    /// missing or malformed.
    static std::shared_ptr<const PhysicsMaterial2D> Load(const std::string& path);
    static std::shared_ptr<const PhysicsMaterial2D> Make(float friction, float bounciness);
};

using SharedMaterial2D = std::shared_ptr<const PhysicsMaterial2D>;

template <> struct FieldCodec<SharedMaterial2D> : PlainCodec<SharedMaterial2D> {
    static void Load(SharedMaterial2D& v, const nlohmann::json& j, FieldLoadContext&);
    static nlohmann::json Save(const SharedMaterial2D& v);
};

} // namespace qm
