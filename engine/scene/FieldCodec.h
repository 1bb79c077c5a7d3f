#pragma once
// FieldCodec<T>: how a field type is read from a template, written for
// printing, and copied when an object tree is cloned. Specialise it for a new
// field type (assets do: sounds, sprites).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace qm {

class SceneObject;
class Node;

/// Thrown by a codec for a value of the wrong shape; the loader adds file, object path and field.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What a codec may ask while a template is loaded.
class FieldLoadContext {
public:
    virtual ~FieldLoadContext() = default;
    /// The object a reference path names, seen from the object being loaded. Throws FieldError
    /// when nothing answers to the path. Returns nullptr while a template is only being checked.
    virtual SceneObject* ResolveObject(const std::string& path) = 0;
    /// While a template is checked: throws FieldError unless the object at `path` (a reference
    /// path; "." is the object being loaded) carries a component, of the class `component` when
    /// that is not empty, that registers a method called `method`. Live loads, whose template was
    /// checked already, do nothing here.
    virtual void RequireMethod(const std::string& path, const std::string& method, const std::string& component)
    {
        (void)path, (void)method, (void)component;
    }
};

/// Old object → its copy, while an object tree is cloned. References to objects outside
/// the copied tree are kept as they are.
class CloneMap {
public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    template <class T> T* Remap(T* old) const
    {
        if (!old) return nullptr;
        const Object* key;
        if constexpr (std::is_base_of_v<Object, T>) key = old;
        else key = dynamic_cast<const Object*>(old);
        auto it = map_.find(key);
        if (it == map_.end()) return old;
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(it->second);
        else return dynamic_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

namespace detail {
std::string RefTargetPath(const Object* target);
std::string JsonKind(const nlohmann::json& j);
[[noreturn]] void Expected(const char* what, const nlohmann::json& j);
} // namespace detail

template <class T, class = void> struct FieldCodec {
    static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
};

template <class T> struct PlainCodec {
    static constexpr bool isReference = false;
    static void Copy(const T& src, T& dst, const CloneMap&) { dst = src; }
};

template <> struct FieldCodec<bool> : PlainCodec<bool> {
    static void Load(bool& v, const nlohmann::json& j, FieldLoadContext&)
    {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) v = j.get<int>() == 1;
        else detail::Expected("true or false", j);
    }
    static nlohmann::json Save(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : PlainCodec<T> {
    static void Load(T& v, const nlohmann::json& j, FieldLoadContext&)
    {
        if (!j.is_number_integer()) detail::Expected("a whole number", j);
        // A number that does not fit the field would wrap round to some other value.
        const bool fits = j.is_number_unsigned()
                              ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                              : std::in_range<T>(j.get<std::int64_t>());
        if (!fits) {
            throw FieldError("the whole number " + j.dump() + " is outside " + std::to_string(std::numeric_limits<T>::min()) +
                             " to " + std::to_string(std::numeric_limits<T>::max()));
        }
        v = j.get<T>();
    }
    static nlohmann::json Save(T v) { return v; }
};

/// The largest size of a number a template field takes: past it a value is a slip, and the
/// physics or the drawing would not survive it (1e39, NaN and infinity are never numbers here).
inline constexpr double MAX_FIELD_NUMBER = 1e6;

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCodec<T> {
    static void Load(T& v, const nlohmann::json& j, FieldLoadContext&)
    {
        if (!j.is_number()) detail::Expected("a number", j);
        const double d = j.get<double>();
        if (!(std::abs(d) <= MAX_FIELD_NUMBER)) throw FieldError("the number " + j.dump() + " is outside -1e6 to 1e6");
        v = static_cast<T>(d);
    }
    static nlohmann::json Save(T v) { return v; }
};

/// The values an enumeration takes, from `first` to `last`; every enumeration that is a template
/// field declares them next to itself with QM_ENUM_VALUES, so a file cannot name a value the code
/// has never heard of.
template <class T> struct EnumValues;

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> : PlainCodec<T> {
    static void Load(T& v, const nlohmann::json& j, FieldLoadContext&)
    {
        static_assert(requires { EnumValues<T>::last; }, "declare the enumeration's values with QM_ENUM_VALUES");
        if (!j.is_number_integer()) detail::Expected("a whole number (enumeration value)", j);
        const auto n = j.is_number_unsigned() ? static_cast<long long>(std::min<std::uint64_t>(j.get<std::uint64_t>(), 1ull << 62)) : j.get<long long>();
        if (n < EnumValues<T>::first || n > EnumValues<T>::last) {
            throw FieldError("unknown value " + j.dump() + " (the values are " + std::to_string(EnumValues<T>::first) + " to " +
                             std::to_string(EnumValues<T>::last) + ")");
        }
        v = static_cast<T>(n);
    }
    static nlohmann::json Save(T v) { return static_cast<std::underlying_type_t<T>>(v); }
};

template <> struct FieldCodec<std::string> : PlainCodec<std::string> {
    static void Load(std::string& v, const nlohmann::json& j, FieldLoadContext&)
    {
        if (!j.is_string()) detail::Expected("text", j);
        v = j.get<std::string>();
    }
    static nlohmann::json Save(const std::string& v) { return v; }
};

template <> struct FieldCodec<Vec2> : PlainCodec<Vec2> {
    static void Load(Vec2& v, const nlohmann::json& j, FieldLoadContext&);
    static nlohmann::json Save(Vec2 v) { return {v.x, v.y}; }
};
template <> struct FieldCodec<Vec3> : PlainCodec<Vec3> {
    static void Load(Vec3& v, const nlohmann::json& j, FieldLoadContext&);
    static nlohmann::json Save(Vec3 v) { return {v.x, v.y, v.z}; }
};
/// A colour as [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
template <> struct FieldCodec<Rgba> : PlainCodec<Rgba> {
    static void Load(Rgba& v, const nlohmann::json& j, FieldLoadContext&);
    static nlohmann::json Save(Rgba v) { return {v.r, v.g, v.b, v.a}; }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static constexpr bool isReference = FieldCodec<T>::isReference;
    static void Load(std::vector<T>& v, const nlohmann::json& j, FieldLoadContext& ctx)
    {
        if (!j.is_array()) detail::Expected("a list", j);
        std::vector<T> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Load(out[i], j[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
        }
        v = std::move(out);
    }
    static nlohmann::json Save(const std::vector<T>& v)
    {
        nlohmann::json a = nlohmann::json::array();
        for (const T& x : v) a.push_back(FieldCodec<T>::Save(x));
        return a;
    }
    static void Copy(const std::vector<T>& src, std::vector<T>& dst, const CloneMap& map)
    {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(src[i], dst[i], map);
    }
};

namespace detail {
/// The T a reference to `o` means: the object itself, its Node, or its first component of type T.
/// (A template on O so that SceneObject may still be incomplete here.)
template <class T, class O> T* RefTargetOn(O* o)
{
    if constexpr (std::is_same_v<T, SceneObject>) return o;
    else if constexpr (std::is_same_v<T, Node>) return &o->node();
    else return o->template GetComponent<T>();
}
} // namespace detail

/// A reference: a path of object names (see docs/templates.md); the target must carry a T.
template <class T> struct FieldCodec<Ref<T>> {
    static constexpr bool isReference = true;
    static void Load(Ref<T>& v, const nlohmann::json& j, FieldLoadContext& ctx)
    {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            v.Reset();
            return;
        }
        if (!j.is_string()) Expected("a reference path (text)", j);
        const std::string path = j.get<std::string>();
        auto* o = ctx.ResolveObject(path);
        if (!o) {
            v.Reset();
            return;
        }
        T* target = detail::RefTargetOn<T>(o);
        if (!target) throw FieldError("the object at '" + path + "' has no component of the referenced type");
        v.Reset(target);
    }
    static nlohmann::json Save(const Ref<T>& v)
    {
        T* t = v.Get();
        if (!t) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) return detail::RefTargetPath(t);
        else return detail::RefTargetPath(dynamic_cast<const Object*>(t));
    }
    static void Copy(const Ref<T>& src, Ref<T>& dst, const CloneMap& map) { dst.Reset(map.Remap(src.Get())); }

private:
    [[noreturn]] static void Expected(const char* what, const nlohmann::json& j) { detail::Expected(what, j); }
};

} // namespace qm

/// Declares the values of an enumeration used as a template field (at namespace scope, outside qm).
#define QM_ENUM_VALUES(T, firstValue, lastValue)                           \
    template <> struct qm::EnumValues<T> {                                 \
        static constexpr long long first = static_cast<long long>(firstValue); \
        static constexpr long long last = static_cast<long long>(lastValue);   \
    };
