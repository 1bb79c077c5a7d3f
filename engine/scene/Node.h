#pragma once
// Node: the transform of a scene object (every object has exactly one).
// Local position, rotation about z in degrees, scale; ordered children.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace qm {

class Node final : public Component {
public:
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    /// Degrees, counter-clockwise.
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const;
    void SetPosition(Vec3 worldPosition);
    Vec2 Position2D() const { return Position(); }
    float Rotation() const;
    void SetRotation(float worldDegrees);
    /// The accumulated scale of this node and its parents (rotation ignored).
    Vec3 LossyScale() const;
    Vec3 Right() const; ///< the local x axis in world space
    Vec3 Up() const;    ///< the local y axis in world space

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;

    Node* Parent() const { return parent_; }
    /// Moves this node under `parent` (nullptr: a scene root) as its last child. With
    /// `worldPositionStays`, the world pose is kept by adjusting the local one.
    void SetParent(Node* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// The i-th child, or nullptr when out of range.
    Node* GetChild(int i) const;
    const std::vector<Node*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A child by name, or a path of names "a/b/c"; nullptr when missing. Destroyed objects are never found.
    Node* Find(std::string_view path) const;
    Node* Root() const;
    bool IsChildOf(const Node& ancestor) const;

    /// Bumped whenever this node's world pose or scale may have changed (also through a parent).
    /// Physics compares it to know when a body was moved by hand.
    std::uint64_t ChangeStamp() const { return changeStamp_; }
    /// Sets the world pose without bumping the change stamp (physics writing back a body's pose).
    void SetWorldPoseSilently(Vec2 position, float degrees);

private:
    friend class SceneObject;
    friend class TemplateBuilder;
    friend class Scene;
    void MarkChanged();

    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::uint64_t changeStamp_ = 0;
};

} // namespace qm
