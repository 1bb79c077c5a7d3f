/*
 * Plays one clip at a time and writes its sampled pose to the object. SetTrigger looks a state up
 * by name and hands it to Play, which records the clip and shows its first pose. Update then
 * advances the time, samples and applies, and passes a clip that has run out to Finish, which
 * calls the state's end method by name. Update does nothing unless clip_ is set and ended_ is
 * false. Awake has to store the node's scale before the first pose, because objects without a
 * RectTransform are scaled from it.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace qm {

// Builds the state in a local and moves it into `v` only after every check has passed, so a
// rejected entry leaves `v` as it was.
void FieldCodec<AnimatorState>::Load(AnimatorState& v, const nlohmann::json& j, FieldLoadContext& ctx)
{
    if (!j.is_object()) detail::Expected("a state {\"name\", \"clip\", \"onEnd\"}", j);
    AnimatorState s;
    for (auto& [key, value] : j.items()) {
        if (!value.is_string()) throw FieldError("state field \"" + key + "\" wants text");
        if (key == "name") s.name = value.get<std::string>();
        else if (key == "clip") s.clip = value.get<std::string>();
        else if (key == "onEnd") s.onEnd = value.get<std::string>();
        else throw FieldError("a state has no field \"" + key + "\"");
    }
    if (s.name.empty()) throw FieldError("a state needs a \"name\"");
    if (!UIClip::Find(s.clip)) throw FieldError("state \"" + s.name + "\": no clip named \"" + s.clip + "\"");
    if (!s.onEnd.empty()) {
        try {
            ctx.RequireMethod(".", s.onEnd, "");
        } catch (const FieldError& e) {
            // Rethrown with the state's name in front, so the message tells which entry of the
            // list is wrong.
            throw FieldError("state \"" + s.name + "\", onEnd: " + e.what());
        }
    }
    v = std::move(s);
}

nlohmann::json FieldCodec<AnimatorState>::Save(const AnimatorState& v)
{
    nlohmann::json j{{"name", v.name}, {"clip", v.clip}};
    if (!v.onEnd.empty()) j["onEnd"] = v.onEnd;
    return j;
}

void Animator::Awake() { baseScale_ = node().LocalScale(); }

void Animator::OnEnable()
{
    if (!entry.empty()) SetTrigger(entry);
}

void Animator::OnDisable()
{
    // Left in its rest pose, so a panel shown again without an entry state is whole.
    clip_ = nullptr;
    ended_ = true;
    ApplyPose({});
}

void Animator::SetTrigger(const std::string& name)
{
    if (!isActiveAndEnabled()) return;
    auto it = std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == name; });
    if (it == states.end()) {
        // `reported_` keeps the unknown names already logged, so a bad trigger fired every frame
        // costs one warning.
        if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
            reported_.push_back(name);
            Log::Warn("animator of '", object().Path(), "' has no state '", name, "'");
        }
        return;
    }
    Play(*it);
}

bool Animator::HasState(const std::string& name) const
{
    return std::any_of(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == name; });
}

void Animator::Play(const AnimatorState& s)
{
    current_ = s.name;
    clip_ = UIClip::Find(s.clip);
    onEnd_ = s.onEnd;
    time_ = 0;
    // A clip that isn't found counts as ended at once. Its end method is not called, since only
    // Update leads to Finish.
    ended_ = clip_ == nullptr;
    if (clip_) ApplyPose(clip_->Sample(0));
}

void Animator::Update()
{
    if (!clip_ || ended_) return;
    const Clock& clock = scene().clock();
    time_ += unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    ApplyPose(clip_->Sample(time_));
    // The pose is applied before the end check, so a frame that overshoots the length still shows
    // the last key before the end method runs.
    if (!clip_->loop && time_ >= clip_->Length()) Finish();
}

void Animator::Finish()
{
    // Set before the end method is called: that method may trigger another state, and Play's reset
    // of the flag must not be overwritten afterwards.
    ended_ = true;
    if (onEnd_.empty()) return;
    // The clip's end event: a method of a component on this object.
    const std::string method = onEnd_;
    for (const auto& c : object().Components()) {
        if (const MethodInfo* m = c->Type().FindMethod(method)) {
            m->call(*c);
            return;
        }
    }
    Log::Error("animator of '", object().Path(), "': no component has the method '", method, "' its clip ends with");
}

void Animator::ApplyPose(const UIPose& p)
{
    if (RectTransform* t = scaleTarget.Get()) {
        t->animScale = p.scale;
        t->animOffset = p.offset;
        // The target takes the alpha too when it is this object's own RectTransform or when this
        // object has none.
        if (auto* rt = GetComponent<RectTransform>(); rt && rt != t) rt->animAlpha = p.alpha;
        else t->animAlpha = p.alpha;
        return;
    }
    if (auto* rt = GetComponent<RectTransform>()) {
        rt->animScale = p.scale;
        rt->animAlpha = p.alpha;
        rt->animOffset = p.offset;
        return;
    }
    // Without a RectTransform only the scale shows. It is computed from the stored scale, so poses
    // don't compound: a base of 2 at pose scale 0.6 gives 1.2 on each frame.
    node().SetLocalScale({baseScale_.x * p.scale, baseScale_.y * p.scale, baseScale_.z});
}

void Animator::Describe(FieldTable<Animator>& f)
{
    f.Field("entry", &Animator::entry).Field("states", &Animator::states).Field("unscaledTime", &Animator::unscaledTime)
        .Field("scaleTarget", &Animator::scaleTarget);
}

QM_COMPONENT(Animator)

} // namespace qm
