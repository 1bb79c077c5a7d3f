/*
 * Records where the object has been and draws the path as a chain of quads. LateUpdate drops
 * expired points from the front and adds or moves the newest at the back, so points_ stays ordered
 * by birth time. Submit only reads that list, deriving width and colour from each point's age.
 */
#include "engine/render/TrailView.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace qm {

void TrailView::LateUpdate()
{
    // Expiry comes before the emitting test, so a trail that stops emitting still runs out.
    const double now = scene().clock().time;
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    if (!emitting) return;
    const Vec2 p = node().Position2D();
    // The distance is measured from the last fixed point, not from the moving head. With 0.05 and
    // a fixed point at 0, a head at 0.03 moves to 0.04; at 0.06 a new head is added and 0.04 stays
    // fixed.
    if (points_.size() >= 2 && Distance(points_[points_.size() - 2].pos, p) < minVertexDistance) {
        points_.back() = {p, now}; // the head follows the object until it has moved far enough
    } else if (points_.empty() || Distance(points_.back().pos, p) > 1e-5f) {
        points_.push_back({p, now});
    }
}

void TrailView::Submit(DrawContext& dc)
{
    // A ribbon needs two points, and time divides the ages below.
    if (!sprite || points_.size() < 2 || time <= 0) return;
    const SpriteAtlas& atlas = *sprite.Atlas();
    const SpriteFrame& f = sprite.Frame();
    const float aw = static_cast<float>(atlas.Width()), ah = static_cast<float>(atlas.Height());
    // The sprite's middle column runs across the ribbon (from one side to the other), so a soft
    // sprite gives soft edges and every segment joins the next without a seam.
    const float uMid = (static_cast<float>(f.x) + 0.5f * static_cast<float>(f.w)) / aw;
    const UvRect uv{uMid, static_cast<float>(f.y) / ah, uMid, static_cast<float>(f.y + f.h) / ah};
    const double now = scene().clock().time;
    // Offset from the centre line to one edge at point i, perpendicular to the line between its
    // neighbours; the end points use themselves for the missing neighbour. With widths 0.1 to 0 at
    // half age, it is 0.025 long.
    auto side = [&](std::size_t i) {
        const Vec2 a = points_[i == 0 ? 0 : i - 1].pos, b = points_[std::min(i + 1, points_.size() - 1)].pos;
        const Vec2 d = (b - a).Normalized();
        const float t = Clamp01(static_cast<float>((now - points_[i].born) / time));
        return Vec2{-d.y, d.x} * (0.5f * Lerp(startWidth, endWidth, t));
    };
    // Adjacent quads reuse the same offset at their shared point, so their corners coincide.
    Vec2 prevSide = side(0);
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vec2 nextSide = side(i + 1);
        const Vec2 a = points_[i].pos, b = points_[i + 1].pos;
        const Vec2 c[4] = {a - prevSide, b - nextSide, b + nextSide, a + prevSide};
        // Each quad has one colour, from the mean age of its ends: ages 0.1 and 0.2 with time 0.3
        // give 0.5.
        const float age = static_cast<float>((now - 0.5 * (points_[i].born + points_[i + 1].born)) / time);
        dc.Quad(atlas, c, uv, Lerp(startColor, endColor, age));
        prevSide = nextSide;
    }
}

void TrailView::Describe(FieldTable<TrailView>& f)
{
    f.Base<Drawable>()
        .Field("sprite", &TrailView::sprite)
        .Field("time", &TrailView::time)
        .Field("startWidth", &TrailView::startWidth)
        .Field("endWidth", &TrailView::endWidth)
        .Field("startColor", &TrailView::startColor)
        .Field("endColor", &TrailView::endColor)
        .Field("minVertexDistance", &TrailView::minVertexDistance)
        .Field("emitting", &TrailView::emitting)
        .Method("Clear", &TrailView::Clear);
}

QM_COMPONENT(TrailView)

} // namespace qm
