#pragma once
// SceneObject: a named object in a scene with a tag, a layer, an active flag,
// its Node (transform) and its components. Owned by its Scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"

namespace qm {

class SceneObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    /// Physics layer 0-31.
    int layer = 0;

    Scene& scene() const { return *scene_; }
    Node& node() const { return *node_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent active, and not destroyed.
    bool activeInHierarchy() const;
    /// Activating calls Awake (first time) and OnEnable on the components below whose activity
    /// changes; deactivating calls OnDisable, stops their routines and cancels their delayed calls.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool IsDestroyed() const { return destroying_; }
    /// "root/child/this", for messages.
    std::string Path() const;
    /// Keeps this root object when another scene is loaded.
    void DontDestroyOnLoad() { persistent_ = true; }
    bool IsPersistent() const { return persistent_; }

    /// Adds a component; it wakes at once when the object is active in the hierarchy,
    /// or on the object's first activation otherwise.
    template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(ComponentType::Of<T>())); }
    Component* AddComponent(const ComponentType& type);
    /// By registered type name; nullptr (logged) when the name is unknown.
    Component* AddComponent(std::string_view typeName);

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T> T* GetComponent() const
    {
        for (auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const
    {
        for (auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    /// Depth first in child order, this object first. Objects switched off themselves are skipped
    /// (their children are still searched) unless `includeInactive`.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        Visit(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        Visit(includeInactive, [&](const SceneObject& o) {
            o.GetComponents(out);
            return true;
        });
        return out;
    }
    /// This object, then its parents.
    template <class T> T* GetComponentInParent() const
    {
        for (const Node* n = node_; n; n = n->Parent()) {
            if (auto* t = n->object().GetComponent<T>()) return t;
        }
        return nullptr;
    }

private:
    friend class Scene;
    friend class TemplateBuilder;
    friend class Component;
    friend class Node;
    SceneObject(Scene& scene, std::string objectName);

    template <class F> bool Visit(bool includeInactive, F&& f) const
    {
        if (includeInactive || activeSelf_) {
            if (!f(*this)) return false;
        }
        for (Node* child : node_->Children()) {
            if (!child->object().Visit(includeInactive, f)) return false;
        }
        return true;
    }

    Scene* scene_;
    Node* node_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    bool building_ = false; // under construction by a template; counts as inactive
    int sceneIndex_ = -1;
};

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return object_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return object_->GetComponentsInChildren<T>(includeInactive);
}

} // namespace qm
