/*
 * Turns a tree of template nodes into live scene objects in two passes. Step takes nodes from a
 * stack, creates each object with its components and plain fields, and records the pair in items_.
 * Finish walks those pairs again to load the reference fields, because a reference may point at an
 * object built later in the tree, and then attaches and activates the whole. Template nodes are
 * held by pointer, so they must outlive the call to Finish.
 */
#include "engine/scene/TemplateBuilder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/PathResolve.h"
#include "engine/scene/Scene.h"

namespace qm {
namespace {
struct LiveOps {
    const SceneObject* Parent(const SceneObject* o) const
    {
        Node* p = o->node().Parent();
        return p ? &p->object() : nullptr;
    }
    template <class F> void ForChildren(const SceneObject* o, F&& f) const
    {
        for (Node* c : o->node().Children()) f(&c->object());
    }
    const std::string& Name(const SceneObject* o) const { return o->name; }
};

class LiveContext : public FieldLoadContext {
public:
    LiveContext(SceneObject* self, SceneObject* root) : self_(self), root_(root) {}
    SceneObject* ResolveObject(const std::string& path) override
    {
        SceneObject* o = TemplateBuilder::ResolvePath(self_, root_, path);
        // Thrown rather than returned as null, so a field's load function never receives a null
        // object from here.
        if (!o) throw FieldError("dangling reference: nothing answers to '" + path + "'");
        return o;
    }

private:
    SceneObject* self_;
    SceneObject* root_;
};
} // namespace

int CountNodes(const TemplateNode& n)
{
    // The node itself counts, so a root with two leaf children gives 3.
    int count = 1;
    for (auto& c : n.children) count += CountNodes(c);
    return count;
}

TemplateBuilder::TemplateBuilder(Scene& scene, const TemplateNode& root, std::string file)
    : scene_(scene), file_(std::move(file)), total_(CountNodes(root))
{
    todo_.emplace_back(&root, nullptr);
}

SceneObject* TemplateBuilder::ResolvePath(SceneObject* self, SceneObject* root, const std::string& path)
{
    return const_cast<SceneObject*>(detail::ResolveRefPath<SceneObject>(self, root, path, LiveOps{}));
}

bool TemplateBuilder::Step(int budget)
{
    // The budget counts objects, however many components each carries. A budget of 0 builds
    // nothing and just reports whether work is left.
    while (budget-- > 0 && !todo_.empty()) {
        auto [src, parent] = todo_.back();
        todo_.pop_back();
        SceneObject* o = scene_.NewObject(src->name);
        o->tag = src->tag;
        o->layer = src->layer;
        o->activeSelf_ = src->active;
        Node& n = o->node();
        n.localPosition_ = src->position;
        n.localRotation_ = src->rotation;
        n.localScale_ = src->scale;
        if (parent) {
            scene_.Attach(*o, &parent->node());
        } else {
            root_ = o;
            o->building_ = true; // the whole tree counts as inactive until Finish
        }
        LiveContext ctx(o, nullptr);
        for (const TemplateComponent& tc : src->components) {
            auto c = tc.type->create();
            c->object_ = o;
            c->type_ = tc.type;
            for (auto& [key, value] : tc.fields.items()) {
                const FieldInfo* f = tc.type->FindField(key);
                // Unknown keys are skipped without a message, and reference fields stay as
                // create() left them until Finish.
                if (!f || f->isReference) continue;
                try {
                    f->load(*c, value, ctx);
                } catch (const std::exception& e) {
                    Log::Error(tc.file, ": object '", o->Path(), "', field '", tc.type->name, ".", key, "': ", e.what());
                }
            }
            o->components_.push_back(std::move(c));
        }
        items_.push_back({src, o});
        // Pushed in reverse so that the stack gives them back in template order: children A and B
        // go in as B, A, and A's whole subtree is built before B.
        for (auto it = src->children.rbegin(); it != src->children.rend(); ++it) todo_.emplace_back(&*it, o);
    }
    return todo_.empty();
}

SceneObject* TemplateBuilder::Finish(Node* parent)
{
    for (const Item& item : items_) {
        LiveContext ctx(item.object, root_);
        for (std::size_t k = 0; k < item.source->components.size(); ++k) {
            const TemplateComponent& tc = item.source->components[k];
            // Relies on Step having added one component per template component, in the same order.
            Component& c = *item.object->components_[k + 1]; // [0] is the Node
            for (auto& [key, value] : tc.fields.items()) {
                const FieldInfo* f = tc.type->FindField(key);
                if (!f || !f->isReference) continue;
                try {
                    f->load(c, value, ctx);
                } catch (const std::exception& e) {
                    Log::Error(tc.file, ": object '", item.object->Path(), "', field '", tc.type->name, ".", key, "': ", e.what());
                }
            }
        }
    }
    // Must come before RefreshActivation, because the flag keeps the whole tree counted as
    // inactive.
    root_->building_ = false;
    scene_.Attach(*root_, parent);
    root_->node().MarkChanged();
    scene_.RefreshActivation(*root_);
    return root_;
}

} // namespace qm
