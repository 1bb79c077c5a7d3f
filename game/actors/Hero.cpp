// Hero: creation, animation naming, and the frame behaviour (path, falls,
// running to a target, the ray sweep, the stuck sample).
#include "game/actors/Hero.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/actors/ActorSupport.h"
#include "game/actors/TreasureChest.h"
#include "game/core/LevelMap.h"

namespace {
// Angles are measured from straight up, because the rays point along (sin, cos): pi/2 is level and
// 3pi/4 is 45 degrees below level. At this step a sweep takes about five or six frames.
constexpr float SCAN_STEP = 0.15707964f;       // pi/20: one scan angle per frame
constexpr float SWEEP_END = 2.3561945f;         // 3pi/4 past the sweep's offset
constexpr float SWEEP_START = 1.5707964f;       // pi/2: level with the head
constexpr float SWEEP_SHIFT = 0.034906585f;     // each sweep starts 2 degrees lower
constexpr float SWEEP_SHIFT_MAX = 0.34906584f;  // and wraps after 20 degrees

bool IsTargetTag(const qm::SceneObject& o)
{
    for (const char* t : {"Coin", "Chest", "BombChest", "Princess", "Sword", "Lavawall"}) {
        if (o.CompareTag(t)) return true;
    }
    return false;
}
} // namespace

std::string Hero::Suffix() const
{
    if (!isCarryingSword) return "";
    return isSword2 ? "_sword2" : "_sword";
}

// Combines nine base names with three suffixes and adds ten fixed names, 37 entries in all.
// "win_sword", "idle_sword" and "idle_sword2" come out of both loops, so the names in the list are
// not all distinct.
std::vector<std::string> Hero::AnimationNames()
{
    std::vector<std::string> names;
    for (const char* base : {"idle", "run", "win", "falldown", "key", "lose", "gethit", "gethit_poison", "die_cold"}) {
        for (const char* suffix : {"", "_sword", "_sword2"}) names.push_back(std::string(base) + suffix);
    }
    for (const char* fixed : {"falldown_air", "falldown_air_sword", "kill_sword", "kill_sword2", "win_sword", "getthesword",
                              "getthesword2", "idle_sword", "idle_sword2", "win_sword_back"}) {
        names.emplace_back(fixed);
    }
    return names;
}

void Hero::Play(const std::string& name, bool loop)
{
    if (anim) anim->SetAnimation(name, loop);
}

void Hero::Queue(const std::string& name, bool loop)
{
    if (anim) anim->AddAnimation(name, loop);
}

void Hero::SetVelocityX(float vx)
{
    if (rb) rb->SetVelocity({vx, rb->Velocity().y});
}

// Reads rb unchecked, so callers must come after the body checks in Update or OnContactBegin.
void Hero::FacePoint(float x) { actors::Face(node(), !(rb->Position().x > x)); }

// Expects the bare name, since the suffix is added here: "win" becomes "win_sword2" for a hero
// with the second sword.
void Hero::Stop(const std::string& animName, bool loop)
{
    SetVelocityX(0);
    Play(animName + Suffix(), loop);
}

void Hero::FollowPoint()
{
    if (followPoint) return;
    if (waypoint) {
        points.clear();
        for (qm::Node* p : waypoint->Children()) points.push_back(p->LocalPosition());
        count = 0;
        first = true;
    }
    followPoint = true;
}

void Hero::GoToChest(qm::Vec2 point)
{
    toPos = point;
    first = true;
    followPoint = true;
}

// lastPos is a sample that StepSample renews about every 0.2 seconds. At RUN_SPEED the hero covers
// 0.002 units in roughly 3 ms, so a walking hero soon leaves this range.
bool Hero::IsStuck() const { return rb && qm::Distance(rb->Position(), qm::Vec2(lastPos)) < STUCK_DISTANCE; }

