/*
 * Works out world poses from the local position, rotation and scale held by nodes, and edits the
 * parent and child tree. World values are not cached: a query walks up the parent chain, taking x
 * and y through a 2D affine map and z as a plain sum. The local setters stamp the node and its
 * whole subtree, so a reader that compares stamps also notices a move made through a parent.
 * Changes of parent or sibling order go through the scene's Detach and Attach.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace qm {
namespace {
// Shared by all nodes. Starting at 1 keeps issued stamps apart from the 0 a new node holds.
std::uint64_t nextStamp = 1;

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyLinear(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // Applies this map first, then `outer`. A shift by (1, 0) followed by scale 2 and shift (5, 0)
    // gives tx = 2*1 + 0*0 + 5 = 7.
    Affine Then(const Affine& outer) const // outer ∘ this
    {
        return {outer.a * a + outer.c * b, outer.b * a + outer.d * b, outer.a * c + outer.c * d,
                outer.b * c + outer.d * d, outer.a * tx + outer.c * ty + outer.tx, outer.b * tx + outer.d * ty + outer.ty};
    }
    Vec2 InverseApply(Vec2 p) const
    {
        const float det = a * d - b * c;
        // A zero scale on either axis flattens the map and leaves no inverse; the origin is
        // returned instead of dividing by zero.
        if (std::fabs(det) < 1e-12f) return {0, 0};
        const float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det};
    }
};

// Scales first, then rotates, then translates. At 90 degrees with scale (2, 1), a is about 0 and b
// is 2, so the local x axis points up at twice its length.
Affine LocalAffine(Vec3 pos, float degrees, Vec3 scale)
{
    const float r = degrees * DEG2RAD, cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y};
}

Affine WorldAffine(const Node* n)
{
    Affine m = LocalAffine(n->LocalPosition(), n->LocalRotation(), n->LocalScale());
    for (const Node* p = n->Parent(); p; p = p->Parent()) {
        // Goes from the innermost parent outwards; the order matters because rotation and scale do
        // not commute.
        m = m.Then(LocalAffine(p->LocalPosition(), p->LocalRotation(), p->LocalScale()));
    }
    return m;
}

float WorldZ(const Node* n)
{
    float z = 0;
    // Parent scale and rotation do not affect z, unlike x and y.
    for (; n; n = n->Parent()) z += n->LocalPosition().z;
    return z;
}
} // namespace

void Node::MarkChanged()
{
    changeStamp_ = nextStamp++;
    for (Node* c : children_) c->MarkChanged();
}

void Node::SetLocalPosition(Vec3 p)
{
    localPosition_ = p;
    MarkChanged();
}

void Node::SetLocalRotation(float degrees)
{
    localRotation_ = degrees;
    MarkChanged();
}

void Node::SetLocalScale(Vec3 s)
{
    localScale_ = s;
    MarkChanged();
}

Vec3 Node::Position() const
{
    if (!parent_) return localPosition_;
    // Uses the parent's map, since a node's own rotation and scale do not move its origin.
    const Vec2 p = WorldAffine(parent_).Apply(localPosition_);
    return {p.x, p.y, WorldZ(this)};
}

void Node::SetPosition(Vec3 worldPosition)
{
    if (!parent_) {
        SetLocalPosition(worldPosition);
        return;
    }
    const Vec2 p = WorldAffine(parent_).InverseApply(worldPosition);
    // Under a parent at world z 3, a world z of 5 is stored as 2.
    SetLocalPosition({p.x, p.y, worldPosition.z - WorldZ(parent_)});
}

float Node::Rotation() const
{
    float r = 0;
    for (const Node* n = this; n; n = n->parent_) r += n->localRotation_;
    return r;
}

// The angle is not wrapped: world 30 under a parent at 350 is stored as -320.
void Node::SetRotation(float worldDegrees) { SetLocalRotation(worldDegrees - (parent_ ? parent_->Rotation() : 0.0f)); }

Vec3 Node::LossyScale() const
{
    Vec3 s = localScale_;
    for (const Node* p = parent_; p; p = p->parent_) {
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    }
    return s;
}

// Normalising drops the size of the scale but not its sign, so a negative x scale turns this
// direction round. TransformDirection uses the rotation alone and ignores such mirroring.
Vec3 Node::Right() const { return Vec3(WorldAffine(this).ApplyLinear({1, 0}).Normalized()); }
Vec3 Node::Up() const { return Vec3(WorldAffine(this).ApplyLinear({0, 1}).Normalized()); }

Vec3 Node::TransformPoint(Vec3 local) const
{
    const Vec2 p = WorldAffine(this).Apply(local);
    return {p.x, p.y, local.z + WorldZ(this)};
}

Vec3 Node::InverseTransformPoint(Vec3 world) const
{
    const Vec2 p = WorldAffine(this).InverseApply(world);
    return {p.x, p.y, world.z - WorldZ(this)};
}

Vec3 Node::TransformDirection(Vec3 local) const
{
    return Vec3(Rotate(Vec2(local), Rotation()));
}

void Node::SetWorldPoseSilently(Vec2 position, float degrees)
{
    Vec2 p = position;
    if (parent_) p = WorldAffine(parent_).InverseApply(position);
    localPosition_.x = p.x;
    localPosition_.y = p.y;
    localRotation_ = degrees - (parent_ ? parent_->Rotation() : 0.0f);
    // The children moved along with this node, so they are stamped although this node is not.
    for (Node* c : children_) c->MarkChanged();
}

void Node::SetParent(Node* parent, bool worldPositionStays)
{
    if (parent == parent_ || object().IsDestroyed() || (parent && parent->object().IsDestroyed())) return;
    for (Node* p = parent; p; p = p->parent_) {
        // The walk starts at `parent` itself, so parenting a node to itself is refused too.
        if (p == this) return; // would make a cycle
    }
    // Read before Detach, because these values are computed through the old parent chain.
    const Vec3 worldPos = Position();
    const float worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    SceneObject& o = object();
    o.scene().Detach(o);
    o.scene().Attach(o, parent);
    if (worldPositionStays) {
        const Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent scale of 2 becomes local 3. Where the parent's scale is
        // nearly zero, the world value is kept undivided.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        localRotation_ = worldRot - (parent ? parent->Rotation() : 0.0f);
        // Converts through parent_, so it has to follow Attach.
        SetPosition(worldPos);
    }
    // Needed even when the local values are left alone, since a new parent can change the world
    // pose.
    MarkChanged();
    o.scene().RefreshActivation(o);
}

Node* Node::GetChild(int i) const
{
    return i >= 0 && i < static_cast<int>(children_.size()) ? children_[static_cast<std::size_t>(i)] : nullptr;
}

int Node::SiblingIndex() const
{
    // A node without a parent is ordered in the scene's root list instead.
    const auto& list = parent_ ? parent_->children_ : object().scene().Roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Node::SetSiblingIndex(int index)
{
    SceneObject& o = object();
    if (o.IsDestroyed()) return;
    o.scene().Detach(o);
    o.scene().Attach(o, parent_, index);
}

void Node::SetAsLastSibling() { SetSiblingIndex(-1); }

Node* Node::Find(std::string_view path) const
{
    // An empty path yields this node, and a leading or doubled slash is skipped as an empty part.
    // Stepping above a root gives nullptr and ends the loop.
    const Node* n = this;
    while (!path.empty() && n) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        if (part == "..") {
            next = n->parent_;
        } else if (part == "." || part.empty()) {
            next = n;
        } else {
            for (Node* c : n->children_) {
                if (c->object().name == part) {
                    next = c;
                    break;
                }
            }
        }
        n = next;
        // For "a/b" the first pass takes "a" and leaves "b"; the last part has no slash, so the
        // path is emptied to stop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(n);
}

Node* Node::Root() const
{
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return const_cast<Node*>(n);
}

bool Node::IsChildOf(const Node& ancestor) const
{
    // Starts at this node, so a node counts as a child of itself.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}


} // namespace qm
