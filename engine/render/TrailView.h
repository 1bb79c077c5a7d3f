#pragma once
// TrailView: a ribbon that follows its object and fades out behind it. Points
// are recorded after the frame steps (LateUpdate) in game time, so a paused game
// holds its trails still; each point lives `time` seconds. Drawn with the middle
// column of `sprite` stretched across the ribbon (a soft sprite gives soft edges).
#include <deque>

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace qm {

class TrailView : public Drawable {
public:
    Sprite sprite;
    float time = 0.3f; ///< seconds a point stays
    float startWidth = 0.1f, endWidth = 0;
    Rgba startColor = Rgba::White(), endColor{1, 1, 1, 0};
    /// A new point is added once the object moved this far from the last one.
    float minVertexDistance = 0.05f;
    bool emitting = true;

    /// Forgets every point (after a teleport, when an object is lent out of a pool again).
    void Clear() { points_.clear(); }
    int PointCount() const { return static_cast<int>(points_.size()); }

    void LateUpdate() override;
    void OnEnable() override { Clear(); }
    void Submit(DrawContext& dc) override;
    static void Describe(FieldTable<TrailView>& f);

private:
    struct Point {
        Vec2 pos;
        double born;
    };
    std::deque<Point> points_; // oldest first
};

} // namespace qm