void Hero::Start()
{
    rb = GetComponent<qm::Body2D>();
    if (LevelMap* map = actors::MapOf(*this)) map->hero = this;
    Play("idle" + Suffix(), true);
    const GameMode mode = actors::CurrentMode();
    // In Gold mode the hero neither scans nor reacts to touching a chest; TouchGoal reads the same
    // flag.
    canFoundGold = mode != GameMode::Gold;
    if (shadow) shadow->SetActive(mode == GameMode::Tower || mode == GameMode::Gold);
    if (!rb) qm::Log::Error("hero '", object().Path(), "' has no rigid body: it cannot move");
}

void Hero::Update()
{
    if (totalCoin > 15 || isDead || !isActive || !rb) return;
    const float dt = qm::Time::DeltaTime();
    // The order matters. StepTarget writes the horizontal speed after StepPath, so a sighted
    // target overrides the path, and StepFall can hold back both target and scan. The sample comes
    // last, so the stuck tests compare with a position stored by an earlier frame.
    if (followPoint) StepPath(dt);
    if (!StepFall()) {
        if (foundGold) StepTarget(dt);
        else if (canFoundGold) StepScan(dt);
    }
    StepSample(dt);
}

void Hero::StepPath(float dt)
{
    const qm::Vec2 pos = rb->Position();
    if (!waypoint) {
        if (qm::Distance(pos, toPos) >= 1.1f) {
            if (first) {
                first = false;
                FacePoint(toPos.x);
                Play("run" + Suffix(), true);
            }
            SetVelocityX(pos.x > toPos.x ? -RUN_SPEED : RUN_SPEED);
        } else {
            followPoint = false;
            SetVelocityX(0);
            Play("win" + Suffix(), true);
        }
        return;
    }
    if (idleTimer > 0) {
        idleTimer -= dt;
        return;
    }
    if (count >= static_cast<int>(points.size())) { // a path without points: nothing to follow
        followPoint = false;
        return;
    }
    const qm::Vec2 point = points[static_cast<std::size_t>(count)];
    // Within 0.4 units counts as arrival. With three points, reaching index 2 raises count to 3
    // and ends the path. After earlier points the hero pauses 0.3 seconds, and setting first makes
    // the next leg turn and start the run animation again.
    if (qm::Distance(pos, point) < 0.4f) {
        if (++count >= static_cast<int>(points.size())) followPoint = false;
        SetVelocityX(0);
        Play("idle" + Suffix(), true);
        idleTimer = 0.3f;
        first = true;
        return;
    }
    if (first) {
        first = false;
        FacePoint(point.x);
        Play("run" + Suffix(), true);
    }
    if (jumpTimer <= 0 && IsStuck()) {
        rb->AddForce({0, 1}, qm::ForceMode2D::Impulse);
        jumpTimer = 1;
    } else {
        jumpTimer -= dt;
    }
    SetVelocityX(pos.x > point.x ? -RUN_SPEED : RUN_SPEED);
}

// Two thresholds keep the state from flickering: a fall starts at a speed of, say, -7, goes on at
// -3 and ends only above -0.5. The landing frame also returns true, so target and scan resume one
// frame later.
bool Hero::StepFall()
{
    const float vy = rb->Velocity().y;
    const bool going = followPoint || goldTransform;
    if (!isFalling) {
        if (vy >= FALL_SPEED) return false;
        isFalling = true;
        Play(isCarryingSword ? "falldown_air_sword" : "falldown_air", false);
        if (going) Queue("run" + Suffix(), true);
        return true;
    }
    if (vy <= LANDED_SPEED) return true;
    isFalling = false;
    // Gives the hero a second to get moving; standing still after the landing could otherwise
    // count as stuck and set off a hop.
    jumpTimer = 1;
    Play("falldown" + Suffix(), false);
    Queue((going ? "run" : "idle") + Suffix(), true);
    return true;
}

