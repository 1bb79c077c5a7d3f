/*
 * Forwards a component's calls to its object and, through it, to the scene, which does the work
 * for routines and delayed calls. Everything here except the enabled flag's early return relies on
 * object_, which is null until the component is attached, so a constructor must not call these
 * methods.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace qm {

Component::~Component() = default;

Node& Component::node() const { return object_->node(); }
Scene& Component::scene() const { return object_->scene(); }
const std::string& Component::name() const { return object_->name; }
const std::string& Component::tag() const { return object_->tag; }
bool Component::CompareTag(std::string_view t) const { return object_->tag == t; }

void Component::SetEnabled(bool on)
{
    if (enabled_ == on) return;
    enabled_ = on;
    // A destroyed component still records the flag, but the scene is no longer asked to update its
    // state.
    if (!destroyed_) object_->scene().RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine r) { return object_->scene().StartRoutine(*this, std::move(r)); }
void Component::StopRoutine(RoutineHandle h) { object_->scene().StopRoutine(*this, h); }
void Component::StopAllRoutines() { object_->scene().StopRoutines(*this); }

// The rate of -1 sets a single call apart from InvokeRepeating, which passes its own rate.
void Component::Invoke(std::string_view method, float delay) { object_->scene().Invoke(*this, method, delay, -1.0f); }
void Component::InvokeRepeating(std::string_view method, float delay, float rate)
{
    object_->scene().Invoke(*this, method, delay, rate);
}
bool Component::IsInvoking(std::string_view method) const { return object_->scene().IsInvoking(*this, method); }
// The overloads without a name pass an empty one to the scene.
bool Component::IsInvoking() const { return object_->scene().IsInvoking(*this, {}); }
void Component::CancelInvoke(std::string_view method) { object_->scene().CancelInvoke(*this, method); }
void Component::CancelInvoke() { object_->scene().CancelInvoke(*this, {}); }

} // namespace qm
