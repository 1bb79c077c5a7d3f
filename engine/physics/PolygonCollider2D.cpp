/*
 * Turns an outline of points, convex or not, into convex pieces of at most 8 points, the default
 * limit of a Box2D polygon. BuildShapes cleans the outline, makes it counter-clockwise and passes
 * it whole to AddConvex if it already fits. Otherwise the helpers cut it into triangles and
 * greedily join these into larger pieces. The helpers rely on the counter-clockwise order, so the
 * winding must be settled before they run.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace qm {
namespace {
using Poly = std::vector<Vec2>;

// Shoelace sum, positive for counter-clockwise order: (0,0), (1,0), (1,1), (0,1) gives 0.5 * (0 +
// 1 + 1 + 0) = 1.
float SignedArea(const Poly& p)
{
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

bool IsConvex(const Poly& p) // counter-clockwise
{
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        // The small tolerance lets straight corners and rounding noise pass as convex.
        if (Vec2::Cross(b - a, c - b) < -1e-7f) return false;
    }
    return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c)
{
    // Strict tests: a point exactly on an edge counts as outside and doesn't block an ear.
    return Vec2::Cross(b - a, p - a) > 0 && Vec2::Cross(c - b, p - b) > 0 && Vec2::Cross(a - c, p - c) > 0;
}

/// Ear clipping of a simple counter-clockwise polygon.
std::vector<Poly> Triangulate(Poly p)
{
    std::vector<Poly> out;
    std::size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        const std::size_t n = p.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (Vec2::Cross(b - a, c - b) <= 0) continue; // reflex or flat corner
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                empty = !InTriangle(p[k], a, b, c);
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // not simple: give up on the rest
    }
    // The last triangle is kept only if it has positive area; after an early break more than 3
    // points remain and are dropped.
    if (p.size() == 3 && SignedArea(p) > 0) out.push_back(p);
    return out;
}

/// Joins `b` into `a` when they share an edge and the result stays convex with at most 8 points.
bool TryMerge(Poly& a, const Poly& b)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Vec2 p = a[i], q = a[(i + 1) % a.size()];
        for (std::size_t k = 0; k < b.size(); ++k) {
            // Both polygons run counter-clockwise, so a shared edge appears in opposite
            // directions.
            if (!(b[k] == q && b[(k + 1) % b.size()] == p)) continue;
            Poly m(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            // Skips b's two shared points and inserts the others between p and q: {A,B,C} with
            // {A,C,D} becomes {A,B,C,D}.
            for (std::size_t s = 2; s < b.size(); ++s) m.push_back(b[(k + s) % b.size()]);
            m.insert(m.end(), a.begin() + static_cast<std::ptrdiff_t>(i) + 1, a.end());
            if (m.size() > 8 || !IsConvex(m)) return false;
            a = std::move(m);
            return true;
        }
    }
    return false;
}
} // namespace

void PolygonCollider2D::Describe(FieldTable<PolygonCollider2D>& f)
{
    f.Base<Collider2D>().Field("points", &PolygonCollider2D::points_);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> p)
{
    points_ = std::move(p);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes()
{
    Poly p;
    for (Vec2 v : points_) {
        v += offset();
        // Near-duplicates are measured against the last point kept, so tiny edges never reach the
        // corner tests.
        if (p.empty() || Distance(p.back(), v) > 1e-4f) p.push_back(v);
    }
    while (p.size() > 1 && Distance(p.front(), p.back()) <= 1e-4f) p.pop_back();
    if (p.size() < 3 || std::fabs(SignedArea(p)) < 1e-6f) {
        Log::Warn("PolygonCollider2D on '", object().Path(), "' has fewer than 3 usable points; it has no shape");
        return;
    }
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (p.size() <= 8 && IsConvex(p)) {
        AddConvex(p.data(), static_cast<int>(p.size()));
        return;
    }
    std::vector<Poly> pieces;
    for (Poly& t : Triangulate(p)) {
        bool merged = false;
        for (Poly& piece : pieces) {
            // The first piece that accepts the triangle grows in place; finished pieces are not
            // joined with each other.
            if ((merged = TryMerge(piece, t))) break;
        }
        if (!merged) pieces.push_back(std::move(t));
    }
    for (const Poly& piece : pieces) AddConvex(piece.data(), static_cast<int>(piece.size()));
}

QM_COMPONENT(PolygonCollider2D)

} // namespace qm
