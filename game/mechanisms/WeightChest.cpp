/*
 * Weighs the gold collected against a requirement summed from the sources under the same parent.
 * Awake sets that requirement and the starting height, Collect raises the count, and UpdatePercent
 * derives the share, the label and a target height, toward which Update eases the node. Reaching
 * the requirement finishes the map and sends the hero over; Kill loses the map and stops the
 * counting.
 */
#include "game/mechanisms/WeightChest.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/actors/Hero.h"
#include "game/core/LevelMap.h"
#include "game/liquid/GoldSpot.h"
#include "game/liquid/RawGoldSpawner.h"

using namespace qm;

namespace {
/// The chest glows from this piece on.
constexpr int GLOW_AT = 6;
// Seconds between dings; pieces that arrive sooner are counted silently.
constexpr float DING_GAP = 0.08f;
constexpr float SINK_EASE = 0.1f;
} // namespace

// The chest needs the gold its level's spots and ore heaps name. In the treasure mode they pour more
// than that (fifteen coins and nine lumps of ore each), which is the player's slack for spills.
void WeightChest::Awake()
{
    _transform = &node();
    rb = GetComponent<Body2D>();
    pos = node().LocalPosition();
    // The sum replaces any value the level file gave.
    require = 0;
    if (Node* parent = node().Parent()) {
        for (GoldSpot* s : parent->object().GetComponentsInChildren<GoldSpot>(true)) require += s->amount;
        for (RawGoldSpawner* s : parent->object().GetComponentsInChildren<RawGoldSpawner>(true)) require += s->amount;
    }
    if (require <= 0) Log::Warn("weighing chest '", object().name, "' has no gold spot or ore heap beside it: it can never fill");
    defaultPos = node().LocalPosition().y;
    UpdatePercent();
}

void WeightChest::UpdatePercent()
{
    percent = require > 0 ? std::min(1.0f, static_cast<float>(count) / static_cast<float>(require)) : 0.0f;
    // The cast cuts the fraction off: 29 of 30 shows 96%, and 100% appears only when the chest is
    // full.
    if (percentText) percentText->text = std::to_string(static_cast<int>(percent * 100)) + "%";
    // From a start of 0 with toPos at -3.277, a half-full chest aims for about -1.64.
    pos.y = defaultPos + percent * (toPos - defaultPos);
    // Collect adds one at a time, so the count meets this value once and surplus pieces do not
    // finish the map again.
    if (require > 0 && count == require) {
        LevelMap* map = actors::MapOf(*this);
        if (map) {
            map->Finish();
            if (auto* hero = dynamic_cast<Hero*>(map->hero.Get())) hero->GoToChest(Vec2(node().LocalPosition()));
        }
    }
}

void WeightChest::Collect()
{
    if (isDead) return;
    if (++count == GLOW_AT && lightObj) lightObj->SetActive(true);
    if (canPlaySFX) {
        canPlaySFX = false;
        Invoke("ResetSFX", DING_GAP);
        actors::PlayClip(dingSFX, 0.4f);
    }
    UpdatePercent();
}

void WeightChest::Update()
{
    const Vec3 at = node().LocalPosition();
    // Covers a tenth of the remaining height per call: from 0 toward -1 it goes to -0.1, then
    // -0.19. x and z are left to whatever else moves the chest.
    node().SetLocalPosition({at.x, Lerp(at.y, pos.y, SINK_EASE), at.z});
}

void WeightChest::Kill(Vec3)
{
    if (isDead) return;
    actors::PlayClip(hurtSFX, 1.0f);
    isDead = true;
    for (int n : {7, 10, 9}) actors::PlayEffect(n, sr.Get());
    const Rgba grey{0.6f, 0.6f, 0.6f, 1};
    if (sr) sr->color = grey;
    if (sr2) sr2->color = grey;
    if (LevelMap* map = actors::MapOf(*this)) map->Lose();
}

void WeightChest::Describe(FieldTable<WeightChest>& f)
{
    f.Base<Character>()
        .Field("count", &WeightChest::count)
        .Field("require", &WeightChest::require)
        .Field("percentText", &WeightChest::percentText)
        .Field("toPos", &WeightChest::toPos)
        .Field("lightObj", &WeightChest::lightObj)
        .Field("hurtSFX", &WeightChest::hurtSFX)
        .Field("dingSFX", &WeightChest::dingSFX)
        .Field("sr", &WeightChest::sr)
        .Field("sr2", &WeightChest::sr2);
}

QM_COMPONENT(WeightChest)
