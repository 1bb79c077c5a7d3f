/*
 * Keeps the lookup from class name to type record and turns template JSON into field values.
 * QM_COMPONENT fills the registry during static initialisation; Find then serves lookups by name.
 * The codecs check a value's shape first and its numbers next, and throw FieldError on a mismatch,
 * with the shared helpers in detail wording the message.
 */
#include "engine/scene/ComponentType.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace qm {
namespace {
// Built on first use, because registrations run from static initialisers in several source files
// whose relative order is not fixed. The transparent comparator lets Find search with a
// string_view without building a string.
std::map<std::string, const ComponentType*, std::less<>>& Registry()
{
    static std::map<std::string, const ComponentType*, std::less<>> registry;
    return registry;
}
} // namespace

const FieldInfo* ComponentType::FindField(std::string_view n) const
{
    // The first match wins, so if a class declares Base first and then repeats a name, the base
    // entry is found.
    for (const FieldInfo& f : fields) {
        if (f.name == n) return &f;
    }
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view n) const
{
    for (const MethodInfo& m : methods) {
        if (m.name == n) return &m;
    }
    return nullptr;
}

const ComponentType* ComponentType::Find(std::string_view name)
{
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentType::RegisteredNames()
{
    std::vector<std::string> names;
    for (auto& [name, type] : Registry()) names.push_back(name);
    return names;
}

bool ComponentType::Register(const ComponentType& type)
{
    // The map keeps a pointer, so the record must outlive it; records from Of are statics. The
    // first class keeps a contested name, and registering the same record again returns false
    // without logging.
    auto [it, added] = Registry().emplace(type.name, &type);
    if (!added && it->second != &type) {
        Log::Error("two component classes are registered as '", type.name, "'");
    }
    return added;
}

namespace detail {
std::string DemangledName(const char* mangled)
{
    int status = 0;
    // The buffer comes from malloc and is released with free, which accepts null. If demangling
    // fails, the mangled name is used.
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && out ? out : mangled;
    std::free(out);
    // Template names use the bare class name, without namespaces.
    const auto colon = name.rfind("::");
    // "qm::TrailView" has its last "::" at 2, so the name starts at 4: "TrailView".
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

std::string RefTargetPath(const Object* target)
{
    // A component reference yields the path of its object; null matches neither cast and gives an
    // empty path.
    if (auto* o = dynamic_cast<const SceneObject*>(target)) return o->Path();
    if (auto* c = dynamic_cast<const Component*>(target)) return c->object().Path();
    return {};
}

std::string JsonKind(const nlohmann::json& j)
{
    switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "true/false";
    case nlohmann::json::value_t::string: return "text";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::number_float: return "a number with a fraction";
    default: return "a number";
    }
}

void CheckRange(const Json& saved, double min, double max)
{
    // Lists are checked item by item at any depth: [3, 0.5] against 0 to 1 fails on the 3. Values
    // that are not numbers pass.
    if (saved.is_array()) {
        for (const Json& x : saved) CheckRange(x, min, max);
        return;
    }
    if (!saved.is_number()) return;
    const double v = saved.get<double>();
    // Written as a negation so that NaN, which fails every comparison, is rejected.
    // FieldTable::Range calls this after loading, so the component already holds the refused value
    // when this throws.
    if (!(v >= min && v <= max)) {
        std::ostringstream s;
        s << "the number " << v << " is outside " << min << " to " << max;
        throw FieldError(s.str());
    }
}

void Expected(const char* what, const nlohmann::json& j)
{
    // Always throws, so callers may rely on the tested shape in the lines after the call.
    throw FieldError(std::string("expected ") + what + ", found " + JsonKind(j));
}
} // namespace detail

namespace {
float Number(const nlohmann::json& j, const char* what)
{
    if (!j.is_number()) detail::Expected(what, j);
    const double d = j.get<double>();
    // Tested as a double, before narrowing to float.
    if (!(std::abs(d) <= MAX_FIELD_NUMBER)) throw FieldError(std::string(what) + ": the number " + j.dump() + " is outside -1e6 to 1e6");
    return static_cast<float>(d);
}
} // namespace

void FieldCodec<Vec2>::Load(Vec2& v, const nlohmann::json& j, FieldLoadContext&)
{
    if (!j.is_array() || j.size() != 2) detail::Expected("[x, y]", j);
    // The new value is complete before the assignment, so a bad coordinate leaves v unchanged.
    v = {Number(j[0], "[x, y]"), Number(j[1], "[x, y]")};
}

void FieldCodec<Vec3>::Load(Vec3& v, const nlohmann::json& j, FieldLoadContext&)
{
    if (!j.is_array() || j.size() < 2 || j.size() > 3) detail::Expected("[x, y] or [x, y, z]", j);
    v = {Number(j[0], "[x, y, z]"), Number(j[1], "[x, y, z]"), j.size() == 3 ? Number(j[2], "[x, y, z]") : 0.0f};
}

void FieldCodec<Rgba>::Load(Rgba& v, const nlohmann::json& j, FieldLoadContext&)
{
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The length test comes first, so s[0] is not read from an empty string. Checking each
        // digit here also keeps stoi below from throwing.
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        std::all_of(s.begin() + 1, s.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
        if (!ok) throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
        // "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1 because there is no fourth
        // pair.
        auto byte = [&](std::size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
        v = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) detail::Expected("[r, g, b, a] or \"#rrggbb\"", j);
    // List components are used as given, not divided by 255, and may exceed 1; a missing alpha is
    // 1.
    v = {Number(j[0], "a colour"), Number(j[1], "a colour"), Number(j[2], "a colour"), j.size() == 4 ? Number(j[3], "a colour") : 1.0f};
}

} // namespace qm
