#pragma once
// Animator: plays the interface's small clips (UIClip) on its object, by state.
//
// A template lists the states, each a trigger name with its clip and, optionally,
// a method to call on the object when the clip ends:
//   {"$type": "Animator", "entry": "Active",
//    "states": [{"name": "Active", "clip": "PopIn"},
//               {"name": "Close", "clip": "Close", "onEnd": "Deactive"}]}
// Every time the object is enabled the `entry` state plays from its start, so a
// panel pops in each time it is shown. SetTrigger(name) plays that state from its
// start at once; on an object that is not active it does nothing. A looping clip
// never ends. By default clips run on real time, so menus still move while the
// game is paused (time scale 0).
//
// The pose goes to the object's RectTransform (animScale, animAlpha, animOffset),
// or to the node's scale when there is none. With a `scaleTarget` the scale and
// offset go to that element instead and only the alpha stays here: a dialog's
// box pops while its dimmed backdrop just fades.
#include <string>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIClip.h"

namespace qm {

struct AnimatorState {
    std::string name;
    std::string clip;
    std::string onEnd;
};

template <> struct FieldCodec<AnimatorState> : PlainCodec<AnimatorState> {
    static void Load(AnimatorState& v, const nlohmann::json& j, FieldLoadContext&);
    static nlohmann::json Save(const AnimatorState& v);
};

class Animator : public Component {
public:
    std::string entry;
    std::vector<AnimatorState> states;
    bool unscaledTime = true;
    Ref<RectTransform> scaleTarget;

    /// Plays state `name` from its start. Unknown names are logged once each and change nothing.
    void SetTrigger(const std::string& name);
    bool HasState(const std::string& name) const;
    /// The state playing (or last played); empty before any.
    const std::string& CurrentState() const { return current_; }
    /// A clip is playing and has not ended (looping clips always play).
    bool IsPlaying() const { return clip_ != nullptr && !ended_; }
    /// Seconds into the current clip.
    float StateTime() const { return time_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Describe(FieldTable<Animator>& f);

private:
    void Play(const AnimatorState& s);
    void ApplyPose(const UIPose& p);
    void Finish();

    std::string current_;
    const UIClip* clip_ = nullptr;
    std::string onEnd_;
    float time_ = 0;
    bool ended_ = true;
    Vec3 baseScale_{1, 1, 1};
    std::vector<std::string> reported_;
};

} // namespace qm
