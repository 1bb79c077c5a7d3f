/*
 * Simulates, emits and draws CPU particles kept in one flat vector. Update moves the live
 * particles first, then reports the colliders they met and only then emits, so a new particle
 * first moves on the next Update. Play, the bursts and the steady rate all go through Emit, which
 * draws on one random state that Awake has to seed beforehand. Positions are stored relative to
 * Origin, and the code that collides, lists or draws particles adds it back. Submit turns age over
 * life into a size and a colour for each quad.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleCollision.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace qm {
namespace {
// Reads evenly spaced keys at t, blending linearly between two neighbours. The keys must not be
// empty, which callers test first. With 3 keys and t = 0.75, x is 1.5 and the result lies halfway
// between keys[1] and keys[2].
template <class T> T Sample(const std::vector<T>& keys, float t)
{
    if (keys.size() == 1) return keys[0];
    const float x = Clamp01(t) * static_cast<float>(keys.size() - 1);
    // At t = 1, x is size() - 1; the cap keeps keys[i + 1] inside the vector and the blend factor
    // comes out as 1.
    const std::size_t i = std::min(static_cast<std::size_t>(x), keys.size() - 2);
    return Lerp(keys[i], keys[i + 1], x - static_cast<float>(i));
}
} // namespace

void ParticleSystem::Awake()
{
    rng_ = seed;
    // NextRandom turns a state of zero into zero for ever, so zero must not get through, not even
    // as the result of the hash. Objects with the same name and no seed get the same sequence.
    if (rng_ == 0) {
        rng_ = 2166136261u; // FNV-1a of the name
        for (char c : object().name) rng_ = (rng_ ^ static_cast<unsigned char>(c)) * 16777619u;
        if (rng_ == 0) rng_ = 1;
    }
    // Has to follow the seeding, because Play emits the bursts due at time 0 at once.
    if (playOnAwake) Play();
}

// One xorshift step. The upper 24 bits over 2^24 fit a float exactly, so the result is at least 0
// and stays below 1.
float ParticleSystem::NextRandom()
{
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

// Takes a random number only when there is a range, so giving a value a Max shifts what later
// picks receive.
float ParticleSystem::Pick(float lo, float hi) { return hi > lo ? lo + (hi - lo) * NextRandom() : lo; }

void ParticleSystem::Play()
{
    playing_ = true;
    // Arms the finished message again; Update sends it once after each Play, also when Stop ended
    // the emission.
    finishedSent_ = false;
    elapsed_ = 0;
    emitDebt_ = 0;
    // Update fires only bursts later than the previous elapsed_, so those at time 0 would be
    // missed if they were not emitted here. Particles still alive from an earlier cycle are kept.
    for (Vec2 b : bursts) {
        if (b.x <= 0) Emit(static_cast<int>(b.y));
    }
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::EmitFromSprite(SpriteView& sv)
{
    shape = ParticleShape::Sprite;
    shapeSprite.Reset(&sv);
}

// In local space particles follow the object's position only, not its rotation or scale.
Vec2 ParticleSystem::Origin() const { return localSpace ? node().Position2D() : Vec2{}; }

void ParticleSystem::SamplePoint(Vec2& point, Vec2& centre)
{
    const Vec2 here = node().Position2D();
    centre = here;
    switch (shape) {
    case ParticleShape::Cone:
        point = here;
        return;
    case ParticleShape::Circle: {
        const float a = NextRandom() * 2 * PI;
        // Uniform over the disc's area, not bunched at its middle.
        const float r = shapeRadius * (shapeEdge ? 1.0f : std::sqrt(NextRandom()));
        // The square root puts a random 0.25 at half the radius, the circle that holds a quarter
        // of the area.
        point = here + Vec2{std::cos(a), std::sin(a)} * r;
        return;
    }
    case ParticleShape::Box: {
        // Braced values are evaluated left to right, so x takes the earlier random number and a
        // seed gives the same points with any compiler.
        const Vec2 local{(NextRandom() - 0.5f) * shapeBox.x, (NextRandom() - 0.5f) * shapeBox.y};
        point = here + Rotate(local, node().Rotation());
        return;
    }
    case ParticleShape::Sprite: {
        const SpriteView* sv = shapeSprite.Get();
        // Without a sprite the shape shrinks to the object's position; point and centre then
        // coincide, and a radial launch gets a random heading in Emit.
        if (!sv) {
            point = here;
            return;
        }
        Vec2 lo, hi;
        sv->LocalBounds(lo, hi);
        // Points are picked in the sprite's own bounds and transformed afterwards, so they stay
        // inside the drawn rectangle when it is turned or scaled.
        const Affine2D m = WorldMatrix(sv->node());
        point = m.Apply({Lerp(lo.x, hi.x, NextRandom()), Lerp(lo.y, hi.y, NextRandom())});
        centre = m.Apply((lo + hi) * 0.5f);
        return;
    }
    }
    point = here;
}

void ParticleSystem::Emit(int count)
{
    // The object's up as it is drawn: a flame under a mirrored parent points the mirrored way.
    const Affine2D world = WorldMatrix(node());
    const Vec2 upDir = world.Apply({0, 1}) - world.Apply({0, 0});
    // In degrees, so an up of (0, 1) gives 90. A matrix that flattens the up axis leaves no
    // direction to measure, and the node's own rotation serves instead.
    const float up = upDir.SqrLength() > 1e-12f ? std::atan2(upDir.y, upDir.x) / DEG2RAD : node().Rotation() + 90;
    const Vec2 origin = Origin();
    // Particles beyond maxParticles are dropped, not postponed; a count of zero or less adds none.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vec2 point, centre;
        SamplePoint(point, centre);
        float heading = up;
        if (radial && shape != ParticleShape::Cone) {
            const Vec2 out = point - centre;
            heading = out.SqrLength() > 1e-8f ? std::atan2(out.y, out.x) / DEG2RAD : NextRandom() * 360;
        }
        // spreadAngle is the full width of the scatter: 30 turns the heading by up to 15 degrees
        // to either side.
        const float a = (heading + (NextRandom() - 0.5f) * spreadAngle) * DEG2RAD;
        Particle p;
        p.pos = point - origin;
        p.vel = Vec2{std::cos(a), std::sin(a)} * Pick(startSpeed, startSpeedMax);
        p.age = 0;
        // The lower limit keeps age / life in Submit from dividing by zero.
        p.life = std::max(Pick(startLifetime, startLifetimeMax), 1e-3f);
        p.size = Pick(startSize, startSizeMax);
        p.rot = Pick(startRotation, startRotationMax);
        p.spin = Pick(angularVelocity, angularVelocityMax);
        // One random number blends all the channels, so the tint lies on the line between the two
        // colours.
        p.tint = startColorMax.a > 0 ? Lerp(startColor, startColorMax, NextRandom()) : startColor;
        particles_.push_back(p);
    }
}

std::vector<Vec2> ParticleSystem::ParticlePositions() const
{
    std::vector<Vec2> out;
    out.reserve(particles_.size());
    const Vec2 origin = Origin();
    for (const Particle& p : particles_) out.push_back(p.pos + origin);
    return out;
}

// Casts one ray along the step. A hit uses up the rest of the step, so a particle meets at most
// one collider per Update.
SceneObject* ParticleSystem::Collide(Particle& p, Vec2 origin, Vec2 step, PhysicsWorld& world, LayerMask mask)
{
    const float len = step.Length();
    if (len < 1e-6f) {
        p.pos += step;
        return nullptr;
    }
    // Solid colliders only, and not the one a particle already sits in (it would never get out).
    const bool triggers = world.queriesHitTriggers, inside = world.queriesStartInColliders;
    // These settings belong to the shared world, so they are changed for this one ray and put back
    // straight after it.
    world.queriesHitTriggers = false;
    world.queriesStartInColliders = false;
    const RaycastHit2D hit = world.Raycast(p.pos + origin, step, len + collisionRadius, mask);
    world.queriesHitTriggers = triggers;
    world.queriesStartInColliders = inside;
    // Negative when the particle moves against the normal, towards the surface. One that is
    // already leaving moves on freely, or it would be caught again while still within
    // collisionRadius.
    const float into = hit ? Vec2::Dot(p.vel, hit.normal) : 0.0f;
    if (!hit || into >= 0) {
        p.pos += step;
        return nullptr;
    }
    p.pos = hit.point + hit.normal * collisionRadius - origin;
    // Taking away into once cancels the speed into the surface, and the bounce share sends it back
    // out. Velocity (3, -4) on a floor with normal (0, 1) has into = -4; with bounce 0.5 it
    // becomes (3, 2), and dampen 0.5 then halves that to (1.5, 1).
    p.vel = (p.vel - hit.normal * ((1 + bounce) * into)) * (1 - dampen);
    // The loss is added to the age, so size and colour jump ahead as well; a particle pushed past
    // its life is removed by the next Update.
    p.age += lifetimeLoss * p.life;
    return &hit.collider->object();
}

void ParticleSystem::ReportCollisions(const std::vector<SceneObject*>& met)
{
    // Held as Refs so that each object can be tested again after earlier listeners have run.
    std::vector<Ref<SceneObject>> others(met.begin(), met.end());
    Ref<SceneObject> self(&object());
    for (const Ref<SceneObject>& other : others) {
        if (!other || !self) continue;
        // Copies: a listener may add components or switch objects off.
        std::vector<Ref<Component>> mine, theirs;
        for (const auto& c : self->Components()) mine.emplace_back(c.get());
        for (const auto& c : other->Components()) theirs.emplace_back(c.get());
        for (const Ref<Component>& c : mine) {
            if (auto* l = dynamic_cast<ParticleCollisionListener*>(c.Get()); l && other) l->OnParticleCollision(*other);
        }
        for (const Ref<Component>& c : theirs) {
            if (auto* l = dynamic_cast<ParticleCollisionListener*>(c.Get()); l && self) l->OnParticleCollision(*self);
        }
    }
}

void ParticleSystem::Update()
{
    const float dt = scene().clock().deltaTime;
    const Vec2 g{0, -9.81f * gravityModifier};
    // Exponential decay slows particles equally over a second at any frame rate: a drag of 1
    // leaves about 37 percent of the speed.
    const float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
    PhysicsWorld* world = collision && !particles_.empty() ? scene().FindSystem<PhysicsWorld>() : nullptr;
    const LayerMask mask = world ? world->Matrix().MaskOf(object().layer) : LayerMask::None();
    const Vec2 origin = Origin();
    std::vector<SceneObject*> met;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle fills the gap and is handled next, as i does not advance. This
            // avoids shifting the vector but changes the drawing order.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.vel = (p.vel + g * dt) * keep;
        if (world) {
            SceneObject* o = Collide(p, origin, p.vel * dt, *world, mask);
            if (o && std::find(met.begin(), met.end(), o) == met.end()) met.push_back(o);
        } else {
            p.pos += p.vel * dt;
        }
        p.rot += p.spin * dt;
        ++i;
    }
    // Waits until the loop is done, because a listener may call Emit or Clear, which change the
    // vector being walked.
    if (!met.empty()) ReportCollisions(met);
    if (playing_) {
        const float before = elapsed_;
        elapsed_ += dt;
        // Open at the start and closed at the end, so a burst fires once however the frames fall:
        // one at 1.0 goes off in the step from 0.98 to 1.02.
        for (Vec2 b : bursts) {
            if (b.x > before && b.x <= elapsed_) Emit(static_cast<int>(b.y));
        }
        // The fraction carries over. At 10 a second and steps of 0.016, each adds 0.16; the
        // seventh reaches 1.12, emits one particle and keeps 0.12.
        emitDebt_ += rateOverTime * dt;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        if (elapsed_ >= duration) {
            if (loop) {
                // Keeping the overshoot stops cycles from drifting. Bursts that fall within it
                // belong to the new cycle and are fired here, since the next Update looks only
                // past elapsed_.
                elapsed_ -= duration;
                for (Vec2 b : bursts) {
                    if (b.x <= elapsed_) Emit(static_cast<int>(b.y));
                }
            } else {
                playing_ = false;
            }
        }
    }
    if (!finishedSent_ && !IsAlive()) {
        // Set before the calls, so that a Play made by the called method can arm the message for
        // its own cycle.
        finishedSent_ = true;
        if (finishedMessage.empty()) return;
        // Copy: the called method may deactivate this object or add components.
        std::vector<Component*> targets;
        for (const auto& c : object().Components()) targets.push_back(c.get());
        for (Component* c : targets) {
            if (const MethodInfo* m = c->Type().FindMethod(finishedMessage)) m->call(*c);
        }
    }
}

Rgba ParticleSystem::ColorAt(const Particle& p, float t) const
{
    if (colorOverLife.empty()) return Lerp(p.tint, endColor, t);
    const Rgba k = Sample(colorOverLife, t);
    // Keys are multiplied by the tint channel by channel, so a white tint leaves them unchanged;
    // endColor plays no part here.
    return {k.r * p.tint.r, k.g * p.tint.g, k.b * p.tint.b, k.a * p.tint.a};
}

float ParticleSystem::SizeAt(const Particle& p, float t) const
{
    if (!sizeOverLife.empty()) return p.size * Sample(sizeOverLife, t);
    // Without a positive startSize there is no ratio to scale by, so the size runs to endSize
    // itself. Otherwise, with startSize 0.2 and endSize 0.1, a particle started at 0.4 ends at
    // 0.2.
    if (startSize <= 0) return Lerp(p.size, endSize, t);
    return p.size * Lerp(1.0f, endSize / startSize, t);
}

void ParticleSystem::Submit(DrawContext& dc)
{
    if (!sprite || particles_.empty()) return;
    const SpriteAtlas& atlas = *sprite.Atlas();
    const SpriteFrame& f = sprite.Frame();
    const float aw = static_cast<float>(atlas.Width()), ah = static_cast<float>(atlas.Height());
    const UvRect uv{static_cast<float>(f.x) / aw, static_cast<float>(f.y) / ah, static_cast<float>(f.x + f.w) / aw,
                    static_cast<float>(f.y + f.h) / ah};
    const Vec2 origin = Origin();
    if (additive) dc.SetBlend(BlendMode::Additive);
    for (const Particle& p : particles_) {
        const float t = p.age / p.life;
        const float h = 0.5f * SizeAt(p, t);
        if (h <= 0) continue;
        const Rgba color = ColorAt(p, t);
        if (color.a <= 0) continue;
        const Vec2 c0 = p.pos + origin;
        Vec2 ax, ay; // half extents along the quad's own axes
        const float speed = p.vel.Length();
        // A stretched particle lies along its velocity and ignores its rotation. At speed 10 and
        // stretch 0.05 each half grows by 0.25, together the distance travelled in 0.05 seconds.
        if (stretch > 0 && speed > 1e-4f) {
            const Vec2 dir = p.vel / speed;
            ax = dir * (h + 0.5f * speed * stretch);
            ay = Vec2{-dir.y, dir.x} * h;
        } else {
            ax = Rotate(Vec2{h, 0}, p.rot);
            ay = Rotate(Vec2{0, h}, p.rot);
        }
        const Vec2 c[4] = {c0 - ax - ay, c0 + ax - ay, c0 + ax + ay, c0 - ax + ay};
        dc.Quad(atlas, c, uv, color);
    }
    // Drawables submitted later share this context, so the blend mode must not stay additive.
    if (additive) dc.SetBlend(BlendMode::Premultiplied);
}

// The names are plain strings that do not follow a renamed member, and a new setting reaches the
// table only when it is added here.
void ParticleSystem::Describe(FieldTable<ParticleSystem>& f)
{
    f.Base<Drawable>()
        .Field("sprite", &ParticleSystem::sprite)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startLifetimeMax", &ParticleSystem::startLifetimeMax)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startSizeMax", &ParticleSystem::startSizeMax)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("startRotationMax", &ParticleSystem::startRotationMax)
        .Field("angularVelocity", &ParticleSystem::angularVelocity)
        .Field("angularVelocityMax", &ParticleSystem::angularVelocityMax)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("drag", &ParticleSystem::drag)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startColorMax", &ParticleSystem::startColorMax)
        .Field("collision", &ParticleSystem::collision)
        .Field("bounce", &ParticleSystem::bounce)
        .Field("dampen", &ParticleSystem::dampen)
        .Field("lifetimeLoss", &ParticleSystem::lifetimeLoss)
        .Field("collisionRadius", &ParticleSystem::collisionRadius)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("colorOverLife", &ParticleSystem::colorOverLife)
        .Field("stretch", &ParticleSystem::stretch)
        .Field("additive", &ParticleSystem::additive)
        .Field("localSpace", &ParticleSystem::localSpace)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeEdge", &ParticleSystem::shapeEdge)
        .Field("shapeBox", &ParticleSystem::shapeBox)
        .Field("shapeSprite", &ParticleSystem::shapeSprite)
        .Field("radial", &ParticleSystem::radial)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("seed", &ParticleSystem::seed)
        .MethodNameField("finishedMessage", &ParticleSystem::finishedMessage)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
}

QM_COMPONENT(ParticleSystem)

} // namespace qm
