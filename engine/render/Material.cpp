/*
 * Loads materials from JSON and shares them by name. A component field goes through FieldCodec to
 * Material::Load, which looks in the cache and otherwise reads the file and hands it to FromJson.
 * Parsing reports errors by exception; Load turns them into null and a message, and the codec
 * turns that into a FieldError.
 */
#include "engine/render/Material.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/scene/Resources.h"

namespace qm {
namespace {
std::map<std::string, std::shared_ptr<Material>>& Cache()
{
    static std::map<std::string, std::shared_ptr<Material>> cache;
    return cache;
}

// The colour codec's interface asks for a context; colours in a material have no objects to look
// up.
struct NoRefs final : FieldLoadContext {
    SceneObject* ResolveObject(const std::string&) override { return nullptr; }
};
} // namespace

std::shared_ptr<Material> Material::Load(const std::string& name, std::string* error)
{
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string rel = "materials/" + name + ".json";
    auto text = Resources::ReadText(rel);
    if (!text) {
        if (error) *error = "no material '" + name + "' (" + rel + " is missing)";
        return nullptr;
    }
    try {
        auto m = FromJson(name, *text);
        // Stored only after parsing succeeded, so a bad or missing file is read again at the next
        // Load.
        cache[name] = m;
        return m;
    } catch (const std::exception& e) {
        if (error) *error = rel + ": " + e.what();
        return nullptr;
    }
}

// Builds a new instance on each call and leaves the cache alone. JSON syntax and type errors also
// leave as exceptions.
std::shared_ptr<Material> Material::FromJson(const std::string& name, const std::string& jsonText)
{
    const auto j = nlohmann::json::parse(jsonText);
    if (!j.is_object()) throw std::runtime_error("expected an object");
    auto m = std::make_shared<Material>(name, j.value("shader", std::string("sprite")));
    if (m->shader_ != "sprite" && m->shader_ != "metaball") throw std::runtime_error("unknown shader '" + m->shader_ + "'");
    // A metaball material without a style is "Regular". For sprites the style is kept unchecked.
    m->style_ = j.value("style", std::string(m->IsMetaball() ? "Regular" : ""));
    if (m->IsMetaball() && m->style_ != "Regular" && m->style_ != "Toon" && m->style_ != "Refracting")
        throw std::runtime_error("unknown style '" + m->style_ + "' (Regular, Toon or Refracting)");
    if (auto f = j.find("floats"); f != j.end()) {
        for (auto& [k, v] : f->items()) {
            if (!v.is_number()) throw std::runtime_error("floats." + k + ": expected a number");
            m->floats_[k] = v.get<float>();
        }
    }
    if (auto c = j.find("colors"); c != j.end()) {
        NoRefs ctx;
        for (auto& [k, v] : c->items()) {
            Rgba rgba;
            try {
                FieldCodec<Rgba>::Load(rgba, v, ctx);
            } catch (const FieldError& e) {
                // Wrapped to add the key, which the codec doesn't know.
                throw std::runtime_error("colors." + k + ": " + e.what());
            }
            m->colors_[k] = rgba;
        }
    }
    return m;
}

// Holders keep their old instances alive, so after a reload two materials of one name can exist
// and no longer share changes.
void Material::ForgetAll() { Cache().clear(); }

float Material::GetFloat(const std::string& key, float fallback) const
{
    auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
}

Rgba Material::GetColor(const std::string& key, Rgba fallback) const
{
    auto it = colors_.find(key);
    return it == colors_.end() ? fallback : it->second;
}

void FieldCodec<MaterialRef>::Load(MaterialRef& v, const nlohmann::json& j, FieldLoadContext&)
{
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v.reset();
        return;
    }
    if (!j.is_string()) detail::Expected("a material name", j);
    std::string error;
    auto m = Material::Load(j.get<std::string>(), &error);
    // Thrown before v is assigned, so a failed load keeps the former material.
    if (!m) throw FieldError(error);
    v = std::move(m);
}

} // namespace qm
