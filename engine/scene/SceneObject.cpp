/*
 * Builds scene objects and keeps their activity flag and component list; whatever must wake or
 * sleep as a result is left to the Scene, after the object's own state has been updated.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace qm {

// The Node is installed by hand as the first component, so node_ is set from the start;
// components_ owns it.
SceneObject::SceneObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene)
{
    auto node = std::make_unique<Node>();
    node->object_ = this;
    node->type_ = &ComponentType::Of<Node>();
    node_ = node.get();
    components_.push_back(std::move(node));
}

bool SceneObject::activeInHierarchy() const
{
    // One ancestor that is switched off, being destroyed or under construction is enough to make
    // the object inactive.
    for (const Node* n = node_; n; n = n->Parent()) {
        const SceneObject& o = n->object();
        if (!o.activeSelf_ || o.destroying_ || o.building_) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active)
{
    if (activeSelf_ == active || destroying_) return;
    activeSelf_ = active;
    scene_->RefreshActivation(*this);
}

std::string SceneObject::Path() const
{
    std::string path = name;
    for (const Node* p = node_->Parent(); p; p = p->Parent()) path = p->object().name + "/" + path;
    return path;
}

Component* SceneObject::AddComponent(const ComponentType& type)
{
    if (!type.create) {
        Log::Error("cannot add component '", type.name, "' to '", Path(), "': the type cannot be made on its own");
        return nullptr;
    }
    if (destroying_) return nullptr;
    auto c = type.create();
    // Owner and type are set and the component is stored before RefreshComponent, which may run
    // its callbacks at once.
    c->object_ = this;
    c->type_ = &type;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    scene_->RefreshComponent(*raw);
    return raw;
}

Component* SceneObject::AddComponent(std::string_view typeName)
{
    const ComponentType* type = ComponentType::Find(typeName);
    if (!type) {
        Log::Error("cannot add component '", typeName, "' to '", Path(), "': unknown component type");
        return nullptr;
    }
    return AddComponent(*type);
}

} // namespace qm
