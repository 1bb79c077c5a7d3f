#pragma once
// DropwellEvents: an emitter's event with two scene-object arguments. Listeners
// are methods called by name on the components of a target object, wired in the
// level layout:
//   "OnSpawnerAboutEnd": [{"target": "../door", "method": "Open"}]
// Code may add its own listeners with AddListener.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"

namespace qm {
class SceneObject;
}

class DropwellEvents {
public:
    struct Listener {
        qm::Ref<qm::SceneObject> target;
        std::string method;
    };
    std::vector<Listener> listeners;

    void AddListener(std::function<void(qm::SceneObject*, qm::SceneObject*)> f) { code_.push_back(std::move(f)); }
    bool Empty() const { return listeners.empty() && code_.empty(); }
    /// Calls every listener; a target that was destroyed is skipped.
    void Invoke(qm::SceneObject* a, qm::SceneObject* b) const;

private:
    std::vector<std::function<void(qm::SceneObject*, qm::SceneObject*)>> code_;
};

template <> struct qm::FieldCodec<DropwellEvents> {
    static constexpr bool isReference = true;
    static void Load(DropwellEvents& v, const nlohmann::json& j, FieldLoadContext& ctx);
    static nlohmann::json Save(const DropwellEvents& v);
    static void Copy(const DropwellEvents& src, DropwellEvents& dst, const CloneMap& map);
};
