#pragma once
// Material: a shader by name with named float and colour parameters. Materials
// are shared: every component naming "materials/Water" holds the same instance,
// so setting a parameter changes everything drawn with it.
//   assets/materials/<name>.json: {"shader": "metaball", "style": "Toon",
//                                  "floats": {"_Cutoff": 0.2}, "colors": {"_Color": "#0070ff"}}
// Shaders: "sprite" (the default) and "metaball" (soft blobs merged by a camera's MetaballPass;
// "style" picks "Regular", "Toon" or "Refracting").
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/FieldCodec.h"

namespace qm {

class Material {
public:
    /// The shared material by name, loaded once. nullptr with `error` set when the file is missing or bad.
    static std::shared_ptr<Material> Load(const std::string& name, std::string* error = nullptr);
    /// Parses a material description; throws std::runtime_error naming the bad key.
    static std::shared_ptr<Material> FromJson(const std::string& name, const std::string& jsonText);
    /// Forgets the shared instances (tests, reloads).
    static void ForgetAll();

    explicit Material(std::string name, std::string shader = "sprite") : name_(std::move(name)), shader_(std::move(shader)) {}

    const std::string& Name() const { return name_; }
    const std::string& Shader() const { return shader_; }
    bool IsMetaball() const { return shader_ == "metaball"; }
    const std::string& Style() const { return style_; }
    void SetStyle(std::string style) { style_ = std::move(style); }

    void SetFloat(const std::string& key, float v) { floats_[key] = v; }
    float GetFloat(const std::string& key, float fallback = 0) const;
    bool HasFloat(const std::string& key) const { return floats_.count(key) != 0; }
    void SetColor(const std::string& key, Rgba c) { colors_[key] = c; }
    Rgba GetColor(const std::string& key, Rgba fallback = Rgba::White()) const;
    bool HasColor(const std::string& key) const { return colors_.count(key) != 0; }

private:
    std::string name_, shader_, style_;
    std::map<std::string, float> floats_;
    std::map<std::string, Rgba> colors_;
};

using MaterialRef = std::shared_ptr<Material>;

/// Templates name a material by its path below materials/ ("Water"); "" or null is none.
/// Copies share the instance.
template <> struct FieldCodec<MaterialRef> : PlainCodec<MaterialRef> {
    static void Load(MaterialRef& v, const nlohmann::json& j, FieldLoadContext&);
    static nlohmann::json Save(const MaterialRef& v) { return v ? nlohmann::json(v->Name()) : nlohmann::json(); }
};

} // namespace qm
