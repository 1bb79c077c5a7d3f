#pragma once
// SkeletonAnimation: the component that shows a rig on its object. It plays
// clips on track 0 as game time passes (Update) and hands the renderer every
// part's world transform, sprite, colour and draw order (Parts()).
#include <memory>
#include <set>
#include <string_view>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace qm {

class SkeletonAnimation : public Component {
public:
    /// Track 0, as the game drives it: SetAnimation, AddAnimation, CurrentName... Empty state (plays
    /// nothing, reports "") when the rig could not be loaded.
    AnimationState& State() { return *state_; }
    const AnimationState& State() const { return *state_; }
    /// Shorthands for track 0.
    bool SetAnimation(const std::string& name, bool loop) { return state_->SetAnimation(name, loop); }
    bool AddAnimation(const std::string& name, bool loop) { return state_->AddAnimation(name, loop); }
    const std::string& CurrentAnimation() const { return state_->CurrentName(); }

    /// Where the whole rig sits among the scene's sprites (higher on top).
    int sortingOrder = 0;
    /// Parts in drawing order (back to front), posed in world space at the current time.
    const std::vector<PartPose>& Parts();
    /// Hides (or shows again) the parts drawn by `bone`, whatever the clips key for it: one rig can
    /// carry alternative looks (two swords in one hand) and the game picks the one that shows.
    void SetPartHidden(std::string_view bone, bool hidden);
    bool IsPartHidden(std::string_view bone) const { return hidden_.count(bone) != 0; }
    /// Loads another rig by name; the track restarts empty.
    void SetSkeleton(const std::string& name);

    static void Describe(FieldTable<SkeletonAnimation>& f);

    void Awake() override;
    void Update() override;

private:
    std::string skeleton;     ///< rig file below anim/, without ".json"
    std::string animation;    ///< played looping when the object wakes, if set
    bool loopAnimation = true;
    float timeScale = 1;
    std::unique_ptr<AnimationState> state_ = std::make_unique<AnimationState>(nullptr);
    std::vector<PartPose> parts_;
    std::set<std::string, std::less<>> hidden_;
};

} // namespace qm
