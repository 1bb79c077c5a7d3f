/*
 * Carries a wooden block from its start to its removal. Start caches the body and runs DoStart,
 * whose delayed isActive flag opens the way for taps, breaking and the tower's freezing. Taps and
 * lava both end in Destroy, which switches the object off. In the tower mode FixedUpdate moves the
 * body between kinematic and dynamic by its height against the camera rig, while landing knocks
 * run apart from this through CheckGround.
 */
#include "game/hazards/WoodBlock.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/core/CameraShake.h"
#include "game/core/GameController.h"
#include "game/core/LevelMap.h"
#include "game/maps/TowerMode.h"
#include "game/ui/SettingPanel.h"

using namespace qm;

namespace {
constexpr int LAVA_BURN_EFFECT = 7;
constexpr int SPLINTERS_EFFECT = 8;
constexpr int ASH_EFFECT = 9;
constexpr int FLAMES_EFFECT = 10;
constexpr float PICTURE_SCALE = 0.52f; // the block's picture is drawn at about half size
constexpr float WAKE_DELAY = 1.0f;     // a block reacts a second after the level starts
constexpr int REFUSE_FRAMES = 18;      // a refused tap: a short shiver of the picture
constexpr float REFUSE_SHIFT = 0.06f;

void Freeze(Body2D& b)
{
    b.SetBodyType(BodyType2D::Kinematic);
    b.SetUseFullKinematicContacts(true);
    // A kinematic body is not slowed by forces, so any falling speed left here would keep the
    // block drifting.
    b.SetVelocity({0, 0});
    b.SetAngularVelocity(0);
}
} // namespace

bool WoodBlock::IsTower() const { return actors::CurrentMode() == GameMode::Tower; }

void WoodBlock::Start()
{
    if (Node* picture = node().GetChild(0)) picture->SetLocalScale({PICTURE_SCALE, PICTURE_SCALE, 1});
    rb = GetComponent<Body2D>();
    StartRoutine(DoStart());
}

Routine WoodBlock::DoStart()
{
    if (IsTower()) {
        if (rb) {
            rb->SetBodyType(BodyType2D::Kinematic);
            rb->SetUseFullKinematicContacts(true);
        }
        if (CameraShake::Instance) cam = &CameraShake::Instance->node();
        co_await Seconds(0.01f);
    }
    sr = GetComponentInChildren<SpriteView>(true);
    // In the tower the body is already kinematic during this wait, and FixedUpdate releases it
    // only once isActive is set.
    co_await Seconds(WAKE_DELAY);
    isActive = true;
}

void WoodBlock::OnPointerDown()
{
    if (SettingPanel::Instance && SettingPanel::Instance->object().activeInHierarchy()) return;
    if (!isActive) return;
    LevelMap* map = actors::MapOf(*this);
    const GameMode mode = actors::CurrentMode();
    auto* tower = dynamic_cast<TowerMode*>(map);
    const bool allowed = (mode == GameMode::Tower && tower && tower->canDestroy) || mode == GameMode::Goblin;
    if (!allowed) {
        // The tower's camera is still on its way: the block shivers, so the tap is not lost on the player.
        if (mode == GameMode::Tower && !isShaking) StartRoutine(DoRefuse());
        return;
    }
    Destroy();
    if (map) map->OnDrag(nullptr);
}

Routine WoodBlock::DoRefuse()
{
    Node* picture = node().GetChild(0);
    if (!picture) co_return;
    // Blocks a second shiver, which would otherwise take a shifted position as its rest and leave
    // the picture displaced.
    isShaking = true;
    const Vec3 rest = picture->LocalPosition();
    for (int i = 0; i < REFUSE_FRAMES; ++i) {
        // Fades from 1 towards 0: at frame 9 it is 0.5, so the shift is at most 0.03.
        const float fade = 1.0f - static_cast<float>(i) / REFUSE_FRAMES;
        picture->SetLocalPosition(rest + Vec3{std::sin(static_cast<float>(i) * 1.9f) * REFUSE_SHIFT * fade, 0, 0});
        co_await NextFrame();
    }
    picture->SetLocalPosition(rest);
    isShaking = false;
}

void WoodBlock::OnTriggerEnter(Collider2D& other)
{
    const SceneObject& o = other.object();
    if (!o.CompareTag("Magma") && !actors::IsLavaDrop(o)) return;
    actors::PlayEffect(LAVA_BURN_EFFECT, sr.Get());
    actors::PlayEffect(FLAMES_EFFECT, sr.Get());
    actors::PlayEffect(ASH_EFFECT, sr.Get());
    Destroy();
}

void WoodBlock::OnContactBegin(const Contact2D& c)
{
    if (c.object && (c.object->CompareTag("Ground") || c.object->CompareTag("Rock"))) CheckGround();
}

void WoodBlock::CheckGround()
{
    if (!canPlaySFX || !rb || std::fabs(rb->Velocity().y) <= KNOCK_SPEED) return;
    // A change of 1 knocks without a draw; a failed draw leaves canPlaySFX set, so the next
    // contact may still knock.
    if (change != 1.0f && Random::Value() >= change) return;
    canPlaySFX = false;
    actors::PlayRandomClip(clips, 1.0f);
    // Found by its name, so the string must match the method registered in Describe; until it
    // runs, further landings are silent.
    Invoke("ResetSFX", 0.6f);
}

void WoodBlock::Destroy()
{
    if (!isActive) return;
    actors::PlayRandomClip(popSFXs, 1.0f);
    // Cleared so that a second call returns at the guard above and the block breaks once.
    isActive = false;
    actors::PlayEffect(SPLINTERS_EFFECT, sr.Get());
    object().SetActive(false);
}

void WoodBlock::FixedUpdate()
{
    if (!isActive || !rb || !cam || !IsTower()) return;
    // With the rig at y 10 the threshold is 7: a falling block at 6.9 freezes, a held one at 7.1
    // is released, and one at exactly 7 keeps its state.
    const float threshold = cam->LocalPosition().y - FREEZE_BELOW;
    const float y = rb->Position().y;
    if (rb->bodyType() == BodyType2D::Dynamic && y < threshold) Freeze(*rb);
    else if (rb->bodyType() == BodyType2D::Kinematic && y > threshold) rb->SetBodyType(BodyType2D::Dynamic);
}

void WoodBlock::Describe(FieldTable<WoodBlock>& f)
{
    f.Field("popSFXs", &WoodBlock::popSFXs)
        .Field("clips", &WoodBlock::clips)
        .Field("change", &WoodBlock::change)
        .Method("ResetSFX", &WoodBlock::ResetSFX);
}

QM_COMPONENT(WoodBlock)
