#pragma once
// Scene: owns the scene objects and runs the frame. One frame, in this order:
//   pending Starts → physics steps due (each: FixedUpdate, systems' PhysicsStep with
//   contact dispatch, routines waiting for the step) → pending Starts → systems'
//   BeforeUpdate (pointer events) → Update → routines and delayed calls → LateUpdate
//   → systems' Draw → routines waiting for the end of frame → systems' EndOfFrame
//   → destroyed objects freed.
// Component callbacks that throw are logged with the object's path; the frame goes on.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"

namespace qm {

class SceneLoad;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene that static helpers (Time, Instantiate, Destroy...) act on: the most recently
    /// made one that still exists, or the one set here.
    static Scene& Current();
    static bool HasCurrent();
    static void SetCurrent(Scene* scene);

    // ---- objects ----
    /// A new empty active root object.
    SceneObject* CreateObject(std::string name, Node* parent = nullptr);
    /// Deep copy of a template under `parent`; references inside the tree point into the copy.
    SceneObject* Instantiate(const Template& t, Node* parent = nullptr);
    SceneObject* Instantiate(const Template& t, Node* parent, Vec3 position, float rotation);
    /// Deep copy of a live object tree; references into the copied tree are remapped to the copy,
    /// references outside it are kept. Only declared fields are copied.
    SceneObject* Instantiate(const SceneObject& original, Node* parent = nullptr);
    /// Destroys an object and everything below it: it is gone from searches and every Ref to it
    /// reads empty at once; it is deactivated at once; OnDestroy runs and memory is freed at the
    /// end of the frame. Safe inside any callback; destroying twice does nothing.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    /// Same, after `delay` seconds of game time.
    void Destroy(SceneObject* object, float delay);

    const std::vector<Node*>& Roots() const { return roots_; }
    /// A root object by name, or a path "root/child"; active or not.
    SceneObject* Find(std::string_view path) const;
    /// First component of type T on any object (roots in order, depth first).
    template <class T> T* FindComponent(bool includeInactive = false) const
    {
        for (Node* r : roots_) {
            if (T* t = r->object().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    int ObjectCount() const { return static_cast<int>(objects_.size()); }

    // ---- scene loading ----
    /// Replaces every root object that is not persistent by the children of `t`'s root.
    void LoadScene(const Template& t);
    /// The same, spread over frames; progress goes from 0 to 0.9 while building and to 1 when
    /// the new scene has taken over (held at 0.9 while activation is not allowed).
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::shared_ptr<const Template> t, int objectsPerFrame = 40);

    // ---- the frame ----
    /// Runs one frame of `dt` seconds of unscaled time.
    void Frame(float dt);
    /// Runs frames of `dt` until `seconds` of unscaled time have passed.
    void RunFor(float seconds, float dt = 1.0f / 60.0f);
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    /// The system of type T in this scene, made on first use.
    template <class T> T& System()
    {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto sys = std::make_unique<T>();
        T& ref = *sys;
        AddSystem(std::type_index(typeid(T)), std::move(sys));
        return ref;
    }
    template <class T> T* FindSystem() const
    {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // ---- used by Component / SceneObject ----
    RoutineHandle StartRoutine(Component& owner, Routine r);
    void StopRoutine(Component& owner, RoutineHandle h);
    void StopRoutines(Component& owner);
    void Invoke(Component& owner, std::string_view method, float delay, float rate);
    bool IsInvoking(const Component& owner, std::string_view method) const;
    void CancelInvoke(Component& owner, std::string_view method);
    void RefreshActivation(SceneObject& root);
    void RefreshComponent(Component& c);
    void Attach(SceneObject& o, Node* parent, int index = -1);
    void Detach(SceneObject& o);
    /// Runs `f` for a component callback, logging (not throwing) what it throws.
    template <class F> void Guard(Component& c, const char* what, F&& f);

private:
    friend class SceneLoad;
    friend class TemplateBuilder;
    struct Invocation {
        Component* owner;
        std::string method;
        double due;
        float rate; // < 0: once
        std::uint64_t issuedFrame;
    };
    struct StepList {
        std::vector<Component*> items;
        int holes = 0;
        void Add(Component* c, int& index);
        void Remove(int& index);
        void Compact(int slot);
    };
    struct PendingDestroy {
        SceneObject* object;
        double due;
    };

    void AddSystem(std::type_index key, std::unique_ptr<SceneSystem> sys);
    SceneObject* NewObject(std::string name);
    void RunStarts();
    void RunStepList(int slot, const char* what, void (Component::*step)());
    void ResumeRoutines(WaitKind phase);
    void Resume(RoutineState& s);
    void FreeRoutine(std::size_t index);
    void RunInvokes();
    void MarkDestroyed(SceneObject& o);
    void FlushDestroyed();
    void StepLoads();
    void LogFailure(Component& c, const char* what, const char* message);

    Clock clock_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Node*> roots_;
    std::vector<Component*> pendingStarts_;
    StepList steps_[3]; // fixed, frame, late
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<Invocation> invokes_;
    std::vector<SceneObject*> destroyedObjects_;
    std::vector<std::unique_ptr<Component>> destroyedComponents_;
    std::vector<PendingDestroy> delayedDestroys_;
    std::map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    double physicsAccumulator_ = 0;
    Scene* previousCurrent_ = nullptr;
};

/// An asynchronous scene load in progress.
class SceneLoad {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    /// While false, the load stops at 0.9 and the old scene stays.
    bool allowSceneActivation = true;

private:
    friend class Scene;
    std::shared_ptr<const Template> template_;
    std::vector<const TemplateNode*> pending_; // children of the root still to build
    std::vector<SceneObject*> built_;
    std::unique_ptr<class TemplateBuilder> builder_;
    int perFrame_ = 40;
    float progress_ = 0;
    bool done_ = false;
};

template <class F> void Scene::Guard(Component& c, const char* what, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        LogFailure(c, what, e.what());
    } catch (...) {
        LogFailure(c, what, "unknown exception");
    }
}

// Free functions in the style game code expects; they act on Scene::Current().
SceneObject* Instantiate(const Template& t, Node* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, Node* parent = nullptr);
void Destroy(SceneObject* object);
void Destroy(SceneObject* object, float delay);
void Destroy(Component* component);

} // namespace qm
