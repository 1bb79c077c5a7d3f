#include "engine/scene/Template.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/scene/ComponentType.h"
#include "engine/scene/PathResolve.h"
#include "engine/scene/Resources.h"

namespace qm {
namespace {
using Json = nlohmann::json;

struct Parser {
    std::string file;
    std::vector<TemplateIssue>& issues;

    void Issue(const std::string& objectPath, const std::string& field, const std::string& message)
    {
        issues.push_back({file, objectPath, field, message});
    }

    static std::string Join(const std::string& parent, const std::string& name)
    {
        return parent.empty() ? name : parent + "/" + name;
    }

    bool ReadVec(const Json& v, Vec3& out, bool allowNumber)
    {
        if (allowNumber && v.is_number()) {
            const float s = v.get<float>();
            out = {s, s, 1};
            return true;
        }
        if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
        for (auto& x : v) {
            if (!x.is_number()) return false;
        }
        out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : (allowNumber ? 1.0f : 0.0f)};
        return true;
    }

    TemplateNode ParseNode(const Json& j, const std::string& parentPath)
    {
        TemplateNode n;
        n.file = file;
        if (!j.is_object()) {
            Issue(parentPath, "", "expected an object, found " + detail::JsonKind(j));
            return n;
        }
        n.name = "Object";
        if (auto it = j.find("template"); it != j.end()) {
            if (!it->is_string()) {
                Issue(parentPath, "template", "expected a template path (text)");
            } else {
                try {
                    n = Resources::LoadTemplate(it->get<std::string>())->Root();
                } catch (const TemplateError& e) {
                    for (auto& i : e.Issues()) issues.push_back(i);
                    Issue(Join(parentPath, j.value("name", std::string("?"))), "template",
                          "nested template '" + it->get<std::string>() + "' could not be loaded");
                }
            }
        }
        Apply(n, j, parentPath);
        return n;
    }

    void Apply(TemplateNode& n, const Json& j, const std::string& parentPath)
    {
        if (auto it = j.find("name"); it != j.end()) {
            if (it->is_string()) n.name = it->get<std::string>();
            else Issue(Join(parentPath, n.name), "name", "expected text");
        }
        const std::string path = Join(parentPath, n.name);
        for (auto& [key, v] : j.items()) {
            if (key == "template" || key == "name" || key == "comment") continue;
            if (key == "tag") {
                if (v.is_string()) n.tag = v.get<std::string>();
                else Issue(path, key, "expected text");
            } else if (key == "layer") {
                if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 31) n.layer = v.get<int>();
                else Issue(path, key, "expected a layer number from 0 to 31");
            } else if (key == "active") {
                if (v.is_boolean()) n.active = v.get<bool>();
                else Issue(path, key, "expected true or false");
            } else if (key == "position") {
                if (!ReadVec(v, n.position, false)) Issue(path, key, "expected [x, y] or [x, y, z]");
            } else if (key == "rotation") {
                if (v.is_number()) n.rotation = v.get<float>();
                else Issue(path, key, "expected degrees (a number)");
            } else if (key == "scale") {
                if (!ReadVec(v, n.scale, true)) Issue(path, key, "expected a number, [x, y] or [x, y, z]");
            } else if (key == "components") {
                ApplyComponents(n, v, path);
            } else if (key == "children") {
                ApplyChildren(n, v, path);
            } else {
                Issue(path, key, "unknown key");
            }
        }
    }

    void ApplyComponents(TemplateNode& n, const Json& list, const std::string& path)
    {
        if (!list.is_array()) {
            Issue(path, "components", "expected a list");
            return;
        }
        for (auto& c : list) {
            if (!c.is_object() || !c.contains(COMPONENT_KIND_KEY) || !c[COMPONENT_KIND_KEY].is_string()) {
                Issue(path, "components",
                      std::string("each component needs a \"") + COMPONENT_KIND_KEY + "\" naming its kind" +
                          (c.is_object() && c.contains("type") && c["type"].is_string()
                               ? " (\"type\" is an old file's name for it: tools/migrate/component_kind_key.py)"
                               : ""));
                continue;
            }
            const std::string typeName = c[COMPONENT_KIND_KEY].get<std::string>();
            const ComponentType* type = ComponentType::Find(typeName);
            if (!type) {
                Issue(path, typeName, "unknown component type '" + typeName + "'");
                continue;
            }
            if (!type->create) {
                Issue(path, typeName, "component type '" + typeName + "' cannot be made on its own");
                continue;
            }
            TemplateComponent* target = nullptr;
            for (auto& existing : n.components) {
                if (existing.type == type) {
                    target = &existing;
                    break;
                }
            }
            if (!target) {
                n.components.push_back({type, Json::object(), file});
                target = &n.components.back();
            }
            for (auto& [k, v] : c.items()) {
                if (k != COMPONENT_KIND_KEY) target->fields[k] = v;
            }
            target->file = file;
        }
    }

