/*
 * Registers the fields that drawables share and derives a node's 2D world matrix by sending three
 * points through TransformPoint.
 */
#include "engine/render/Drawable.h"

#include "engine/scene/Node.h"

namespace qm {

void Drawable::Describe(FieldTable<Drawable>& f)
{
    f.Field("sortingLayer", &Drawable::sortingLayer).Field("sortingOrder", &Drawable::sortingOrder).Field("material", &Drawable::material);
}

Affine2D WorldMatrix(const Node& n)
{
    const Vec2 o = n.TransformPoint({0, 0, 0});
    const Vec2 x = Vec2(n.TransformPoint({1, 0, 0})) - o;
    const Vec2 y = Vec2(n.TransformPoint({0, 1, 0})) - o;
    // The x axis's image fills a and d, the y axis's b and e, the origin's c and f.
    return {x.x, y.x, o.x, x.y, y.y, o.y};
}

} // namespace qm
