#pragma once
// SkeletonData: a rig of sprite parts (bones with a parent, a pivot, a rest
// pose, a sprite, a colour and a draw order) and its named keyframe clips.
// Loaded from a JSON data file below anim/ (see docs/animation.md); shared,
// read-only once loaded.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace qm {

struct BoneData {
    std::string name;
    int parent = -1;       ///< index of the parent bone; -1 for a root bone
    Vec2 pivot;            ///< where the bone sits in its parent's space
    float rotation = 0;    ///< rest rotation, degrees
    Vec2 scale{1, 1};
    std::string sprite;    ///< "" draws nothing
    Rgba color;
    int order = 0;         ///< draw order among the parts (higher on top)
};

/// One animated channel of one bone: keys sorted by time.
template <class V> struct Keys {
    std::vector<std::pair<float, V>> keys;
    bool Empty() const { return keys.empty(); }
};

struct BoneTrack {
    int bone = -1;
    Keys<float> rotate; ///< degrees added to the rest rotation
    Keys<Vec2> offset;  ///< added to the pivot
    Keys<Vec2> scale;   ///< multiplies the rest scale
    Keys<std::string> sprite; ///< stepped: the latest key at or before the time
    Keys<Rgba> color;
};

struct AnimationClip {
    std::string name;
    float duration = 0;
    std::vector<BoneTrack> tracks;
};

class SkeletonData {
public:
    /// Parses a rig; throws std::runtime_error naming the file, the bone or clip, and the field.
    static std::shared_ptr<const SkeletonData> FromJson(const nlohmann::json& j, const std::string& file);
    /// anim/<name>.json from the asset roots, cached; nullptr (logged as an error) when missing or bad.
    static std::shared_ptr<const SkeletonData> Load(const std::string& name);

    const std::string& Name() const { return name_; }
    const std::vector<BoneData>& Bones() const { return bones_; }
    int FindBone(std::string_view name) const;
    /// A clip by name; nullptr when the rig has none of that name.
    const AnimationClip* FindAnimation(std::string_view name) const;
    std::vector<std::string> AnimationNames() const;

private:
    std::string name_;
    std::vector<BoneData> bones_; // parents come before their children
    std::map<std::string, AnimationClip, std::less<>> animations_;
};

} // namespace qm
