#pragma once
// Builds live objects from a checked template, a few at a time if asked, then
// resolves references and activates the tree in one go. Used by Instantiate
// and by asynchronous scene loads.
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Template.h"

namespace qm {

class Scene;
class SceneObject;
class Node;

class TemplateBuilder {
public:
    TemplateBuilder(Scene& scene, const TemplateNode& root, std::string file);
    /// Builds up to `budget` more objects (inactive, outside the scene's roots). True when all are built.
    bool Step(int budget);
    int Built() const { return static_cast<int>(items_.size()); }
    int Total() const { return total_; }
    /// The root object, once the first Step has run.
    SceneObject* Root() const { return root_; }
    /// Resolves references, puts the tree under `parent` and activates it. Call once, after Step returned true.
    SceneObject* Finish(Node* parent);

    /// Resolves a reference path from `self` inside the tree under `root` (see docs/templates.md).
    static SceneObject* ResolvePath(SceneObject* self, SceneObject* root, const std::string& path);

private:
    struct Item {
        const TemplateNode* source;
        SceneObject* object;
    };
    Scene& scene_;
    std::string file_;
    std::vector<Item> items_;
    std::vector<std::pair<const TemplateNode*, SceneObject*>> todo_; // node, parent object
    SceneObject* root_ = nullptr;
    int total_ = 0;
};

int CountNodes(const TemplateNode& n);

} // namespace qm
