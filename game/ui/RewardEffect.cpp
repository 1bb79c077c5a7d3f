/*
 * Plays a burst of icons from a fixed pool. SetUp checks the request, clears the pool and starts
 * Burst, which launches one Fly routine per icon at even intervals. Each Fly grows its icon, moves
 * it along a curve to the target, shrinks it and hides it again. isActive covers only the
 * launching, so a new burst may begin while the last icons of the old one are still flying; these
 * are then cut off.
 */
#include "game/ui/RewardEffect.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

RewardEffect* RewardEffect::Instance = nullptr;

namespace {
std::string Text(qm::Vec3 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

// Moves `from` towards `to` by at most `step` (a straight line in scale space).
qm::Vec3 Towards(qm::Vec3 from, qm::Vec3 to, float step)
{
    // Steps along the diagonal, not per axis: from 0 to 1 on all three axes is a length of 1.73,
    // so a step of 0.14 adds about 0.08 to each. The last step lands exactly on the goal, which
    // lets the loops in Fly end.
    const qm::Vec3 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (len <= step || len == 0) return to;
    return from + d * (step / len);
}
} // namespace

void RewardEffect::Awake()
{
    Instance = this;
    TakePool();
}

void RewardEffect::Start() { Instance = this; }

void RewardEffect::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void RewardEffect::TakePool()
{
    if (node().ChildCount() == 0) return;
    holderCoin = node().GetChild(0);
    listCoinTransform.clear();
    listImg.clear();
    for (qm::Node* c : holderCoin->Children()) {
        // Both lists are filled in step, so one index names the same icon in each. The image entry
        // may be empty.
        listCoinTransform.emplace_back(c);
        listImg.emplace_back(c->object().GetComponent<qm::UIImage>());
    }
}

void RewardEffect::SetUp(int amount, qm::Node* from, bool quick, int target, float delay, int sprite)
{
    if (isActive) return;
    // Checked before isActive is set; a refused request would otherwise block every later one.
    if (!from || target < 0 || target >= static_cast<int>(targets.size()) || !targets[static_cast<std::size_t>(target)]) {
        qm::Log::Warn("reward effect: no start or target ", target);
        return;
    }
    isActive = true;
    // The new burst uses the pool from index 0 again, so older flights must be stopped before they
    // fight over the same icons.
    Clean();
    amount = std::clamp(amount, 0, static_cast<int>(listCoinTransform.size()));
    // The start position is copied now, while the target is passed as a Ref and can move or vanish
    // during the flight.
    StartRoutine(Burst(amount, from->Position(), targets[static_cast<std::size_t>(target)], quick, delay, sprite));
}

void RewardEffect::Clean()
{
    StopAllRoutines();
    for (auto& t : listCoinTransform) {
        if (t) t->object().SetActive(false);
    }
}

qm::Node* RewardEffect::Get(int i) const
{
    return i >= 0 && i < static_cast<int>(listCoinTransform.size()) ? listCoinTransform[static_cast<std::size_t>(i)].Get() : nullptr;
}

qm::Vec3 RewardEffect::CalculatePoint(float t, qm::Vec3 a, qm::Vec3 b, qm::Vec3 o)
{
    // Quadratic Bezier curve from a to o with b as control point. Halfway, at t = 0.5, the weights
    // are 0.25, 0.5 and 0.25.
    const float u = 1 - t;
    return a * (u * u) + b * (2 * u * t) + o * (t * t);
}

int RewardEffect::Flying() const
{
    return static_cast<int>(std::count_if(listCoinTransform.begin(), listCoinTransform.end(),
                                          [](const qm::Ref<qm::Node>& n) { return n && n->object().activeSelf(); }));
}

qm::Routine RewardEffect::Burst(int amount, qm::Vec3 from, qm::Ref<qm::Node> to, bool quick, float delay, int sprite)
{
    co_await qm::RealSeconds(delay);
    // Launching takes 0.9 seconds in all, or 0.3 when quick, whatever the amount: 9 icons start
    // 0.1 seconds apart. The max avoids a division by zero.
    const float interval = (quick ? 0.3f : 0.9f) / static_cast<float>(std::max(1, amount));
    if (to) qm::Log::Info("COIN: ", Text(from), " ", Text(to->Position()));
    for (int i = 0; i < amount; ++i) {
        if (qm::UIImage* img = listImg[static_cast<std::size_t>(i)].Get()) {
            // An index outside the list leaves the icon with the sprite it has.
            if (sprite >= 0 && sprite < static_cast<int>(sprites.size())) img->sprite = sprites[static_cast<std::size_t>(sprite)];
        }
        StartRoutine(Fly(i, from, to));
        co_await qm::RealSeconds(interval);
    }
    isActive = false;
}

qm::Routine RewardEffect::Fly(int i, qm::Vec3 from, qm::Ref<qm::Node> to)
{
    qm::Node* icon = Get(i);
    if (!icon || !to) co_return;
    icon->object().SetActive(true);
    const qm::Vec2 jitter = qm::Random::InsideUnitCircle() * (0.1f * unitsPerWorld);
    const qm::Vec3 origin = from + qm::Vec3{jitter.x, jitter.y, 0};
    icon->SetPosition(origin);
    icon->SetLocalScale({0, 0, 0});
    // Growth goes by frames, not by time: 13 steps of 0.14 reach full size.
    while (icon->LocalScale().x < 1) {
        co_await qm::NextFrame();
        icon->SetLocalScale(Towards(icon->LocalScale(), {1, 1, 1}, 0.14f));
    }
    icon->SetLocalScale({1, 1, 1});
    if (!to) co_return;
    const qm::Vec3 end = to->Position();
    // The control point lies at a random x between start and end, and its y range reaches down to
    // one world unit below the target, so paths differ and tend to dip.
    const qm::Vec3 control{qm::Random::Range(std::min(origin.x, end.x), std::max(origin.x, end.x)),
                           qm::Random::Range(std::min(origin.y, end.y - unitsPerWorld), std::max(origin.y, end.y - unitsPerWorld)), 0};
    co_await qm::RealSeconds(0.02f);
    // Speed starts at 1.7 to 2.0 and rises by 1 per second, so a flight takes about half a second.
    float t = 0, v = qm::Random::Range(1.7f, 2.0f);
    while (t < 1 && to) {
        // The target position is read each frame to follow a moving target. If the target
        // vanishes, the icon shrinks where it is.
        icon->SetPosition(CalculatePoint(t, origin, control, to->Position()));
        t += qm::Time::UnscaledDeltaTime() * v;
        v += qm::Time::UnscaledDeltaTime();
        co_await qm::NextFrame();
    }
    if (to) icon->SetPosition(to->Position());
    while (icon->LocalScale().x > 0) {
        icon->SetLocalScale(Towards(icon->LocalScale(), {0, 0, 0}, 0.5f));
        co_await qm::NextFrame();
    }
    icon->object().SetActive(false);
}

void RewardEffect::Describe(qm::FieldTable<RewardEffect>& f) { f.Field("targets", &RewardEffect::targets).Field("unitsPerWorld", &RewardEffect::unitsPerWorld).Field("sprites", &RewardEffect::sprites); }

QM_COMPONENT(RewardEffect)
