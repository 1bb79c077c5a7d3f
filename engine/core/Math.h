/*
 * Supplies the vector, colour and stepping arithmetic as stateless inline functions that take and
 * return values. The Lerp overloads pass their fraction through Clamp01, so they stay between
 * their end points, while the MoveTowards overloads step by a distance and return the target
 * itself once it is within reach. Angles are given in degrees and converted with DEG2RAD just
 * before the trigonometry.
 */
#pragma once
// Small value types in world units. Plain structs, freely copied.
#include <algorithm>
#include <cmath>

namespace qm {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Zero is not checked: dividing by it gives infinities or NaN, so test the divisor first, as
    // Normalized() does.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares the floats exactly. Results of different calculations may differ in the last bit;
    // compare Distance() with a tolerance for those.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing: being within 5 units is SqrLength() <= 25.
    constexpr float SqrLength() const { return x * x + y * y; }
    // (3, 4) becomes (0.6, 0.8). A vector of length 1e-6 or less gives zero instead of a division
    // by almost nothing, so callers cannot count on a result of length 1.
    Vec2 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vec2{}; }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // The z part of the 3D cross product: positive when b lies counter-clockwise of a, as (1, 0)
    // and (0, 1) give 1, and 0 when they are parallel.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {} // NOLINT: 2D points widen freely, as in the game's maths
    // Drops z without a cast, so a Vec3 passed through a Vec2 function comes back with z = 0.
    constexpr operator Vec2() const { return {x, y}; } // NOLINT
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vec3{}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

/// A colour: four floats from 0 to 1.
struct Rgba {
    // The default is opaque white. The range is not enforced; values outside 0 to 1 are kept as
    // given.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Rgba&) const = default;
    static constexpr Rgba White() { return {1, 1, 1, 1}; }
    static constexpr Rgba Black() { return {0, 0, 0, 1}; }
    // Transparent black, not transparent white: halfway from Clear() to White() is (0.5, 0.5, 0.5,
    // 0.5), a grey.
    static constexpr Rgba Clear() { return {0, 0, 0, 0}; }
};

inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
// Counts z: (0, 0, 0) to (3, 4, 12) is 13, but 5 as Vec2. A call with one Vec2 and one Vec3 is
// ambiguous and does not compile.
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
// NaN fails both comparisons and is returned unchanged.
constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Lerp(10, 20, 1.5) is 20, not 25. At t = 1 the sum a + (b - a) can miss b by a rounding error
// when the two differ greatly in size.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
constexpr Rgba Lerp(Rgba a, Rgba b, float t)
{
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
/// Moves `current` towards `target` by at most `maxDelta`.
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta)
{
    Vec3 d = target - current;
    float len = d.Length();
    // For a maxDelta of zero or more, the first test already catches a zero distance; the second
    // prevents a division by zero when maxDelta is negative.
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}
inline Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta)
{
    const Vec2 d = target - current;
    const float len = d.Length();
    if (len <= maxDelta || len == 0) return target;
    // From (0, 0) towards (3, 4) with maxDelta 2 the length is 5 and the factor 0.4, giving (1.2,
    // 1.6).
    return current + d * (maxDelta / len);
}
inline float MoveTowards(float current, float target, float maxDelta)
{
    // Returns the target itself, so callers may test arrival with ==. From 0 to 1 in steps of 0.4
    // the values are 0.4, 0.8 and 1.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
/// Rotates v by `degrees` counter-clockwise.
inline Vec2 Rotate(Vec2 v, float degrees)
{
    // (1, 0) turned by 90 degrees gives (0, 1) only nearly, as the float cosine is not exactly 0.
    float c = std::cos(degrees * DEG2RAD), s = std::sin(degrees * DEG2RAD);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace qm
