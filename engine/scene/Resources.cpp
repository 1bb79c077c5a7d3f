/*
 * Finds asset files under an ordered list of root folders and loads templates through a cache. The
 * roots, the cache and the stack of loads in progress share one process-wide state that has no
 * lock. LoadTemplate tries the cache, checks for a cycle, then finds and parses the file.
 */
#include "engine/scene/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

struct ResourceState {
    std::vector<std::string> roots{QM_GENERATED_ASSETS, QM_SOURCE_ASSETS};
    // Keyed by the path as the caller spelled it, without ".json"; "a/b" and "a/./b" are separate
    // entries.
    std::map<std::string, std::shared_ptr<const Template>> cache;
    std::vector<std::string> loading; // nesting stack, for cycle detection
};
ResourceState& State()
{
    static ResourceState s;
    return s;
}
} // namespace

void Resources::SetRoots(std::vector<std::string> roots)
{
    State().roots = std::move(roots);
    // Cached templates may have come from the old roots.
    State().cache.clear();
}

const std::vector<std::string>& Resources::Roots() { return State().roots; }

std::optional<std::string> Resources::Find(const std::string& relative)
{
    // Paths stay inside the asset roots.
    const fs::path rel = fs::path(relative).lexically_normal();
    // Checked after normalising, so "a/../../b", which becomes "../b", is refused as well.
    if (rel.is_absolute() || (!rel.empty() && *rel.begin() == "..")) return std::nullopt;
    for (const std::string& root : State().roots) {
        fs::path p = fs::path(root) / rel;
        std::error_code ec;
        // The first root holding the file wins. With the error code, a failed lookup moves on to
        // the next root instead of throwing.
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadText(const std::string& relative)
{
    auto path = Find(relative);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::shared_ptr<const Template> Resources::LoadTemplate(const std::string& path)
{
    ResourceState& s = State();
    if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;
    // If "a" loads "b" and "b" asks for "a", the stack is [a, b] and the message reads "a -> b ->
    // a".
    for (const std::string& p : s.loading) {
        if (p == path) {
            std::string chain;
            for (const std::string& q : s.loading) chain += q + " -> ";
            throw TemplateError({{path + ".json", "", "template", "templates nest in a cycle: " + chain + path}});
        }
    }
    auto file = Find(path + ".json");
    if (!file) throw TemplateError({{path + ".json", "", "", "no such template under the asset folders"}});
    s.loading.push_back(path);
    std::shared_ptr<const Template> t;
    try {
        t = Template::FromFile(*file);
    } catch (...) {
        // Left on the stack, the path would be reported as a cycle on the next attempt.
        s.loading.pop_back();
        throw;
    }
    s.loading.pop_back();
    // Reached only on success, so a failed load is tried afresh next time.
    s.cache[path] = t;
    return t;
}

std::shared_ptr<const Template> Resources::TryLoadTemplate(const std::string& path)
{
    try {
        return LoadTemplate(path);
    } catch (const TemplateError& e) {
        // Only TemplateError becomes nullptr; other exceptions reach the caller.
        Log::Error("cannot load template '", path, "':\n", e.what());
        return nullptr;
    }
}

void Resources::Forget(const std::string& path)
{
    if (path.empty()) State().cache.clear();
    else State().cache.erase(path);
}

} // namespace qm
