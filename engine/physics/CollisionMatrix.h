#pragma once
// CollisionMatrix: which physics layers touch which, 32 x 32, symmetric. Box2D's
// own filter bits are not used: the contact filter asks this matrix.
//
// Project settings file (assets/settings/Physics2D.json):
//   { "gravity": [0, -9.81], "velocityIterations": 8, "positionIterations": 3,
//     "restSpeed": 0.1, "restTime": 0.5, "ignore": [[20, 21], [5, 5]] }
// Every pair not listed collides.
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace qm {

class CollisionMatrix {
public:
    /// Everything collides with everything.
    CollisionMatrix() { rows_.fill(0xFFFFFFFFu); }

    bool Collides(int a, int b) const { return (rows_[Index(a)] >> Index(b) & 1u) != 0; }
    void SetIgnore(int a, int b, bool ignore);
    /// The layers that layer `a` collides with.
    LayerMask MaskOf(int a) const { return LayerMask(rows_[Index(a)]); }

    /// Reads the "ignore" list of a settings document. Bad entries are logged with `file` and the
    /// entry's position and skipped; the rest still applies.
    static CollisionMatrix FromJson(const nlohmann::json& settings, const std::string& file);

private:
    static std::size_t Index(int layer) { return static_cast<std::size_t>(layer & 31); }
    std::array<std::uint32_t, 32> rows_{};
};

/// The world settings a project file may give.
struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    /// Bodies that settle (Body2D::settles) are put to sleep once they and every body they touch
    /// have moved slower than `restSpeed` (m/s, and 30 degrees/s) for `restTime` seconds.
    float restSpeed = 0.1f;
    float restTime = 0.5f;
    CollisionMatrix matrix;

    /// Parses a settings document; problems are logged (naming `file`) and defaults kept.
    static PhysicsSettings FromJson(const nlohmann::json& j, const std::string& file);
    /// settings/Physics2D.json below the asset roots; defaults (logged as an error when the file is
    /// unreadable or not JSON, silently when it is absent).
    static PhysicsSettings LoadProject();
};

} // namespace qm
