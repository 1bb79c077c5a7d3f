#pragma once
// AnimationState: what a skeleton plays on track 0 (the current clip, its time,
// loop flag and what is queued next) and the pose that results. Pure code: no
// drawing, no scene; SkeletonAnimation drives it from the frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Affine2.h"
#include "engine/anim/SkeletonData.h"

namespace qm {

/// One part of the rig, posed: where it is drawn, with what and in which order.
struct PartPose {
    int bone = -1;
    const std::string* sprite = nullptr; ///< never null; "" draws nothing
    Affine2 transform;                   ///< skeleton space (or world space, from SkeletonAnimation)
    Rgba color;
    int order = 0;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    /// Plays `name` on track 0 from its start, dropping anything queued. An unknown name is
    /// logged once per name and changes nothing: the current clip plays on. False then.
    bool SetAnimation(std::string_view name, bool loop);
    /// Queues `name` after what plays: it starts when the current clip ends (not looping) or
    /// completes its cycle (looping); at once when nothing plays. Unknown names: as above.
    bool AddAnimation(std::string_view name, bool loop);
    /// Drops the current clip and the queue; the rig returns to its rest pose.
    void ClearTrack();

    /// The name on track 0; "" when nothing plays.
    const std::string& CurrentName() const;
    bool CurrentLoop() const { return loop_; }
    float CurrentTime() const { return time_; }
    /// A non-looping clip has reached its end (and nothing queued took over).
    bool IsComplete() const;
    std::size_t QueuedCount() const { return queue_.size(); }

    /// Advances time by `dt` × timeScale, wrapping loops and starting queued clips.
    void Update(float dt);
    float timeScale = 1;
    /// Called with the clip's name each time a clip reaches its end (every cycle for a loop).
    std::function<void(const std::string&)> onComplete;

    /// Every part posed at the current time, in bone order, composed with `root`.
    void Pose(std::vector<PartPose>& out, const Affine2& root = {}) const;
    const SkeletonData& Data() const { return *data_; }

private:
    struct Entry {
        const AnimationClip* clip;
        bool loop;
    };
    const AnimationClip* Find(std::string_view name);
    void Begin(const Entry& e, float time);

    std::shared_ptr<const SkeletonData> data_;
    const AnimationClip* current_ = nullptr;
    bool loop_ = false;
    float time_ = 0;
    bool completed_ = false;
    std::uint64_t generation_ = 0;
    std::deque<Entry> queue_;
    std::set<std::string, std::less<>> reported_;
};

} // namespace qm
