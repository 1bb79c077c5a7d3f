#pragma once
// Component: a behaviour attached to a scene object. The scene calls its
// lifecycle methods; see docs/architecture.md for the exact order.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace qm {

class SceneObject;
class Node;
class Scene;
class Collider2D;
struct Contact2D;
struct ComponentType;

class Component : public Object {
public:
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Node& node() const;
    Scene& scene() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;
    /// The registered type, with its name, fields and methods.
    const ComponentType& Type() const { return *type_; }

    /// A disabled component gets no frame steps and no OnEnable; its object still counts as active.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return live_; }
    bool IsDestroyed() const { return destroyed_; }

    // ---- lifecycle: overridden by behaviours; never call them directly ----
    /// Once, the first time the object is active in the hierarchy (even if this component is disabled).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Once, before the first physics or frame step after the component is first enabled.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    /// At the end of the frame in which the object or component was destroyed (if it had awoken).
    virtual void OnDestroy() {}
    // Physics reports, delivered after the physics step, never to a destroyed or inactive object.
    virtual void OnContactBegin(const Contact2D&) {}
    virtual void OnContactEnd(const Contact2D&) {}
    virtual void OnTriggerEnter(Collider2D&) {}
    virtual void OnTriggerExit(Collider2D&) {}
    /// A press on this object's collider, and the release of that press wherever it happens.
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}

    // ---- routines ----
    /// Runs `r` at once up to its first wait, then resumes it as its waits end. Owned by this
    /// component: stopped when the object is deactivated or destroyed. Refused (logged, returns
    /// an empty handle) when the object is not active in the hierarchy.
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines();

    // ---- delayed calls by name (methods registered in the class's field table) ----
    /// Calls method `method` after `delay` seconds of game time. Unknown names are logged.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;
    void CancelInvoke(std::string_view method);
    void CancelInvoke();

    // ---- searches, forwarded to the object ----
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class TemplateBuilder;
    friend class Scene;
    friend struct ComponentType;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // OnEnable called without a matching OnDisable
    bool started_ = false;
    bool destroyed_ = false;
    int listIndex_[3] = {-1, -1, -1}; // fixed, frame, late step lists
    int startIndex_ = -1;
    int routineCount_ = 0; // running routines owned, so stopping none costs nothing
    int invokeCount_ = 0;  // pending delayed calls
};

} // namespace qm
