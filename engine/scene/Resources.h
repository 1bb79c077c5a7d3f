#pragma once
// Resources: data files by path below the asset roots. The first root that has
// a file wins, so generated assets (sounds, atlases) sit beside the source ones.
//   LoadTemplate("prefabs/Pin")       → <root>/prefabs/Pin.json
//   LoadLevel("Block/Level 12")       → <root>/levels/Block/Level 12.json
//   LoadPrefab("Pin")                 → <root>/prefabs/Pin.json
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Template.h"

namespace qm {

class Resources {
public:
    /// Asset roots, searched in order. By default: the build's generated assets, then the source assets.
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();
    /// The full path of `relative` under the first root that has it; nullopt when none has it.
    static std::optional<std::string> Find(const std::string& relative);
    /// A whole file as text; nullopt when missing or unreadable.
    static std::optional<std::string> ReadText(const std::string& relative);

    /// A checked template by path (without ".json"), cached. Throws TemplateError when the file is
    /// missing or bad.
    static std::shared_ptr<const Template> LoadTemplate(const std::string& path);
    /// Same, returning nullptr and logging the problem instead of throwing.
    static std::shared_ptr<const Template> TryLoadTemplate(const std::string& path);
    static std::shared_ptr<const Template> LoadLevel(const std::string& path) { return LoadTemplate("levels/" + path); }
    static std::shared_ptr<const Template> LoadPrefab(const std::string& name) { return LoadTemplate("prefabs/" + name); }
    /// Forgets cached templates (all, or one path), so that edited files are read again.
    static void Forget(const std::string& path = {});
};

} // namespace qm
