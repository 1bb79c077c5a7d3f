/*
 * Calls a method by name on a referenced object, and loads, saves and clones such bindings. Load
 * checks a named target for the method up front, while Call looks the method up anew each time and
 * reports failure by its result and a log line.
 */
#include "engine/ui/MethodCall.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"

namespace qm {

bool MethodCall::Call() const
{
    SceneObject* o = target.Get();
    // The reference may still give an object that is already marked destroyed, so both cases are
    // tested.
    if (!o || o->IsDestroyed()) {
        Log::Error("interface: the target of '", method, "' is gone");
        return false;
    }
    for (const auto& c : o->Components()) {
        // An empty `component` matches every component, so the first one with the method is
        // called.
        if (!component.empty() && c->Type().name != component) continue;
        if (const MethodInfo* m = c->Type().FindMethod(method)) {
            Ref<Component> keep(c.get());
            m->call(*c);
            return true;
        }
    }
    Log::Error("interface: '", o->Path(), "' has no method '", method, "'", component.empty() ? "" : " on ", component);
    return false;
}

void FieldCodec<MethodCall>::Load(MethodCall& v, const nlohmann::json& j, FieldLoadContext& ctx)
{
    if (!j.is_object()) detail::Expected("a call {\"target\": path, \"method\": name}", j);
    auto method = j.find("method");
    if (method == j.end() || !method->is_string() || method->get<std::string>().empty()) {
        throw FieldError("a call needs \"method\", the name of a method");
    }
    // Unknown keys are refused, so a misspelt optional "component" is reported instead of being
    // ignored.
    for (auto& [key, value] : j.items()) {
        if (key != "target" && key != "method" && key != "component") {
            throw FieldError("a call has no field \"" + key + "\"");
        }
    }
    MethodCall out;
    out.method = method->get<std::string>();
    if (auto c = j.find("component"); c != j.end()) FieldCodec<std::string>::Load(out.component, *c, ctx);
    auto t = j.find("target");
    if (t == j.end()) throw FieldError("a call needs \"target\", the path of an object");
    FieldCodec<Ref<SceneObject>>::Load(out.target, *t, ctx);
    // An empty or non-text target skips this check; a wrong method name then shows only when Call
    // logs it.
    if (t->is_string() && !t->get<std::string>().empty()) ctx.RequireMethod(t->get<std::string>(), out.method, out.component);
    v = std::move(out);
}

nlohmann::json FieldCodec<MethodCall>::Save(const MethodCall& v)
{
    nlohmann::json j{{"target", FieldCodec<Ref<SceneObject>>::Save(v.target)}, {"method", v.method}};
    if (!v.component.empty()) j["component"] = v.component;
    return j;
}

void FieldCodec<MethodCall>::Copy(const MethodCall& src, MethodCall& dst, const CloneMap& map)
{
    dst.method = src.method;
    dst.component = src.component;
    // Only the target needs the clone map, as the names are the same in the source and the clone.
    FieldCodec<Ref<SceneObject>>::Copy(src.target, dst.target, map);
}

} // namespace qm
