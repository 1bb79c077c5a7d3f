/*
 * Owns the scene's objects, steps them frame by frame and frees them. Frame sets the order:
 * starts, fixed steps, loads, updates, routines, delayed calls, late updates, drawing, and last
 * the freeing of what was destroyed. Destroy only detaches, disables and invalidates;
 * FlushDestroyed calls OnDestroy and releases the memory. RefreshComponent wakes components and
 * switches them on and off, filling the lists that RunStarts and RunStepList walk. Callbacks may
 * change those lists at any moment, so the stepping loops go by index and entries are blanked, not
 * erased, until a loop is over.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/TemplateBuilder.h"

namespace qm {
namespace {
Scene* current = nullptr;
// Slack for comparing sums of many small time steps: without it, a deadline missed only by
// rounding would wait one more frame.
constexpr double EPS = 1e-6;
// Indexes both steps_ and a component's listIndex_. RefreshComponent loops over the bare range 0
// to 2, so a new slot needs that bound changed too.
enum Slot { FIXED = 0, FRAME = 1, LATE = 2 };
} // namespace

Scene::Scene() : previousCurrent_(current) { current = this; }

Scene::~Scene()
{
    // Unload like any scene change: every object is disabled and gets OnDestroy (singletons let go
    // of themselves there). Then the rest goes without callbacks: routines first, then objects.
    Scene* previous = current;
    // Callbacks may use the free functions, which go through Current(), so this scene has to be
    // current while it unloads.
    current = this;
    // Destroy takes objects out of roots_, so the loop needs its own copy.
    std::vector<SceneObject*> roots;
    for (Node* r : roots_) roots.push_back(&r->object());
    for (SceneObject* o : roots) Destroy(o);
    FlushDestroyed();
    current = previous == this ? previousCurrent_ : previous;
    for (auto& s : routines_) {
        // RoutineState holds bare handles, so clearing the list alone would leak the coroutine
        // frames. A child awaited as in `co_await Slide()` is a temporary inside the awaiting
        // frame and goes with it.
        if (s->top) s->top.destroy();
    }
    routines_.clear();
    loads_.clear();
    systemOrder_.clear();
    objects_.clear();
    destroyedComponents_.clear();
    systems_.clear();
    if (current == this) current = previousCurrent_;
}

Scene& Scene::Current()
{
    assert(current && "no scene");
    return *current;
}
bool Scene::HasCurrent() { return current != nullptr; }
void Scene::SetCurrent(Scene* scene) { current = scene; }

void Scene::AddSystem(std::type_index key, std::unique_ptr<SceneSystem> sys)
{
    sys->scene_ = this;
    SceneSystem* raw = sys.get();
    systems_.emplace(key, std::move(sys));
    systemOrder_.push_back(raw);
    // Systems with equal Order() keep the order in which they were added.
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](SceneSystem* a, SceneSystem* b) { return a->Order() < b->Order(); });
}

void Scene::LogFailure(Component& c, const char* what, const char* message)
{
    Log::Error(what, " of ", c.Type().name, " on '", c.object().Path(), "' failed: ", message);
}

// ---------------------------------------------------------------- objects

SceneObject* Scene::NewObject(std::string name)
{
    auto o = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    // Lets FlushDestroyed remove the object without a search. The object is in no child or root
    // list until Attach.
    o->sceneIndex_ = static_cast<int>(objects_.size());
    SceneObject* raw = o.get();
    objects_.push_back(std::move(o));
    return raw;
}

SceneObject* Scene::CreateObject(std::string name, Node* parent)
{
    SceneObject* o = NewObject(std::move(name));
    Attach(*o, parent);
    RefreshActivation(*o);
    return o;
}

// Only links the node: the caller must have detached it before, and waking is left to
// RefreshActivation. An index outside the list, such as -1 or 5 among 3 children, appends.
void Scene::Attach(SceneObject& o, Node* parent, int index)
{
    Node& n = o.node();
    auto& list = parent ? parent->children_ : roots_;
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, &n);
    n.parent_ = parent;
}

// The children stay on the node, so the subtree moves as one. Afterwards parent_ is null as for a
// root, yet the node is in no list until Attach; a second call erases nothing.
void Scene::Detach(SceneObject& o)
{
    Node& n = o.node();
    auto& list = n.parent_ ? n.parent_->children_ : roots_;
    auto it = std::find(list.begin(), list.end(), &n);
    if (it != list.end()) list.erase(it);
    n.parent_ = nullptr;
}

SceneObject* Scene::Find(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Roots may share a name, so a miss under one goes on to the next. "A/B/C" seeks a root named
    // A and hands "B/C" to its Node::Find.
    for (Node* r : roots_) {
        if (r->object().name != first) continue;
        if (slash == std::string_view::npos) return &r->object();
        if (Node* n = r->Find(path.substr(slash + 1))) return &n->object();
    }
    return nullptr;
}

SceneObject* Scene::Instantiate(const Template& t, Node* parent)
{
    TemplateBuilder b(*this, t.Root(), t.File());
    // The argument is a budget of objects, as in StepLoads; one this large builds the whole
    // template in a single call.
    b.Step(1 << 30);
    return b.Finish(parent);
}

SceneObject* Scene::Instantiate(const Template& t, Node* parent, Vec3 position, float rotation)
{
    TemplateBuilder b(*this, t.Root(), t.File());
    b.Step(1 << 30);
    // Place the root before it wakes, so its components see their real pose.
    b.Root()->node().localPosition_ = position;
    b.Root()->node().localRotation_ = rotation;
    // Finished without a parent, where the local pose set above is also the world pose that the
    // callbacks see.
    SceneObject* root = b.Finish(nullptr);
    if (parent) root->node().SetParent(parent, true);
    return root;
}

// Works in two passes: first the tree with unfilled components, entering each original and its
// copy in the map, then the fields. With the map complete, copying a field can look up any copied
// object or component, even one that comes later in the tree. Nothing wakes until the fields are
// done.
SceneObject* Scene::Instantiate(const SceneObject& original, Node* parent)
{
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto copyTree = [&](auto& self, const SceneObject& src, Node* under) -> SceneObject* {
        SceneObject* dst = NewObject(src.name);
        dst->tag = src.tag;
        dst->layer = src.layer;
        dst->activeSelf_ = src.activeSelf_;
        Node& dn = dst->node();
        dn.localPosition_ = src.node().localPosition_;
        dn.localRotation_ = src.node().localRotation_;
        dn.localScale_ = src.node().localScale_;
        map.Add(&src, dst);
        map.Add(&src.node(), &dn);
        if (under) Attach(*dst, under);
        for (auto& c : src.components_) {
            // The copy already has a Node from NewObject, destroyed components must not come back,
            // and a type without `create` cannot be made.
            if (c.get() == src.node_ || c->destroyed_ || !c->type_->create) continue;
            auto copy = c->type_->create();
            copy->object_ = dst;
            copy->type_ = c->type_;
            copy->enabled_ = c->enabled_;
            map.Add(c.get(), copy.get());
            pairs.emplace_back(c.get(), copy.get());
            dst->components_.push_back(std::move(copy));
        }
        for (Node* child : src.node().children_) self(self, child->object(), &dn);
        return dst;
    };
    SceneObject* root = copyTree(copyTree, original, nullptr);
    root->building_ = true;
    for (auto& [src, dst] : pairs) {
        for (const FieldInfo& f : src->type_->fields) {
            try {
                f.copy(*src, *dst, map);
            } catch (const std::exception& e) {
                Log::Error("cloning ", src->type_->name, ".", f.name, " of '", src->object().Path(), "' failed: ", e.what());
            }
        }
    }
    root->building_ = false;
    // Linked only now, so Find never meets a half-filled copy, and cloning an object under itself
    // does not add to the child list being copied.
    Attach(*root, parent);
    root->node().MarkChanged();
    RefreshActivation(*root);
    return root;
}

// Lists parents before children, which gives OnDisable and OnDestroy their order. A child
// destroyed earlier was detached by its own Destroy call, so it is not listed twice.
void Scene::MarkDestroyed(SceneObject& o)
{
    o.destroying_ = true;
    destroyedObjects_.push_back(&o);
    for (Node* c : o.node().children_) MarkDestroyed(c->object());
}

void Scene::Destroy(SceneObject* object)
{
    if (!object || object->destroying_) return;
    // Read before marking: the disabling below relies on activeInHierarchy() being false once
    // destroying_ is set.
    const bool wasActive = object->activeInHierarchy();
    const std::size_t first = destroyedObjects_.size();
    // Take the whole subtree out of searches first, then let it disable itself.
    Detach(*object);
    MarkDestroyed(*object);
    if (wasActive) {
        // An OnDisable that destroys another object appends to this list, hence the index and the
        // fresh size(). The loop then meets that object too, but its components are no longer live
        // and RefreshComponent does nothing.
        for (std::size_t i = first; i < destroyedObjects_.size(); ++i) {
            SceneObject* o = destroyedObjects_[i];
            for (std::size_t k = 0; k < o->components_.size(); ++k) RefreshComponent(*o->components_[k]);
        }
    }
    for (std::size_t i = first; i < destroyedObjects_.size(); ++i) {
        SceneObject* o = destroyedObjects_[i];
        for (auto& c : o->components_) {
            // A disabled component on an active object may still own routines and delayed calls.
            // RefreshComponent ends them only when a live component is switched off, so the rest
            // end here.
            if (c->routineCount_ > 0) StopRoutines(*c);
            if (c->invokeCount_ > 0) CancelInvoke(*c, {});
            c->Invalidate();
        }
        o->Invalidate();
    }
}

void Scene::Destroy(SceneObject* object, float delay)
{
    if (!object) return;
    if (delay <= 0) {
        Destroy(object);
        return;
    }
    // The deadline is in game time, so a time scale of 0 holds it back. At time 10 a delay of 0.5
    // falls due at 10.5.
    delayedDestroys_.push_back({object, clock_.time + delay});
}

void Scene::Destroy(Component* component)
{
    if (!component || component->destroyed_) return;
    if (component == component->object_->node_) {
        Log::Error("cannot destroy the Node of '", component->object().Path(), "'; destroy the object instead");
        return;
    }
    // Set before RefreshComponent, which reads it both to switch the component off and to keep a
    // sleeping one from waking.
    component->destroyed_ = true;
    RefreshComponent(*component);
    if (component->routineCount_ > 0) StopRoutines(*component);
    if (component->invokeCount_ > 0) CancelInvoke(*component, {});
    component->Invalidate();
    SceneObject* o = component->object_;
    // Searched only after the callbacks, since OnDisable may have changed the list. The component
    // is kept in destroyedComponents_ rather than freed, as it may be the very one whose method is
    // running.
    auto it = std::find_if(o->components_.begin(), o->components_.end(), [&](auto& p) { return p.get() == component; });
    if (it != o->components_.end()) {
        destroyedComponents_.push_back(std::move(*it));
        o->components_.erase(it);
    }
}

void Scene::FlushDestroyed()
{
    // OnDestroy may destroy more; loop until nothing is left.
    while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
        // The batch is moved out so that OnDestroy can add to the member list while this one is
        // walked.
        auto comps = std::move(destroyedComponents_);
        destroyedComponents_.clear();
        for (auto& c : comps) {
            if (c->awoken_) {
                c->awoken_ = false;
                Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
        }
        comps.clear();
        auto objs = std::move(destroyedObjects_);
        destroyedObjects_.clear();
        for (SceneObject* o : objs) {
            for (std::size_t k = 0; k < o->components_.size(); ++k) {
                Component& c = *o->components_[k];
                // OnDestroy pairs with Awake: a component that never woke gets none, and clearing
                // the flag first rules out a second call.
                if (c.awoken_) {
                    c.awoken_ = false;
                    Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
                }
            }
        }
        // Freed only after the whole batch had its OnDestroy, so those callbacks can still reach
        // each other's objects. Removal swaps with the last entry: taking out index 2 of 6 moves
        // the object at 5 to 2 and updates its sceneIndex_.
        for (SceneObject* o : objs) {
            const int i = o->sceneIndex_;
            assert(i >= 0 && objects_[static_cast<std::size_t>(i)].get() == o);
            if (static_cast<std::size_t>(i) != objects_.size() - 1) {
                std::swap(objects_[static_cast<std::size_t>(i)], objects_.back());
                objects_[static_cast<std::size_t>(i)]->sceneIndex_ = i;
            }
            objects_.pop_back();
        }
    }
}

// ---------------------------------------------------------------- activation

void Scene::StepList::Add(Component* c, int& index)
{
    index = static_cast<int>(items.size());
    items.push_back(c);
}

// Leaves a hole instead of erasing, because RunStepList may be walking the list and the other
// components' indices must stay right. A negative index means not listed, so RefreshComponent can
// call this for every slot.
void Scene::StepList::Remove(int& index)
{
    if (index < 0) return;
    items[static_cast<std::size_t>(index)] = nullptr;
    index = -1;
    ++holes;
}

// Keeps the run order: [A, null, B, null, C] becomes [A, B, C], with B's index going from 2 to 1
// and C's from 4 to 2. Must not run while the list is being walked.
void Scene::StepList::Compact(int slot)
{
    std::size_t w = 0;
    for (std::size_t r = 0; r < items.size(); ++r) {
        if (!items[r]) continue;
        items[w] = items[r];
        items[w]->listIndex_[slot] = static_cast<int>(w);
        ++w;
    }
    items.resize(w);
    holes = 0;
}

// Compares the wanted state with live_ and acts only on a difference, so repeated calls are
// harmless. The flags change before each callback, so that a nested call from inside one sees the
// new state. Awake needs only an active object; the steps, Start and OnEnable also need enabled_.
void Scene::RefreshComponent(Component& c)
{
    SceneObject& o = *c.object_;
    if (!c.destroyed_ && !c.awoken_ && o.activeInHierarchy()) {
        c.awoken_ = true;
        Guard(c, "Awake", [&] { c.Awake(); });
    }
    // Worked out after Awake, which may have disabled the component or destroyed it.
    const bool want = !c.destroyed_ && c.enabled_ && o.activeInHierarchy();
    if (want && !c.live_) {
        c.live_ = true;
        const ComponentType& t = *c.type_;
        if (t.hasFixedUpdate) steps_[FIXED].Add(&c, c.listIndex_[FIXED]);
        if (t.hasUpdate) steps_[FRAME].Add(&c, c.listIndex_[FRAME]);
        if (t.hasLateUpdate) steps_[LATE].Add(&c, c.listIndex_[LATE]);
        if (!c.started_ && c.startIndex_ < 0) {
            c.startIndex_ = static_cast<int>(pendingStarts_.size());
            pendingStarts_.push_back(&c);
        }
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!want && c.live_) {
        c.live_ = false;
        for (int s = 0; s < 3; ++s) steps_[s].Remove(c.listIndex_[s]);
        // Switched off before its Start ran: the entry is withdrawn and started_ stays false, so
        // the next enabling queues it again.
        if (c.startIndex_ >= 0) {
            pendingStarts_[static_cast<std::size_t>(c.startIndex_)] = nullptr;
            c.startIndex_ = -1;
        }
        if (c.routineCount_ > 0) StopRoutines(c);
        if (c.invokeCount_ > 0) CancelInvoke(c, {});
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Scene::RefreshActivation(SceneObject& root)
{
    // Collect first: callbacks may reparent, destroy or create objects while we go.
    std::vector<SceneObject*> order;
    auto collect = [&](auto& self, SceneObject& o) -> void {
        order.push_back(&o);
        for (Node* c : o.node().children_) self(self, c->object());
    };
    collect(collect, root);
    // Refs let the loop skip objects that an earlier callback destroyed. Objects created meanwhile
    // are not in here; CreateObject and Instantiate refresh their own.
    std::vector<Ref<SceneObject>> refs(order.begin(), order.end());
    for (auto& r : refs) {
        SceneObject* o = r.Get();
        if (!o) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) RefreshComponent(*o->components_[k]);
    }
}

// ---------------------------------------------------------------- frame

void Scene::RunStarts()
{
    // size() is read anew each time, so a component that goes live inside a Start callback is
    // started in this same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (!c) continue;
        pendingStarts_[i] = nullptr;
        c->startIndex_ = -1;
        if (c->live_ && !c->started_) {
            c->started_ = true;
            Guard(*c, "Start", [&] { c->Start(); });
        }
    }
    pendingStarts_.clear();
}

void Scene::RunStepList(int slot, const char* what, void (Component::*step)())
{
    StepList& list = steps_[slot];
    // Fixed beforehand, so components added by a callback wait for the next pass.
    const std::size_t n = list.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        // A component that went live after the last RunStarts has not had its Start yet and sits
        // this pass out.
        if (!c || !c->started_ || !c->live_) continue;
        Guard(*c, what, [&] { (c->*step)(); });
    }
    // Compacts when holes exceed both 16 and a quarter of the list: 20 holes in 70 entries do (80
    // > 70), 20 in 100 do not.
    if (list.holes > 16 && list.holes * 4 > static_cast<int>(list.items.size())) list.Compact(slot);
}

void Scene::Frame(float dt)
{
    Clock& c = clock_;
    ++c.frameCount;
    c.unscaledDeltaTime = dt;
    c.unscaledTime += dt;
    // The cap bounds the fixed steps that one slow frame can cause. With a maximum of 0.1, a frame
    // of 1 s at scale 1 moves game time by 0.1 but unscaled time by 1.
    c.deltaTime = std::min(dt * c.timeScale, c.maximumDeltaTime);
    c.time += c.deltaTime;

    RunStarts();
    physicsAccumulator_ += c.deltaTime;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. EPS may
    // leave the remainder slightly below zero. fixedDeltaTime must be positive, or the loop would
    // not end.
    while (physicsAccumulator_ + EPS >= c.fixedDeltaTime) {
        physicsAccumulator_ -= c.fixedDeltaTime;
        c.inFixedStep = true;
        c.fixedTime += c.fixedDeltaTime;
        RunStepList(FIXED, "FixedUpdate", &Component::FixedUpdate);
        for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->PhysicsStep(c.fixedDeltaTime);
        // Counted before the resume, because a PhysicsStep wait is due only once the count exceeds
        // its issuedStep.
        ++c.physicsStepCount;
        ResumeRoutines(WaitKind::PhysicsStep);
        c.inFixedStep = false;
        // Gives components created in this step their Start before the next FixedUpdate.
        RunStarts();
    }
    StepLoads();
    for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->BeforeUpdate();
    // Objects from a load that has just finished, or enabled in BeforeUpdate, get Start before
    // their first Update.
    RunStarts();
    RunStepList(FRAME, "Update", &Component::Update);
    ResumeRoutines(WaitKind::NextFrame);
    RunInvokes();
    if (!delayedDestroys_.empty()) {
        // Destroy runs callbacks that may add delayed destroys or destroy another due object, so
        // the list is moved out and the due ones are held as Refs.
        auto due = std::move(delayedDestroys_);
        delayedDestroys_.clear();
        std::vector<Ref<SceneObject>> now;
        for (auto& d : due) {
            if (d.due <= c.time + EPS) now.emplace_back(d.object);
            else delayedDestroys_.push_back(d);
        }
        for (auto& r : now) Destroy(r.Get());
    }
    RunStepList(LATE, "LateUpdate", &Component::LateUpdate);
    for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Draw();
    ResumeRoutines(WaitKind::EndOfFrame);
    for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->EndOfFrame();
    FlushDestroyed();
}

// Measures unscaled time, so it also ends at a time scale of 0. EPS keeps rounding from adding a
// frame: 1 s at 0.25 gives 4 frames. dt must be positive.
void Scene::RunFor(float seconds, float dt)
{
    const double end = clock_.unscaledTime + seconds - EPS;
    while (clock_.unscaledTime < end) Frame(dt);
}

// ---------------------------------------------------------------- routines

RoutineHandle Scene::StartRoutine(Component& owner, Routine r)
{
    if (!r.Valid()) return {};
    if (owner.destroyed_ || !owner.object_->activeInHierarchy()) {
        Log::Error("cannot start a routine on '", owner.object().Path(), "': the object is not active");
        return {};
    }
    // Held on the heap, so the pointers in the promises stay right when routines_ grows.
    auto state = std::make_unique<RoutineState>();
    RoutineState& s = *state;
    s.id = nextRoutineId_++;
    s.owner = &owner;
    s.top = s.leaf = r.Release();
    s.top.promise().state = &s;
    ++owner.routineCount_;
    routines_.push_back(std::move(state));
    const RoutineHandle h{s.id};
    Resume(s);
    return h;
}

void Scene::Resume(RoutineState& s)
{
    if (s.stopped || s.finished || !s.top) return;
    // Cleared before resume(), because the next wait writes these fields from inside it.
    s.wait = WaitKind::None;
    s.condition = nullptr;
    s.running = true;
    s.leaf.resume();
    s.running = false;
    // A stop requested while the coroutine was on the stack is carried out here, as only a
    // suspended frame may be destroyed.
    if (s.finished || s.stopped) {
        if (s.top) s.top.destroy();
        s.top = {};
        if (s.owner) --s.owner->routineCount_;
        s.owner = nullptr;
    }
}

void Scene::StopRoutine(Component& owner, RoutineHandle h)
{
    for (auto& s : routines_) {
        if (s->id == h.id && s->owner == &owner && s->top && !s->stopped) {
            s->stopped = true;
            if (!s->running) {
                s->top.destroy();
                s->top = {};
                --owner.routineCount_;
                s->owner = nullptr;
            }
            return;
        }
    }
}

void Scene::StopRoutines(Component& owner)
{
    for (std::size_t i = 0; i < routines_.size() && owner.routineCount_ > 0; ++i) {
        RoutineState& s = *routines_[i];
        if (s.owner != &owner || !s.top || s.stopped) continue;
        s.stopped = true;
        if (!s.running) {
            s.top.destroy(); // may run destructors that start or stop other routines
            s.top = {};
            --owner.routineCount_;
            s.owner = nullptr;
        }
    }
}

void Scene::ResumeRoutines(WaitKind phase)
{
    const Clock& c = clock_;
    // Routines started during this pass have already run to their first wait and are left for the
    // next one.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& s = *routines_[i];
        if (!s.top || s.stopped || s.running) continue;
        bool due = false;
        switch (s.wait) {
        case WaitKind::NextFrame: due = phase == WaitKind::NextFrame && s.issuedFrame < c.frameCount; break;
        case WaitKind::Seconds: due = phase == WaitKind::NextFrame && s.issuedFrame < c.frameCount && c.time + EPS >= s.until; break;
        case WaitKind::RealSeconds:
            due = phase == WaitKind::NextFrame && s.issuedFrame < c.frameCount && c.unscaledTime + EPS >= s.until;
            break;
        case WaitKind::Until:
            if (phase == WaitKind::NextFrame && s.issuedFrame < c.frameCount) {
                try {
                    due = !s.condition || s.condition();
                } catch (const std::exception& e) {
                    Log::Error("routine condition on '", s.owner->object().Path(), "' failed: ", e.what());
                    // A condition that throws counts as met, so the routine goes on instead of
                    // failing again every frame.
                    due = true;
                }
            }
            break;
        case WaitKind::PhysicsStep: due = phase == WaitKind::PhysicsStep && s.issuedStep < c.physicsStepCount; break;
        // Needs no frame check: a routine is visited once per pass, so one that asks for
        // EndOfFrame again here waits for the next frame.
        case WaitKind::EndOfFrame: due = phase == WaitKind::EndOfFrame; break;
        case WaitKind::None: break;
        }
        if (due) Resume(s);
    }
    // Drop finished states when no routine is on the stack.
    bool anyRunning = false;
    for (auto& s : routines_) anyRunning = anyRunning || s->running;
    if (!anyRunning) {
        std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& s) { return !s->top; });
    }
}

// ---------------------------------------------------------------- delayed calls

void Scene::Invoke(Component& owner, std::string_view method, float delay, float rate)
{
    if (!owner.type_->FindMethod(method)) {
        Log::Error("Invoke: ", owner.type_->name, " has no method '", method, "' (on '", owner.object().Path(), "')");
        return;
    }
    if (owner.destroyed_ || !owner.object_->activeInHierarchy()) return;
    // A rate below zero means a single call. At time 5, delay 2 and rate 0.5 give calls due at 7,
    // 7.5, 8 and so on. issuedFrame keeps a zero delay from firing in the same frame.
    invokes_.push_back({&owner, std::string(method), clock_.time + std::max(delay, 0.0f), rate, clock_.frameCount});
    ++owner.invokeCount_;
}

bool Scene::IsInvoking(const Component& owner, std::string_view method) const
{
    if (owner.invokeCount_ == 0) return false;
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invocation& i) {
        return i.owner == &owner && (method.empty() || i.method == method);
    });
}

// An empty method cancels all of the owner's calls. Entries are only blanked, since RunInvokes may
// be walking the list; it erases them when done.
void Scene::CancelInvoke(Component& owner, std::string_view method)
{
    for (auto& i : invokes_) {
        if (i.owner == &owner && (method.empty() || i.method == method)) {
            i.owner = nullptr;
            --owner.invokeCount_;
        }
    }
}

void Scene::RunInvokes()
{
    const std::size_t n = invokes_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Invocation& inv = invokes_[k];
        if (!inv.owner || inv.issuedFrame >= clock_.frameCount || clock_.time + EPS < inv.due) continue;
        Component* owner = inv.owner;
        const MethodInfo* m = owner->type_->FindMethod(inv.method);
        if (inv.rate >= 0) {
            // Counts from the old deadline, so late frames do not shift the rhythm: due 7.0, run
            // at 7.03, next due 7.5. The floor keeps a rate of 0 moving forward.
            inv.due += std::max(inv.rate, 1e-4f);
        } else {
            inv.owner = nullptr;
            --owner->invokeCount_;
        }
        // `inv` must not be used after this call: an Invoke inside it may grow the vector and move
        // its entries.
        if (m) Guard(*owner, "delayed call", [&] { m->call(*owner); });
    }
    std::erase_if(invokes_, [](const Invocation& i) { return !i.owner; });
}

// ---------------------------------------------------------------- scene loading

void Scene::LoadScene(const Template& t)
{
    std::vector<SceneObject*> old;
    for (Node* r : roots_) {
        if (!r->object().persistent_) old.push_back(&r->object());
    }
    // The old objects are disabled before the new ones wake, but their OnDestroy comes only with
    // the next FlushDestroyed, after the new Awake calls.
    for (SceneObject* o : old) Destroy(o);
    Instantiate(t, nullptr);
}

std::shared_ptr<SceneLoad> Scene::LoadSceneAsync(std::shared_ptr<const Template> t, int objectsPerFrame)
{
    auto load = std::make_shared<SceneLoad>();
    // Stored in the load first, because the builder is given the template's root and the load
    // keeps the template alive.
    load->template_ = std::move(t);
    load->perFrame_ = std::max(objectsPerFrame, 1);
    load->builder_ = std::make_unique<TemplateBuilder>(*this, load->template_->Root(), load->template_->File());
    loads_.push_back(load);
    return load;
}

void Scene::StepLoads()
{
    for (std::size_t i = 0; i < loads_.size(); ++i) {
        // A copy of the pointer, since Finish runs callbacks that may start another load and move
        // the entries of loads_.
        auto load = loads_[i];
        if (load->done_) continue;
        TemplateBuilder& b = *load->builder_;
        const bool built = b.Step(load->perFrame_);
        // Exactly 0.9 once everything is built: loaders wait for `Progress() >= 0.9`, and the
        // division may land one step below it (0.9f * 3 / 3 does).
        load->progress_ = built ? 0.9f : 0.9f * static_cast<float>(b.Built()) / static_cast<float>(std::max(b.Total(), 1));
        // A built scene waits here at 0.9 until allowSceneActivation is set; the old scene stays
        // up until then.
        if (!built || !load->allowSceneActivation) continue;
        std::vector<SceneObject*> old;
        for (Node* r : roots_) {
            if (!r->object().persistent_) old.push_back(&r->object());
        }
        for (SceneObject* o : old) Destroy(o);
        b.Finish(nullptr);
        load->progress_ = 1.0f;
        load->done_ = true;
    }
    std::erase_if(loads_, [](const std::shared_ptr<SceneLoad>& l) { return l->done_; });
}

// ---------------------------------------------------------------- free functions

SceneObject* Instantiate(const Template& t, Node* parent) { return Scene::Current().Instantiate(t, parent); }
SceneObject* Instantiate(const SceneObject& original, Node* parent) { return Scene::Current().Instantiate(original, parent); }
void Destroy(SceneObject* object) { Scene::Current().Destroy(object); }
void Destroy(SceneObject* object, float delay) { Scene::Current().Destroy(object, delay); }
void Destroy(Component* component) { Scene::Current().Destroy(component); }

} // namespace qm
