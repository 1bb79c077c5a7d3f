#pragma once
// ComponentType: what the engine knows of a component class — its name, how to
// make one, its serialised fields and its methods callable by name.
//
// Every component class declares its fields and named methods once, in its
// own file:
//
//   void Door::Describe(FieldTable<Door>& f)
//   {
//       f.Field("speed", &Door::speed).Field("target", &Door::target).Method("Open", &Door::Open);
//   }
//   QM_COMPONENT(Door)
//
// That one table serves template loading, cloning and printing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

namespace qm {

using Json = nlohmann::json;

/// One serialised field of a component class, type-erased.
struct FieldInfo {
    std::string name;
    bool isReference = false; // resolved after the whole object tree exists
    std::function<void(Component&, const Json&, FieldLoadContext&)> load;
    std::function<Json(const Component&)> save;
    std::function<void(const Component& src, Component& dst, const CloneMap&)> copy;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create; // empty for abstract classes
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    bool hasUpdate = true, hasFixedUpdate = true, hasLateUpdate = true;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;

    /// The type record of T, built on first use (registered by name or not).
    template <class T> static const ComponentType& Of();
    /// A type registered with QM_COMPONENT, by name; nullptr when unknown.
    static const ComponentType* Find(std::string_view name);
    static std::vector<std::string> RegisteredNames();
    /// Adds T under its name to the lookup used by templates.
    static bool Register(const ComponentType& type);
};

namespace detail {
/// Throws FieldError when a number in `saved` lies outside [min, max].
void CheckRange(const Json& saved, double min, double max);
} // namespace detail

template <class T> class FieldTable {
public:
    explicit FieldTable(ComponentType& type) : type_(type) {}

    /// A field stored in member `member` (of T or of a base of T) under `name`.
    template <class C, class M>
        requires std::is_base_of_v<C, T>
    FieldTable& Field(std::string name, M C::*member)
    {
        FieldInfo f;
        f.name = std::move(name);
        f.isReference = FieldCodec<M>::isReference;
        f.load = [member](Component& c, const Json& j, FieldLoadContext& ctx) {
            FieldCodec<M>::Load(static_cast<C&>(static_cast<T&>(c)).*member, j, ctx);
        };
        f.save = [member](const Component& c) {
            return FieldCodec<M>::Save(static_cast<const C&>(static_cast<const T&>(c)).*member);
        };
        f.copy = [member](const Component& src, Component& dst, const CloneMap& map) {
            FieldCodec<M>::Copy(static_cast<const C&>(static_cast<const T&>(src)).*member,
                                static_cast<C&>(static_cast<T&>(dst)).*member, map);
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    /// A text field that names a method of a component on the object itself, called by name later
    /// (an effect's end message). A name that no component there registers fails the template's check.
    template <class C>
        requires std::is_base_of_v<C, T>
    FieldTable& MethodNameField(std::string name, std::string C::*member)
    {
        Field(std::move(name), member);
        FieldInfo& f = type_.fields.back();
        f.load = [member](Component& c, const Json& j, FieldLoadContext& ctx) {
            std::string& v = static_cast<C&>(static_cast<T&>(c)).*member;
            FieldCodec<std::string>::Load(v, j, ctx);
            if (!v.empty()) ctx.RequireMethod(".", v, "");
        };
        return *this;
    }

    /// Bounds the field declared last: every number in its value (a number, each coordinate of a
    /// point, each item of a list) must lie from `min` to `max`, or the template is refused.
    /// Sizes and radii take a minimum above 0; counts a maximum a phone can hold.
    FieldTable& Range(double min, double max)
    {
        FieldInfo& f = type_.fields.back();
        f.load = [load = f.load, save = f.save, min, max](Component& c, const Json& j, FieldLoadContext& ctx) {
            load(c, j, ctx);
            detail::CheckRange(save(c), min, max);
        };
        return *this;
    }

    /// A method that Invoke, buttons and animation events may call by name.
    template <class C>
        requires std::is_base_of_v<C, T>
    FieldTable& Method(std::string name, void (C::*method)())
    {
        type_.methods.push_back({std::move(name), [method](Component& c) { (static_cast<C&>(static_cast<T&>(c)).*method)(); }});
        return *this;
    }

    /// Takes over the fields and methods a base class declares.
    template <class B>
        requires std::is_base_of_v<B, T>
    FieldTable& Base()
    {
        const ComponentType& base = ComponentType::Of<B>();
        type_.fields.insert(type_.fields.end(), base.fields.begin(), base.fields.end());
        type_.methods.insert(type_.methods.end(), base.methods.begin(), base.methods.end());
        return *this;
    }

private:
    ComponentType& type_;
};

namespace detail {
template <class T> concept HasDescribe = requires(FieldTable<T>& f) { T::Describe(f); };
std::string DemangledName(const char* mangled);
} // namespace detail

template <class T> const ComponentType& ComponentType::Of()
{
    static const ComponentType type = [] {
        ComponentType t;
        t.name = detail::DemangledName(typeid(T).name());
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            t.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        // A class that does not override a step is left out of that step's list.
        t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        t.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        if constexpr (detail::HasDescribe<T>) {
            FieldTable<T> table(t);
            T::Describe(table);
        }
        return t;
    }();
    return type;
}

} // namespace qm

/// Registers a component class by its name for templates. Put it in the class's .cpp file.
#define QM_COMPONENT(T) \
    static const bool qmRegistered_##T = ::qm::ComponentType::Register(::qm::ComponentType::Of<T>());
