#pragma once
// MethodCall: a call of a named method on an object, written in a template as
//   {"target": "/Panels/MessagePanel", "method": "Close"}
// (optionally with "component": "MessagePanel" to pick among several). The method
// is one that the component's class registers in its field table (Method(...));
// the first component of the target object that has it is called.
#include <string>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"

namespace qm {

class SceneObject;

struct MethodCall {
    Ref<SceneObject> target;
    std::string method;
    std::string component;

    /// Calls it. False (and a log line naming the object and the method) when the target is gone
    /// or has no such method.
    bool Call() const;
};

template <> struct FieldCodec<MethodCall> {
    static constexpr bool isReference = true;
    static void Load(MethodCall& v, const nlohmann::json& j, FieldLoadContext& ctx);
    static nlohmann::json Save(const MethodCall& v);
    static void Copy(const MethodCall& src, MethodCall& dst, const CloneMap& map);
};

} // namespace qm