    void ApplyChildren(TemplateNode& n, const Json& list, const std::string& path)
    {
        if (!list.is_array()) {
            Issue(path, "children", "expected a list");
            return;
        }
        for (auto& c : list) {
            TemplateNode* existing = nullptr;
            if (c.is_object() && c.contains("name") && c["name"].is_string() && !c.contains("template")) {
                for (auto& child : n.children) {
                    if (child.name == c["name"].get<std::string>()) {
                        existing = &child;
                        break;
                    }
                }
            }
            if (existing) Apply(*existing, c, path); // an override of a nested template's child
            else n.children.push_back(ParseNode(c, path));
        }
    }
};

// Template nodes seen the way reference paths walk them.
struct NodeOps {
    std::map<const TemplateNode*, const TemplateNode*>* parents;
    const TemplateNode* Parent(const TemplateNode* n) const
    {
        auto it = parents->find(n);
        return it == parents->end() ? nullptr : it->second;
    }
    template <class F> void ForChildren(const TemplateNode* n, F&& f) const
    {
        for (auto& c : n->children) f(&c);
    }
    const std::string& Name(const TemplateNode* n) const { return n->name; }
};

class CheckContext : public FieldLoadContext {
public:
    CheckContext(const TemplateNode* self, const TemplateNode* root, NodeOps ops) : self_(self), root_(root), ops_(ops) {}
    SceneObject* ResolveObject(const std::string& path) override
    {
        if (!detail::ResolveRefPath(self_, root_, path, ops_)) throw FieldError("dangling reference: nothing answers to '" + path + "'");
        return nullptr;
    }
    void RequireMethod(const std::string& path, const std::string& method, const std::string& component) override
    {
        const TemplateNode* target = detail::ResolveRefPath(self_, root_, path, ops_);
        if (!target) throw FieldError("dangling reference: nothing answers to '" + path + "'");
        bool hasComponent = component.empty();
        for (const TemplateComponent& tc : target->components) {
            if (!component.empty() && tc.type->name != component) continue;
            hasComponent = true;
            if (tc.type->FindMethod(method)) return;
        }
        const std::string where = path == "." ? "this object" : "'" + path + "'";
        if (!hasComponent) throw FieldError(where + " has no " + component + " component to call '" + method + "' on");
        throw FieldError("no component of " + where + " has a method '" + method + "'" +
                         (component.empty() ? "" : " (looked in " + component + ")"));
    }

private:
    const TemplateNode* self_;
    const TemplateNode* root_;
    NodeOps ops_;
};

void Check(const TemplateNode& n, const TemplateNode& root, const std::string& parentPath, NodeOps ops,
           std::vector<TemplateIssue>& issues, int& count)
{
    ++count;
    const std::string path = parentPath.empty() ? n.name : parentPath + "/" + n.name;
    for (auto& tc : n.components) {
        auto scratch = tc.type->create();
        for (auto& [key, value] : tc.fields.items()) {
            const FieldInfo* f = tc.type->FindField(key);
            if (!f) {
                issues.push_back({tc.file, path, tc.type->name + "." + key, "unknown field"});
                continue;
            }
            CheckContext ctx(&n, &root, ops);
            try {
                f->load(*scratch, value, ctx);
            } catch (const std::exception& e) {
                issues.push_back({tc.file, path, tc.type->name + "." + key, e.what()});
            }
        }
    }
    for (auto& c : n.children) {
        (*ops.parents)[&c] = &n;
        Check(c, root, path, ops, issues, count);
    }
}
} // namespace

std::string TemplateIssue::ToString() const
{
    std::string s = file;
    if (!objectPath.empty()) s += ": object '" + objectPath + "'";
    if (!field.empty()) s += ", field '" + field + "'";
    return s + ": " + message;
}

namespace {
std::string JoinIssues(const std::vector<TemplateIssue>& issues)
{
    std::string s;
    for (auto& i : issues) {
        if (!s.empty()) s += "\n";
        s += i.ToString();
    }
    return s;
}
} // namespace

TemplateError::TemplateError(std::vector<TemplateIssue> issues) : std::runtime_error(JoinIssues(issues)), issues_(std::move(issues)) {}

std::shared_ptr<const Template> Template::FromJson(const nlohmann::json& json, const std::string& file)
{
    std::vector<TemplateIssue> issues;
    Parser parser{file, issues};
    auto t = std::make_shared<Template>();
    t->file_ = file;
    t->root_ = parser.ParseNode(json, "");
    if (issues.empty()) {
        std::map<const TemplateNode*, const TemplateNode*> parents;
        Check(t->root_, t->root_, "", NodeOps{&parents}, issues, t->objectCount_);
    }
    if (!issues.empty()) throw TemplateError(std::move(issues));
    return t;
}

std::shared_ptr<const Template> Template::FromFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw TemplateError({{path, "", "", "cannot read the file"}});
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(ss.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw TemplateError({{path, "", "", std::string("not valid JSON: ") + e.what()}});
    }
    return FromJson(j, path);
}

} // namespace qm
