/*
 * Turns a rig's JSON into bones and clips, checking everything on the way in. Bones are read first
 * because parents and clip tracks refer to them by name and are stored as indices into the bone
 * list. The first problem ends the parse with an exception that carries the file and the place;
 * Load catches it, logs it and returns null. A rig that parses is kept in a cache and shared by
 * later loads of the same name.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Resources.h"

namespace qm {
namespace {

using Json = nlohmann::json;

// The field codecs want a context for resolving object references. A rig is parsed outside any
// scene, so a reference resolves to null here.
class NullContext : public FieldLoadContext {
public:
    SceneObject* ResolveObject(const std::string&) override { return nullptr; }
};

[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what)
{
    throw std::runtime_error(file + ": " + where + ": " + what);
}

// Decodes one value through the codec of its type. A FieldError is rethrown through Fail, so the
// message gains the file and the place that the codec does not know.
template <class V> V Read(const Json& j, const std::string& file, const std::string& where)
{
    NullContext ctx;
    V v{};
    try {
        FieldCodec<V>::Load(v, j, ctx);
    } catch (const FieldError& e) {
        Fail(file, where, e.what());
    }
    return v;
}

/// Keys are [[time, value], ...]; a Vec2 value may also be written inline: [time, x, y].
template <class V> Keys<V> ReadKeys(const Json& j, const std::string& file, const std::string& where, float& duration)
{
    Keys<V> out;
    if (!j.is_array()) Fail(file, where, "expected a list of [time, value] keys");
    for (const Json& k : j) {
        if (!k.is_array() || k.size() < 2 || !k[0].is_number()) Fail(file, where, "each key is [time, value]");
        const float t = k[0].get<float>();
        if (t < 0) Fail(file, where, "key times are 0 or more");
        // A two-element key passes its second element on as it is. A longer one has everything
        // after the time packed into a list, so [0.5, 3, 4] is decoded from [3, 4], just as [0.5,
        // [3, 4]] is.
        Json value = k.size() == 2 ? k[1] : Json(std::vector<Json>(k.begin() + 1, k.end()));
        out.keys.emplace_back(t, Read<V>(value, file, where));
        // The caller passes the same variable for each channel of a clip, so it ends up as the
        // latest key time of the whole clip.
        duration = std::max(duration, t);
    }
    // Keys may be written in any order. The sort is stable, so two keys at the same time stay in
    // file order.
    std::stable_sort(out.keys.begin(), out.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return out;
}

} // namespace

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const Json& j, const std::string& file)
{
    auto d = std::make_shared<SkeletonData>();
    d->name_ = file;
    if (!j.is_object() || !j.contains("bones") || !j["bones"].is_array()) Fail(file, "bones", "expected a list of bones");
    for (const Json& b : j["bones"]) {
        BoneData bone;
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) Fail(file, "bones", "each bone needs a \"name\"");
        bone.name = b["name"].get<std::string>();
        const std::string where = "bone '" + bone.name + "'";
        // Names must be unique because parents and tracks find their bone by name alone.
        if (d->FindBone(bone.name) >= 0) Fail(file, where, "a second bone of this name");
        if (b.contains("parent")) {
            // The bone itself is not in the list yet, so only bones listed before it can match.
            // This keeps parents ahead of their children and rules out cycles, including a bone
            // that names itself.
            bone.parent = d->FindBone(Read<std::string>(b["parent"], file, where + ".parent"));
            if (bone.parent < 0) Fail(file, where + ".parent", "no earlier bone of that name");
        }
        if (b.contains("pivot")) bone.pivot = Read<Vec2>(b["pivot"], file, where + ".pivot");
        if (b.contains("rotation")) bone.rotation = Read<float>(b["rotation"], file, where + ".rotation");
        if (b.contains("scale")) bone.scale = Read<Vec2>(b["scale"], file, where + ".scale");
        if (b.contains("sprite")) bone.sprite = Read<std::string>(b["sprite"], file, where + ".sprite");
        if (b.contains("color")) bone.color = Read<Rgba>(b["color"], file, where + ".color");
        // Without an explicit order a bone takes its index, so the third bone gets 2 and later
        // bones draw on top.
        bone.order = b.contains("order") ? Read<int>(b["order"], file, where + ".order") : static_cast<int>(d->bones_.size());
        d->bones_.push_back(std::move(bone));
    }
    if (j.contains("animations")) {
        if (!j["animations"].is_object()) Fail(file, "animations", "expected an object of named clips");
        for (auto& [name, a] : j["animations"].items()) {
            AnimationClip clip;
            clip.name = name;
            const std::string where = "animation '" + name + "'";
            if (!a.is_object()) Fail(file, where, "expected an object");
            float longest = 0;
            if (a.contains("bones")) {
                if (!a["bones"].is_object()) Fail(file, where + ".bones", "expected an object of bone tracks");
                for (auto& [boneName, t] : a["bones"].items()) {
                    BoneTrack track;
                    const std::string tw = where + " bone '" + boneName + "'";
                    track.bone = d->FindBone(boneName);
                    // A misspelt bone or channel name stops the load rather than leaving a track
                    // that silently does nothing.
                    if (track.bone < 0) Fail(file, tw, "no such bone");
                    if (!t.is_object()) Fail(file, tw, "expected an object of channels");
                    for (auto& [channel, keys] : t.items()) {
                        const std::string cw = tw + "." + channel;
                        if (channel == "rotate") track.rotate = ReadKeys<float>(keys, file, cw, longest);
                        else if (channel == "offset") track.offset = ReadKeys<Vec2>(keys, file, cw, longest);
                        else if (channel == "scale") track.scale = ReadKeys<Vec2>(keys, file, cw, longest);
                        else if (channel == "sprite") track.sprite = ReadKeys<std::string>(keys, file, cw, longest);
                        else if (channel == "color") track.color = ReadKeys<Rgba>(keys, file, cw, longest);
                        else Fail(file, cw, "unknown channel (rotate, offset, scale, sprite, color)");
                    }
                    clip.tracks.push_back(std::move(track));
                }
            }
            // A written duration wins even over later keys: with a last key at 1.5 and a duration
            // of 1, the clip lasts 1. Without one, the clip ends at its last key, or at 0 when it
            // has none.
            clip.duration = a.contains("duration") ? Read<float>(a["duration"], file, where + ".duration") : longest;
            if (clip.duration < 0) Fail(file, where + ".duration", "must be 0 or more");
            d->animations_.emplace(name, std::move(clip));
        }
    }
    return d;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name)
{
    // Holds a reference to each loaded rig until the process ends. Failures are not stored, so
    // asking again for a missing or broken rig reads the file and logs the error again.
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string rel = "anim/" + name + ".json";
    auto text = Resources::ReadText(rel);
    if (!text) {
        Log::Error("skeleton '", name, "': no file ", rel);
        return nullptr;
    }
    // Syntax errors from the JSON parser and the errors raised by Fail both derive from
    // std::exception, so one handler covers them.
    try {
        auto d = FromJson(Json::parse(*text), rel);
        cache[name] = d;
        return d;
    } catch (const std::exception& e) {
        Log::Error("skeleton '", name, "': ", e.what());
        return nullptr;
    }
}

// Scans in list order and returns the index, or -1 for an unknown name. FromJson also calls it on
// the half-built rig, where it sees just the bones added so far.
int SkeletonData::FindBone(std::string_view name) const
{
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const AnimationClip* SkeletonData::FindAnimation(std::string_view name) const
{
    // The returned pointer refers into the map, so it is valid only while this rig is alive;
    // whoever keeps it must also hold the rig.
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

std::vector<std::string> SkeletonData::AnimationNames() const
{
    std::vector<std::string> out;
    for (auto& [n, a] : animations_) out.push_back(n);
    return out;
}

} // namespace qm
