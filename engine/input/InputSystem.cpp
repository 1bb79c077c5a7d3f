/*
 * Queues raw pointer and back-key events and handles the batch once a frame in BeforeUpdate, after
 * a playing script has added the events it has due. Each event updates the pointer state or this
 * frame's flags, and a press or release also calls the components of one object. The target found
 * at the press is held as a Ref until the release, so the release runs no hit test of its own.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/InputScript.h"
#include "engine/scene/Scene.h"

namespace qm {

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

void InputSystem::SetHitTest(PointerHitTest hit, PointerOrder order)
{
    hit_ = std::move(hit);
    order_ = std::move(order);
}

void InputSystem::SetMapping(PointMapping screenToWorld, PointMapping worldToScreen)
{
    toWorld_ = std::move(screenToWorld);
    toScreen_ = std::move(worldToScreen);
}

Vec2 InputSystem::ScreenToWorld(Vec2 screen) const { return toWorld_ ? toWorld_(screen) : screen; }
Vec2 InputSystem::WorldToScreen(Vec2 world) const { return toScreen_ ? toScreen_(world) : world; }

void InputSystem::PointerDown(Vec2 screen) { queue_.push_back({Event::Down, screen}); }
void InputSystem::PointerMove(Vec2 screen) { queue_.push_back({Event::Move, screen}); }
void InputSystem::PointerUp(Vec2 screen) { queue_.push_back({Event::Up, screen}); }
void InputSystem::BackKey() { queue_.push_back({Event::Back, {}}); }

SceneObject* InputSystem::PressedObject() const { return pressed_.Get(); }

void InputSystem::Play(std::shared_ptr<InputScript> script)
{
    script_ = std::move(script);
    // Script times count from this moment: started at unscaled time 12.0, an action at 0.5 falls
    // due at 12.5.
    scriptStart_ = scene_->clock().unscaledTime;
    if (script_) script_->Rewind();
}

bool InputSystem::IsPlayingScript() const { return script_ && !script_->Finished(); }

SceneObject* InputSystem::Topmost(Vec2 world) const
{
    if (!hit_) return nullptr;
    SceneObject* best = nullptr;
    float bestKey = 0;
    for (SceneObject* o : hit_(world)) {
        if (!o || o->IsDestroyed() || !o->activeInHierarchy()) continue;
        const float key = order_ ? order_(*o) : 0.0f;
        // Strictly greater keeps the first of equal keys: for 3, 5, 5 the second object wins.
        // Without an order function all keys are 0, so the first live hit wins.
        if (!best || key > bestKey) {
            best = o;
            bestKey = key;
        }
    }
    return best;
}

namespace {
template <class F> void Tell(Scene& scene, SceneObject& o, const char* what, F&& call)
{
    // Copy first: a handler may add or remove components.
    std::vector<Ref<Component>> targets;
    for (auto& c : o.Components()) targets.emplace_back(c.get());
    for (auto& r : targets) {
        Component* c = r.Get();
        // An earlier handler may have destroyed or disabled this component, so it is checked again
        // just before its call.
        if (c && c->isActiveAndEnabled()) scene.Guard(*c, what, [&] { call(*c); });
    }
}
} // namespace

void InputSystem::Handle(const Event& e)
{
    switch (e.kind) {
    case Event::Back: backDown_ = true; return;
    case Event::Move:
        pointer_.screen = e.screen;
        pointer_.world = ScreenToWorld(e.screen);
        return;
    case Event::Down: {
        if (pointer_.isDown) return; // a second finger
        pointer_ = {true, e.screen, ScreenToWorld(e.screen), false};
        wentDown_ = true;
        SceneObject* target = interface_ ? interface_(e.screen) : nullptr;
        if (target && (target->IsDestroyed() || !target->activeInHierarchy())) target = nullptr;
        pointer_.pressOnInterface = target != nullptr;
        if (!target) target = Topmost(pointer_.world);
        // Stored before the handlers run, so PressedObject() already answers inside OnPointerDown;
        // a press that hits nothing clears it.
        pressed_.Reset(target);
        if (target) Tell(*scene_, *target, "OnPointerDown", [](Component& c) { c.OnPointerDown(); });
        return;
    }
    case Event::Up: {
        if (!pointer_.isDown) return;
        pointer_.isDown = false; // pressOnInterface stays: it describes the press that just ended
        pointer_.screen = e.screen;
        pointer_.world = ScreenToWorld(e.screen);
        wentUp_ = true;
        SceneObject* target = pressed_.Get();
        // Cleared before the handlers run, so PressedObject() is null inside OnPointerUp.
        pressed_.Reset();
        if (target && target->activeInHierarchy()) Tell(*scene_, *target, "OnPointerUp", [](Component& c) { c.OnPointerUp(); });
        return;
    }
    }
}

void InputSystem::BeforeUpdate()
{
    wentDown_ = wentUp_ = backDown_ = false;
    if (script_) script_->Pump(*this, *scene_, static_cast<float>(scene_->clock().unscaledTime - scriptStart_));
    std::vector<Event> events;
    // Taking the queue out first means an event queued by a handler waits for the next frame and
    // can't disturb this loop.
    events.swap(queue_);
    for (const Event& e : events) Handle(e);
    pointer_.world = ScreenToWorld(pointer_.screen);
}

} // namespace qm
