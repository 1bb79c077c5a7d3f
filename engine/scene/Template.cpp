/*
 * Turns template JSON into a tree of TemplateNode values and refuses it with a TemplateError when
 * something is wrong. FromFile reads and parses the text, then hands over to FromJson, where
 * Parser builds the tree and Check walks the result. Nested templates are copied in first and the
 * keys of the outer file are laid over the copy. Both passes write to one issue list and carry on
 * after a bad value, so a single load can report many mistakes. Check runs only on a tree that
 * parsed without issues, because references can be judged only once the whole tree stands.
 */
#include "engine/scene/Template.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <unordered_map>
#include <sstream>

#include "engine/core/StrictJson.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/PathResolve.h"
#include "engine/scene/Resources.h"

namespace qm {
namespace {
using Json = nlohmann::json;

// Bounds that no level needs to pass: beyond them a number is a slip of the keyboard, and the
// physics would not survive it.
constexpr double MAX_POSITION = 100000;
constexpr double MAX_ROTATION = 100000;
constexpr double MAX_SCALE = 10000;
// Counted over the whole tree with nested templates expanded. Exactly 100000 objects still pass.
constexpr int MAX_OBJECTS = 100000;

// Stream formatting keeps the limits readable in messages: 10000 becomes "10000", where
// std::to_string would give "10000.000000". It keeps six significant digits, so a limit of 1000000
// would show as "1e+06".
std::string Text(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

// Holds a reference to the issue list that FromJson owns, so that list must outlive the parser.
// `file` is the file being parsed now; a nested template is parsed by its own load, under its own
// file name.
struct Parser {
    std::string file;
    std::vector<TemplateIssue>& issues;

    void Issue(const std::string& objectPath, const std::string& field, const std::string& message)
    {
        issues.push_back({file, objectPath, field, message});
    }

    // The root has an empty parent path and so gets no leading slash: "" and "Root" give "Root",
    // then "Root" and "Box" give "Root/Box".
    static std::string Join(const std::string& parent, const std::string& name)
    {
        return parent.empty() ? name : parent + "/" + name;
    }

    // The limit applies to both signs and includes the limit itself. The type test comes first
    // because get<double>() throws on text or a list.
    static bool InRange(const Json& x, double limit) { return x.is_number() && std::isfinite(x.get<double>()) && std::abs(x.get<double>()) <= limit; }

    // Reads two or three numbers into `out`, which is written only after every number has passed,
    // so a false return leaves the old value in place. `allowNumber` marks a scale: a plain 2
    // becomes {2, 2, 1}, and [2, 3] gets z = 1. For a position, [2, 3] gets z = 0, which also
    // replaces a z that came from a nested template.
    bool ReadVec(const Json& v, Vec3& out, bool allowNumber, double limit)
    {
        if (allowNumber && v.is_number()) {
            if (!InRange(v, limit)) return false;
            const float s = v.get<float>();
            out = {s, s, 1};
            return true;
        }
        if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
        for (auto& x : v) {
            if (!InRange(x, limit)) return false;
        }
        out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : (allowNumber ? 1.0f : 0.0f)};
        return true;
    }

    // Makes one node: the defaults, or a copy of a nested template's root, with this object's own
    // keys applied on top. A node is returned even after a problem, so the parser can go on to the
    // siblings; FromJson throws in the end because the issue is on the list.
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
                    // Copies the nested tree by value, so the overrides applied below change this
                    // copy and leave the loaded template as it was.
                    n = Resources::LoadTemplate(it->get<std::string>())->Root();
                } catch (const TemplateError& e) {
                    // The nested file's own issues come first, under its own paths, followed by
                    // one that names the object which asked for it.
                    for (auto& i : e.Issues()) issues.push_back(i);
                    // The name is read with care: it may be the next thing wrong with this object.
                    const auto name = j.find("name");
                    Issue(Join(parentPath, name != j.end() && name->is_string() ? name->get<std::string>() : std::string("?")), "template",
                          "nested template '" + it->get<std::string>() + "' could not be loaded");
                }
            }
        }
        // Also runs after a failed nested load. `n` is then still the default node called
        // "Object", and mistakes in the object's other keys get reported in the same go.
        Apply(n, j, parentPath);
        return n;
    }

    // Lays the keys present in `j` over `n`; absent keys keep their values. It serves new nodes
    // and overrides of inherited children alike, so nothing here may assume that `n` starts out
    // empty.
    void Apply(TemplateNode& n, const Json& j, const std::string& parentPath)
    {
        // The name is settled before the loop since it is part of the path in the messages.
        // nlohmann's default object iterates in key order, so "active" or "children" would
        // otherwise be reported under the old name.
        if (auto it = j.find("name"); it != j.end()) {
            if (it->is_string()) n.name = it->get<std::string>();
            else Issue(Join(parentPath, n.name), "name", "expected text");
        }
        const std::string path = Join(parentPath, n.name);
        for (auto& [key, v] : j.items()) {
            // "template" was dealt with in ParseNode and "name" above. "comment" is accepted with
            // any value and dropped.
            if (key == "template" || key == "name" || key == "comment") continue;
            if (key == "tag") {
                if (v.is_string()) n.tag = v.get<std::string>();
                else Issue(path, key, "expected text");
            } else if (key == "layer") {
                // Compared as 64 bits before narrowing to int, so 4294967296 is refused instead of
                // being cut to 0. A number written as 3.0 is a float to the JSON library and is
                // refused too.
                if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 31) n.layer = v.get<int>();
                else Issue(path, key, "expected a layer number from 0 to 31");
            } else if (key == "active") {
                if (v.is_boolean()) n.active = v.get<bool>();
                else Issue(path, key, "expected true or false");
            } else if (key == "position") {
                if (!ReadVec(v, n.position, false, MAX_POSITION)) {
                    Issue(path, key, "expected [x, y] or [x, y, z] with numbers from -" + Text(MAX_POSITION) + " to " + Text(MAX_POSITION));
                }
            } else if (key == "rotation") {
                if (InRange(v, MAX_ROTATION)) n.rotation = v.get<float>();
                else Issue(path, key, "expected degrees (a number from -" + Text(MAX_ROTATION) + " to " + Text(MAX_ROTATION) + ")");
            } else if (key == "scale") {
                // Read into a local first: [0, 1] gets through ReadVec but fails the zero test,
                // and must not reach the node.
                Vec3 s;
                if (!ReadVec(v, s, true, MAX_SCALE) || s.x == 0 || s.y == 0) {
                    Issue(path, key, "expected a number, [x, y] or [x, y, z], not 0, from -" + Text(MAX_SCALE) + " to " + Text(MAX_SCALE));
                } else {
                    n.scale = s;
                }
            } else if (key == "components") {
                ApplyComponents(n, v, path);
            } else if (key == "children") {
                ApplyChildren(n, v, path);
            } else {
                Issue(path, key, "unknown key");
            }
        }
    }

    // Merges a component list into the node. Entries are matched by type, so a node holds at most
    // one component of each type, and a second entry of the same type, even in the same list, adds
    // to the first. Bad entries are reported and skipped.
    void ApplyComponents(TemplateNode& n, const Json& list, const std::string& path)
    {
        if (!list.is_array()) {
            Issue(path, "components", "expected a list");
            return;
        }
        for (auto& c : list) {
            // The order of the tests matters: `c` is const, and nlohmann's const operator[] must
            // not be given a missing key.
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
            // Check calls create() on every component in the tree without testing it, so a type
            // lacking it has to be stopped here.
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
            // Overrides work key by key and replace the whole value. With {"speed": 1, "size": [2,
            // 3]} inherited, an entry giving "size": [4, 5] keeps speed at 1. Field names and
            // values are left for Check to judge.
            for (auto& [k, v] : c.items()) {
                if (k != COMPONENT_KIND_KEY) target->fields[k] = v;
            }
            // From here on, issues in this component are put down to the overriding file, also for
            // fields it inherited.
            target->file = file;
        }
    }

    // Each entry either overrides an existing child of the same name or appends a new one. An
    // entry with its own "template" is appended even if the name is already taken by an inherited
    // child.
    void ApplyChildren(TemplateNode& n, const Json& list, const std::string& path)
    {
        if (!list.is_array()) {
            Issue(path, "children", "expected a list");
            return;
        }
        // The children a nested template brought, by name: this file may override them. Two
        // children of one name in this file are a mistake, not an override.
        std::unordered_map<std::string, std::size_t> inherited;
        // Stores indices, not pointers, because children are appended below. emplace keeps the
        // first entry, so when inherited children share a name the earliest is the one overridden.
        for (std::size_t i = 0; i < n.children.size(); ++i) inherited.emplace(n.children[i].name, i);
        std::unordered_map<std::string, bool> named; // names this list has given
        n.children.reserve(n.children.size() + list.size());
        for (auto& c : list) {
            const bool hasName = c.is_object() && c.contains("name") && c["name"].is_string();
            const std::string name = hasName ? c["name"].get<std::string>() : std::string();
            // Only names written in this list count here; a child named by its nested template
            // alone is not entered.
            if (hasName && !named.emplace(name, true).second) {
                Issue(Join(path, name), "name", "two children of '" + path + "' are named '" + name + "'");
                continue;
            }
            auto it = hasName && !c.contains("template") ? inherited.find(name) : inherited.end();
            if (it != inherited.end()) {
                Apply(n.children[it->second], c, path); // an override of a nested template's child
            } else {
                n.children.push_back(ParseNode(c, path));
                // Lets a later entry reach a child whose name came from its template. After
                // {"template": ...} whose root is called "Enemy", the entry {"name": "Enemy",
                // "layer": 3} changes the layer of that child instead of adding another.
                if (!n.children.back().name.empty()) inherited.emplace(n.children.back().name, n.children.size() - 1);
            }
        }
    }
};

