#pragma once
// A SceneSystem is an engine service that lives in a scene and takes part in
// its frame (physics world, pointer input, drawing). Scene::System<T>() makes
// one on first use. Systems never include game code.
namespace qm {

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// One physics step, after the components' FixedUpdate; contacts are dispatched here, after stepping.
    virtual void PhysicsStep(float /*dt*/) {}
    /// Once per frame before the frame steps (pointer events).
    virtual void BeforeUpdate() {}
    /// Once per frame after the late steps.
    virtual void Draw() {}
    /// Once per frame after the routines waiting for the end of the frame, before destroyed
    /// objects are freed (reports that must reach them while they still exist).
    virtual void EndOfFrame() {}
    /// Order among systems in each phase (lower first).
    virtual int Order() const { return 0; }

protected:
    friend class Scene;
    Scene* scene_ = nullptr;
};

} // namespace qm
