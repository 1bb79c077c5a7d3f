/*
 * Calls an emitter event's listeners and moves the layout-wired ones to and from JSON and between
 * clones. Listeners added in code live in a separate list that loading, saving and copying leave
 * alone.
 */
#include "game/liquid/DropwellEvents.h"

#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"

using namespace qm;

void DropwellEvents::Invoke(SceneObject* a, SceneObject* b) const
{
    // Both lists are walked as copies, so a listener may add or remove listeners during the call.
    // Code listeners run first and are the only ones given a and b.
    for (const auto& f : std::vector(code_)) f(a, b);
    for (const Listener& l : std::vector(listeners)) {
        SceneObject* t = l.target;
        if (!t) continue;
        for (const auto& c : t->Components()) {
            if (c->IsDestroyed()) continue;
            // Every live component of the target that has the method is called, not just the
            // first.
            if (const MethodInfo* m = c->Type().FindMethod(l.method)) m->call(*c);
        }
    }
}

void FieldCodec<DropwellEvents>::Load(DropwellEvents& v, const nlohmann::json& j, FieldLoadContext& ctx)
{
    if (j.is_null()) {
        v.listeners.clear();
        return;
    }
    if (!j.is_array()) detail::Expected("a list of {\"target\": path, \"method\": name}", j);
    // Items gather in a local list, so a bad one throws before the current listeners are touched.
    std::vector<DropwellEvents::Listener> out;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        if (!e.is_object() || !e.contains("method") || !e["method"].is_string())
            throw FieldError("item " + std::to_string(i) + ": expected {\"target\": path, \"method\": name}");
        DropwellEvents::Listener l;
        l.method = e["method"].get<std::string>();
        if (e.contains("target")) {
            try {
                FieldCodec<Ref<SceneObject>>::Load(l.target, e["target"], ctx);
                // Checks at load time that the named object has the method, so a misspelt name
                // fails here and not silently in Invoke.
                if (e["target"].is_string() && !e["target"].get<std::string>().empty())
                    ctx.RequireMethod(e["target"].get<std::string>(), l.method, "");
            } catch (const FieldError& err) {
                // Adds the position, counted from 0, so the second entry reports as item 1.
                throw FieldError("item " + std::to_string(i) + ": " + err.what());
            }
        }
        out.push_back(std::move(l));
    }
    v.listeners = std::move(out);
}

nlohmann::json FieldCodec<DropwellEvents>::Save(const DropwellEvents& v)
{
    nlohmann::json a = nlohmann::json::array();
    for (const auto& l : v.listeners) a.push_back({{"target", FieldCodec<Ref<SceneObject>>::Save(l.target)}, {"method", l.method}});
    return a;
}

void FieldCodec<DropwellEvents>::Copy(const DropwellEvents& src, DropwellEvents& dst, const CloneMap& map)
{
    dst.listeners.resize(src.listeners.size());
    for (std::size_t i = 0; i < src.listeners.size(); ++i) {
        dst.listeners[i].method = src.listeners[i].method;
        // Remap turns a target inside the cloned tree into its counterpart there.
        dst.listeners[i].target.Reset(map.Remap(src.listeners[i].target.Get()));
    }
}