// Template nodes seen the way reference paths walk them.
struct NodeOps {
    // Filled by Check on its way down and keyed by node address, so the tree must not be moved or
    // gain children while the map is in use. The root has no entry, which makes Parent return null
    // there.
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

// Stands in for the live scene while Check tries out field values. It answers whether a reference
// would resolve within the template, and reports a failure by throwing FieldError, which Check
// turns into an issue.
class CheckContext : public FieldLoadContext {
public:
    CheckContext(const TemplateNode* self, const TemplateNode* root, NodeOps ops) : self_(self), root_(root), ops_(ops) {}
    SceneObject* ResolveObject(const std::string& path) override
    {
        if (!detail::ResolveRefPath(self_, root_, path, ops_)) throw FieldError("dangling reference: nothing answers to '" + path + "'");
        // No live object exists yet, so a path that resolves still yields null; only the throw
        // above carries information.
        return nullptr;
    }
    void RequireMethod(const std::string& path, const std::string& method, const std::string& component) override
    {
        const TemplateNode* target = detail::ResolveRefPath(self_, root_, path, ops_);
        if (!target) throw FieldError("dangling reference: nothing answers to '" + path + "'");
        // With no component named, every component on the target is searched and this starts out
        // true, which leaves only the "no component has a method" error. With one named, the type
        // name must match exactly, and the flag tells a missing component from a missing method.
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

// Tries each field of each component by loading it into a throwaway component, and counts the
// nodes visited. Parents are recorded before descending, so a node's whole chain up to the root is
// known when its own references are checked.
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
                // Catching std::exception also covers the JSON library's type errors, so a wrong
                // value becomes an issue and the next field is still tried.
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

// Empty parts are left out. A full issue reads "a.json: object 'Root/Box', field 'layer': expected
// ..."; one about the file as a whole reads "a.json: cannot read the file".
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

// The base class is initialised before the member, so JoinIssues reads the list before it is moved
// from.
TemplateError::TemplateError(std::vector<TemplateIssue> issues) : std::runtime_error(JoinIssues(issues)), issues_(std::move(issues)) {}

std::shared_ptr<const Template> Template::FromJson(const nlohmann::json& json, const std::string& file)
{
    std::vector<TemplateIssue> issues;
    Parser parser{file, issues};
    auto t = std::make_shared<Template>();
    t->file_ = file;
    t->root_ = parser.ParseNode(json, "");
    // A tree with parse issues may lack nodes or components, and checking it would add dangling
    // references that are mere consequences of the first mistake.
    if (issues.empty()) {
        std::map<const TemplateNode*, const TemplateNode*> parents;
        Check(t->root_, t->root_, "", NodeOps{&parents}, issues, t->objectCount_);
        if (t->objectCount_ > MAX_OBJECTS) {
            issues.push_back({file, t->root_.name, "", std::to_string(t->objectCount_) + " objects; a level holds at most " + std::to_string(MAX_OBJECTS)});
        }
    }
    if (!issues.empty()) throw TemplateError(std::move(issues));
    return t;
}

std::shared_ptr<const Template> Template::FromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TemplateError({{path, "", "", "cannot read the file"}});
    in.seekg(0, std::ios::end);
    // tellg() gives -1 on failure, which would become a huge size when made unsigned; the clamp
    // turns it into 0.
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    // Tested before reading, so an oversized file is never pulled into memory.
    if (size > MAX_JSON_BYTES) throw TemplateError({{path, "", "", "the file is larger than " + std::to_string(MAX_JSON_BYTES >> 20) + " MiB"}});
    // Back to the start, as the read below begins at the current position.
    in.seekg(0);
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j;
    try {
        j = ParseStrictJson(ss.str());
    } catch (const JsonError& e) {
        throw TemplateError({{path, e.where, "", e.what()}});
    }
    return FromJson(j, path);
}

} // namespace qm
