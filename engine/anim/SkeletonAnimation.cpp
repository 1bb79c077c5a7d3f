/*
 * Connects a rig's playback state to a scene object: waking loads the rig and starts the
 * configured clip, each frame advances its clock, and asking for the parts poses them at the
 * node's world transform. Hiding acts on the finished pose, so clips go on running for hidden
 * bones. Changing the rig builds a new state, while the set of hidden bone names carries over.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace qm {

void SkeletonAnimation::Describe(FieldTable<SkeletonAnimation>& f)
{
    f.Field("skeleton", &SkeletonAnimation::skeleton)
        .Field("animation", &SkeletonAnimation::animation)
        .Field("loop", &SkeletonAnimation::loopAnimation)
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Field("sortingOrder", &SkeletonAnimation::sortingOrder);
}
QM_COMPONENT(SkeletonAnimation)

void SkeletonAnimation::SetSkeleton(const std::string& name)
{
    skeleton = name;
    state_ = std::make_unique<AnimationState>(name.empty() ? nullptr : SkeletonData::Load(name));
    // A new state starts at its own default speed, so the component's setting is copied in.
    state_->timeScale = timeScale;
}

void SkeletonAnimation::SetPartHidden(std::string_view bone, bool hidden)
{
    if (hidden) hidden_.emplace(bone);
    else if (auto it = hidden_.find(bone); it != hidden_.end()) hidden_.erase(it);
}

void SkeletonAnimation::Awake()
{
    SetSkeleton(skeleton);
    if (!animation.empty()) state_->SetAnimation(animation, loopAnimation);
}

void SkeletonAnimation::Update() { state_->Update(Time::DeltaTime()); }

const std::vector<PartPose>& SkeletonAnimation::Parts()
{
    const Node& n = node();
    const Vec3 s = n.LossyScale();
    state_->Pose(parts_, Affine2::FromTRS(n.Position2D(), n.Rotation(), {s.x, s.y}));
    if (!hidden_.empty() && !parts_.empty()) {
        const auto& bones = state_->Data().Bones();
        std::erase_if(parts_, [&](const PartPose& p) {
            return p.bone >= 0 && hidden_.count(bones[static_cast<std::size_t>(p.bone)].name) != 0;
        });
    }
    // Stable, so parts of equal order keep the bone order Pose gave them.
    std::stable_sort(parts_.begin(), parts_.end(), [](const PartPose& a, const PartPose& b) { return a.order < b.order; });
    return parts_;
}

} // namespace qm
