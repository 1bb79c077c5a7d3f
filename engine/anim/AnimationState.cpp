/*
 * Plays one clip at a time over a shared skeleton, with a queue of clips to follow, and turns the
 * current time into part poses. SetAnimation and AddAnimation choose clips, Update moves the time
 * on, reports ends and hands over to the queue, and Pose only reads the result. A generation
 * counter, raised whenever the track is started or cleared, lets Update notice that a callback has
 * changed the track under it.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace qm {
namespace {

template <class V> V Blend(const V& a, const V& b, float t)
{
    if constexpr (std::is_same_v<V, Rgba>) return Lerp(a, b, t);
    else return a + (b - a) * t;
}

/// Linear between keys, held before the first and after the last.
template <class V> V Sample(const Keys<V>& k, float t, const V& none)
{
    if (k.keys.empty()) return none;
    if (t <= k.keys.front().first) return k.keys.front().second;
    // Keys must be in ascending time. With 0 at 0 s and 10 at 1 s, t = 0.25 gives 2.5. Where two
    // keys share a time, the later one wins from that moment on.
    for (std::size_t i = 1; i < k.keys.size(); ++i) {
        const auto& [t1, v1] = k.keys[i];
        if (t < t1) {
            const auto& [t0, v0] = k.keys[i - 1];
            return Blend(v0, v1, t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f);
        }
    }
    return k.keys.back().second;
}

// Names cannot be blended, so the last key at or before t holds. The result points into the keys
// or at the fallback and lives no longer than they do.
const std::string* Step(const Keys<std::string>& k, float t, const std::string* none)
{
    const std::string* s = none;
    for (const auto& [kt, v] : k.keys) {
        if (kt > t) break;
        s = &v;
    }
    return s;
}

} // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

const AnimationClip* AnimationState::Find(std::string_view name)
{
    const AnimationClip* c = data_ ? data_->FindAnimation(name) : nullptr;
    // The insert succeeds only the first time, so a missing name asked for every frame is logged
    // once.
    if (!c && reported_.insert(std::string(name)).second)
        Log::Warn("skeleton '", data_ ? data_->Name() : std::string("?"), "': no animation '", name, "'");
    return c;
}

void AnimationState::Begin(const Entry& e, float time)
{
    current_ = e.clip;
    loop_ = e.loop;
    time_ = time;
    completed_ = false;
    ++generation_;
}

bool AnimationState::SetAnimation(std::string_view name, bool loop)
{
    const AnimationClip* c = Find(name);
    // An unknown name leaves the current clip and the queue as they were.
    if (!c) return false;
    queue_.clear();
    Begin({c, loop}, 0);
    return true;
}

bool AnimationState::AddAnimation(std::string_view name, bool loop)
{
    const AnimationClip* c = Find(name);
    if (!c) return false;
    if (!current_) Begin({c, loop}, 0);
    else queue_.push_back({c, loop});
    return true;
}

void AnimationState::ClearTrack()
{
    current_ = nullptr;
    queue_.clear();
    time_ = 0;
    ++generation_;
}

const std::string& AnimationState::CurrentName() const
{
    static const std::string none;
    return current_ ? current_->name : none;
}

bool AnimationState::IsComplete() const { return current_ && !loop_ && time_ >= current_->duration; }

void AnimationState::Update(float dt)
{
    if (!current_) return;
    time_ += dt * timeScale;
    // A short clip may end more than once in a long frame; each end is reported and hands over.
    for (int guard = 0; guard < 64 && current_ && time_ >= current_->duration; ++guard) {
        const float dur = current_->duration;
        if (!loop_ && queue_.empty()) {
            time_ = dur;
            // The time stays held at the end, so later updates come here again; the flag keeps
            // them from reporting the same end twice.
            if (!completed_) {
                completed_ = true;
                if (onComplete) onComplete(current_->name);
            }
            break;
        }
        const float over = time_ - dur;
        // Taken before the callback, which may call SetAnimation or ClearTrack; the old overshoot
        // must not then be applied to the new state.
        const std::uint64_t generation = generation_;
        if (onComplete) onComplete(current_->name);
        if (generation != generation_) break; // the callback set another clip
        if (!queue_.empty()) {
            Entry next = queue_.front();
            queue_.pop_front();
            // The overshoot carries on: a 0.2 s clip stepped by 0.5 s starts the next one at 0.3
            // s, and if that also lasts 0.2 s, the one after starts at 0.1 s.
            Begin(next, over);
        } else if (dur > 0) {
            time_ = std::fmod(over, dur);
        } else {
            // A looping clip of no length would make fmod divide by zero and end again at once, so
            // it reports one end per update.
            time_ = 0;
            break;
        }
    }
}

void AnimationState::Pose(std::vector<PartPose>& out, const Affine2& root) const
{
    static const std::vector<BoneData> noBones;
    const std::vector<BoneData>& bones = data_ ? data_->Bones() : noBones; // parts point into the rig's own strings
    out.resize(bones.size());
    // Indexes tracks by bone; a bone the clip does not move keeps a null entry and its rest pose.
    std::vector<const BoneTrack*> tracks(bones.size(), nullptr);
    if (current_) {
        for (const BoneTrack& t : current_->tracks) tracks[static_cast<std::size_t>(t.bone)] = &t;
    }
    const float t = current_ ? std::min(time_, current_->duration) : 0.0f;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = bones[i];
        const BoneTrack* k = tracks[i];
        Vec2 offset{}, scale{1, 1};
        float rotate = 0;
        PartPose& p = out[i];
        p.bone = static_cast<int>(i);
        p.sprite = &b.sprite;
        p.color = b.color;
        p.order = b.order;
        if (k) {
            rotate = Sample(k->rotate, t, 0.0f);
            offset = Sample(k->offset, t, Vec2{});
            scale = Sample(k->scale, t, Vec2{1, 1});
            p.sprite = Step(k->sprite, t, &b.sprite);
            if (!k->color.Empty()) p.color = Sample(k->color, t, b.color);
        }
        // Keys are relative to the rest pose: offset and rotation add to it, scale multiplies it.
        const Affine2 local = Affine2::FromTRS(b.pivot + offset, b.rotation + rotate, {b.scale.x * scale.x, b.scale.y * scale.y});
        // Reads the parent's finished transform, so parents must come before their children in the
        // bone list.
        p.transform = (b.parent >= 0 ? out[static_cast<std::size_t>(b.parent)].transform : root) * local;
    }
}

} // namespace qm
