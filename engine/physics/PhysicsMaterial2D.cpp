#include "engine/physics/PhysicsMaterial2D.h"

#include <map>

#include "engine/core/StrictJson.h"
#include "engine/scene/Resources.h"

namespace qm {
namespace {
SharedMaterial2D FromObject(const nlohmann::json& j, std::string path)
{
    auto m = std::make_shared<PhysicsMaterial2D>();
    m->path = std::move(path);
    // Fields left out keep the struct's defaults, so {"bounciness": 1} still has friction 0.4.
    for (auto& [key, value] : j.items()) {
        if (key == "comment") continue;
        float* target = key == "friction" ? &m->friction : key == "bounciness" ? &m->bounciness : nullptr;
        if (!target) throw FieldError("unknown material field '" + key + "' (friction, bounciness)");
        if (!value.is_number() || value.get<float>() < 0) throw FieldError("material '" + key + "' must be a number >= 0");
        *target = value.get<float>();
    }
    return m;
}
} // namespace

SharedMaterial2D PhysicsMaterial2D::Make(float friction, float bounciness)
{
    auto m = std::make_shared<PhysicsMaterial2D>();
    m->friction = friction;
    m->bounciness = bounciness;
    return m;
}

SharedMaterial2D PhysicsMaterial2D::Load(const std::string& path)
{
    static std::map<std::string, SharedMaterial2D> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto text = Resources::ReadText(path + ".json");
    if (!text) throw FieldError("no material file '" + path + ".json' below the asset roots");
    nlohmann::json j;
    try {
        j = ParseStrictJson(*text); // a key given twice is refused, not silently the second
    } catch (const JsonError& e) {
        throw FieldError("material file '" + path + ".json'" + (e.where.empty() ? "" : " at " + e.where) + ": " + e.what());
    }
    if (!j.is_object()) throw FieldError("material file '" + path + ".json' is not a JSON object");
    try {
        auto m = FromObject(j, path);
        cache[path] = m;
        return m;
    } catch (const FieldError& e) {
        throw FieldError(path + ".json: " + e.what());
    }
}

void FieldCodec<SharedMaterial2D>::Load(SharedMaterial2D& v, const nlohmann::json& j, FieldLoadContext&)
{
    if (j.is_null()) v.reset();
    else if (j.is_string()) v = PhysicsMaterial2D::Load(j.get<std::string>());
    else if (j.is_object()) v = FromObject(j, {});
    else detail::Expected("a material path or { \"friction\": f, \"bounciness\": b }", j);
}

nlohmann::json FieldCodec<SharedMaterial2D>::Save(const SharedMaterial2D& v)
{
    if (!v) return nullptr;
    if (!v->path.empty()) return v->path;
    return {{"friction", v->friction}, {"bounciness", v->bounciness}};
}

} // namespace qm