void Hero::StepTarget(float dt)
{
    if (jumpTimer <= 0 && IsStuck()) {
        rb->AddForce({0, 6}, qm::ForceMode2D::Impulse);
        jumpTimer = 0.5f;
        return;
    }
    rb->SetVelocity({vel.x, rb->Velocity().y});
    jumpTimer -= dt;
    // An armed hero strikes from 0.8 units away, before contact. Without a sword it runs on, and
    // touching the wall burns it in TouchLavaWall.
    if (isCarryingSword && goldTransform && goldTransform->object().CompareTag("Lavawall") &&
        qm::Distance(qm::Vec3(rb->Position()), goldTransform->Position()) < 0.8f) {
        BreakWall(goldTransform->object(), "kill_sword2");
        return;
    }
    if (currentChest && currentChest->isOpened) {
        // Someone else opened it first.
        foundGold = false;
        Stop("idle", true);
        goldTransform.Reset();
    }
}

void Hero::StepScan(float dt)
{
    // A delay before the first scan only: once timer has reached 0, nothing here winds it up
    // again.
    if (timer > 0) {
        timer -= dt;
        return;
    }
    timer = 0;
    const float s = std::sin(angle), c = std::cos(angle);
    angle += SCAN_STEP;
    const qm::Vec2 head = rb->Position() + headPos;
    // The right ray goes first and a find ends the loop, so the right side wins when both see a
    // target.
    for (float side : {1.0f, -1.0f}) {
        const qm::Vec2 origin = head + qm::Vec2(0.2f * side, 0);
        const qm::RaycastHit2D hit = qm::Physics2D::Raycast(origin, {s * side, c}, SCAN_LENGTH, mask);
        if (!hit || !IsTargetTag(hit.collider->object())) continue;
        qm::Node& target = hit.collider->node();
        foundGold = true;
        goldTransform = &target;
        const qm::Vec2 to = qm::Vec2(target.Position()) - origin;
        const float len = to.Length();
        // Only the x part of the unit direction is kept, so steep targets are approached more
        // slowly: 3 units across and 4 down gives 0.6. The length test avoids a division by zero.
        vel = {len > 0 ? to.x / len : 0.0f, 0};
        jumpTimer = 1;
        actors::Face(node(), vel.x > 0);
        Play("run" + Suffix(), true);
        if (target.object().CompareTag("Chest") || target.object().CompareTag("BombChest")) {
            currentChest = target.object().GetComponentInParent<TreasureChest>();
        }
        break;
    }
    if (angle >= deltaAngle + SWEEP_END) {
        // The new start uses the offset before it grows, so the start trails the end by one shift:
        // the second sweep begins at pi/2 again but runs to 3pi/4 plus 2 degrees.
        angle = deltaAngle + SWEEP_START;
        deltaAngle += SWEEP_SHIFT;
        // The small tolerance absorbs rounding in the ten added shifts, which could otherwise
        // delay the wrap by one sweep.
        if (deltaAngle >= SWEEP_SHIFT_MAX - 1e-6f) deltaAngle = 0;
    }
}

void Hero::StepSample(float dt)
{
    if (posTimer > 0) {
        posTimer -= dt;
        return;
    }
    lastPos = rb->Position();
    posTimer = 0.2f;
}

void Hero::Describe(qm::FieldTable<Hero>& f)
{
    // Kill passes "Die2" to Invoke as a string, so the name registered here and the one used there
    // must change together.
    f.Base<Character>()
        .Field("anim", &Hero::anim)
        .Field("dieSFXs", &Hero::dieSFXs)
        .Field("poisonSFX", &Hero::poisonSFX)
        .Field("slashSFX", &Hero::slashSFX)
        .Field("destroyDoorSFX", &Hero::destroyDoorSFX)
        .Field("fakeChestSFX", &Hero::fakeChestSFX)
        .Field("shadow", &Hero::shadow)
        .Field("winSFXs", &Hero::winSFXs)
        .Field("timer", &Hero::timer)
        .Field("mask", &Hero::mask)
        .Field("waypoint", &Hero::waypoint)
        .Field("headPos", &Hero::headPos)
        .Field("toPos", &Hero::toPos)
        .Method("Die2", &Hero::Die2);
}

QM_COMPONENT(Hero)
