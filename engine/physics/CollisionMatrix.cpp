/*
 * Turns the project's physics settings document into a PhysicsSettings value, layer matrix
 * included. Loading goes from text to strict JSON to field-by-field reading, and each stage falls
 * back to defaults instead of failing. A malformed file loses all its settings, while a bad field
 * or ignore entry costs only itself.
 */
#include "engine/physics/CollisionMatrix.h"

#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"
#include "engine/scene/Resources.h"

namespace qm {

void CollisionMatrix::SetIgnore(int a, int b, bool ignore)
{
    // Checked before the shifts below, which are undefined for a negative count or one of 32 and
    // more.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("physics layers are 0-31; cannot change the pair ", a, ", ", b);
        return;
    }
    const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
    if (ignore) {
        // Both rows change together, so Collides(a, b) equals Collides(b, a). Ignoring 20 and 21
        // clears bit 21 of row 20 and bit 20 of row 21; for a pair such as 5, 5 both lines clear
        // the same bit.
        rows_[ia] &= ~(1u << b);
        rows_[ib] &= ~(1u << a);
    } else {
        rows_[ia] |= 1u << b;
        rows_[ib] |= 1u << a;
    }
}

CollisionMatrix CollisionMatrix::FromJson(const nlohmann::json& settings, const std::string& file)
{
    CollisionMatrix m;
    if (!settings.is_object()) return m;
    auto it = settings.find("ignore");
    if (it == settings.end()) return m;
    if (!it->is_array()) {
        Log::Error(file, ": field 'ignore': expected a list of layer pairs [a, b]");
        return m;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& pair = (*it)[i];
        // The order of these tests matters: the array and size checks guard the indexing, and the
        // type checks guard get<int>(), which throws on a string or null.
        const bool ok = pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() &&
                        pair[1].is_number_integer() && pair[0].get<int>() >= 0 && pair[0].get<int>() <= 31 &&
                        pair[1].get<int>() >= 0 && pair[1].get<int>() <= 31;
        if (!ok) {
            Log::Error(file, ": field 'ignore', entry ", i, ": expected a pair of layers 0-31, found ", pair.dump());
            continue;
        }
        m.SetIgnore(pair[0].get<int>(), pair[1].get<int>(), true);
    }
    return m;
}

PhysicsSettings PhysicsSettings::FromJson(const nlohmann::json& j, const std::string& file)
{
    PhysicsSettings s;
    if (!j.is_object()) {
        Log::Error(file, ": expected an object of physics settings");
        return s;
    }
    if (auto g = j.find("gravity"); g != j.end()) {
        if (g->is_array() && g->size() == 2 && (*g)[0].is_number() && (*g)[1].is_number()) {
            s.gravity = {(*g)[0].get<float>(), (*g)[1].get<float>()};
        } else {
            Log::Error(file, ": field 'gravity': expected [x, y]");
        }
    }
    // Leaves `out` at its default when the key is absent or refused; 0, 101 and 2.5 are all
    // refused.
    auto iterations = [&](const char* key, int& out) {
        auto v = j.find(key);
        if (v == j.end()) return;
        if (v->is_number_integer() && v->get<int>() >= 1 && v->get<int>() <= 100) out = v->get<int>();
        else Log::Error(file, ": field '", key, "': expected a whole number 1-100");
    };
    iterations("velocityIterations", s.velocityIterations);
    iterations("positionIterations", s.positionIterations);
    auto positive = [&](const char* key, float& out) {
        auto v = j.find(key);
        if (v == j.end()) return;
        // Zero is accepted, despite the lambda's name.
        if (v->is_number() && v->get<float>() >= 0) out = v->get<float>();
        else Log::Error(file, ": field '", key, "': expected a number of at least 0");
    };
    positive("restSpeed", s.restSpeed);
    positive("restTime", s.restTime);
    // The whole document is passed because "ignore" sits at its top level, beside "gravity".
    s.matrix = CollisionMatrix::FromJson(j, file);
    return s;
}

PhysicsSettings PhysicsSettings::LoadProject()
{
    const std::string rel = "settings/Physics2D.json";
    auto text = Resources::ReadText(rel);
    if (!text) return {};
    // The resolved path is used only to name the file in log messages.
    const auto path = Resources::Find(rel).value_or(rel);
    nlohmann::json j;
    try {
        j = ParseStrictJson(*text); // a key given twice is refused, not silently the second
    } catch (const JsonError& e) {
        Log::Error(path, e.where.empty() ? "" : ": at " + e.where, ": ", e.what(), "; physics uses its default settings");
        return {};
    }
    return FromJson(j, path);
}

} // namespace qm
