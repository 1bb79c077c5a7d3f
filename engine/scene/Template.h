#pragma once
// Templates: JSON object trees that scenes, levels and prefabs are made of.
// See docs/templates.md for the file format. A Template is checked completely
// when it is loaded; instantiating a checked template cannot fail half-way.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace qm {

struct ComponentType;

/// The key under which a template's component names its kind ({"$type": "Body2D", ...}).
/// No field can be called that, so every field name, "type" included, stays settable.
inline constexpr const char* COMPONENT_KIND_KEY = "$type";

/// One problem in a template file: where it is and what is wrong.
struct TemplateIssue {
    std::string file;
    std::string objectPath; ///< "root/child" in the loaded tree
    std::string field;      ///< a field, a key, or "" for the object itself
    std::string message;
    std::string ToString() const;
};

class TemplateError : public std::runtime_error {
public:
    explicit TemplateError(std::vector<TemplateIssue> issues);
    const std::vector<TemplateIssue>& Issues() const { return issues_; }

private:
    std::vector<TemplateIssue> issues_;
};

struct TemplateComponent {
    const ComponentType* type = nullptr;
    nlohmann::json fields = nlohmann::json::object(); ///< field name → value, overrides merged
    std::string file; ///< where the last override came from
};

struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
    std::string file;
};

class Template {
public:
    /// Parses and checks `json` (from `file`, for messages). Nested templates are loaded through
    /// the resources. Throws TemplateError naming every problem found.
    static std::shared_ptr<const Template> FromJson(const nlohmann::json& json, const std::string& file);
    /// Reads a file and parses it; a file that cannot be read or parsed is a TemplateError too.
    static std::shared_ptr<const Template> FromFile(const std::string& path);

    const TemplateNode& Root() const { return root_; }
    const std::string& File() const { return file_; }
    int ObjectCount() const { return objectCount_; }

private:
    TemplateNode root_;
    std::string file_;
    int objectCount_ = 0;
};

} // namespace qm
