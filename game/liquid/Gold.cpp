/*
 * Runs one pooled gold coin from its look and sound to its end. Start makes the random choices
 * once; OnEnable resets the counting flags each time the coin is switched on. The trigger handler
 * marks the coin, tells the selected treasure map's chest, and sets isFull when that chest is
 * full; the contact handler then acts on that flag. Destroy is the other way out and reports the
 * coin to the selected map as lost.
 */
#include "game/liquid/Gold.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/maps/GoldMap.h"
#include "game/mechanisms/WeightChest.h"
#include "game/ui/SettingPanel.h"

using namespace qm;

namespace {
LevelMap* SelectedMap()
{
    GameController* gc = GameController::Instance;
    return gc && gc->levelManager ? gc->levelManager->selectedLevelMap.Get() : nullptr;
}
} // namespace

void Gold::Start()
{
    rb = GetComponent<Body2D>();
    if (!sr) sr = GetComponent<SpriteView>();
    if (sr && !sprites.empty()) sr->sprite = sprites[static_cast<std::size_t>(Random::Range(0, static_cast<int>(sprites.size())))];
    // Drawn once, so about half the coins stay silent on landing for as long as they exist.
    canPlaySound = Random::Value() > 0.5f;
    // One coin in ten glitters.
    if (Random::Value() > 0.9f && !sparkleTemplate.empty()) {
        if (auto t = Resources::TryLoadTemplate(sparkleTemplate)) {
            SceneObject* o = scene().Instantiate(*t, &node());
            o->SetActive(true);
            ps = o->GetComponent<ParticleSystem>();
        }
    }
    if (SettingPanel::Instance) {
        // The settings panel may call back after the coin is gone, so the callback holds a Ref and
        // tests it before use.
        Ref<Gold> self(this);
        SettingPanel::Instance->AddOnChanged([self] {
            if (self) self->OnChanged();
        });
    }
    started = true;
    OnChanged();
}

void Gold::OnChanged()
{
    if (ps) ps->object().SetActive(!SettingPanel::IsLowSettings());
}

void Gold::OnEnable()
{
    // A coin lent out again by the pool starts uncounted.
    isCollected = false;
    isFull = false;
}

void Gold::OnContactBegin(const Contact2D& c)
{
    if (!c.object) return;
    if (canPlaySound && c.RelativeSpeed() > CLINK_SPEED &&
        (c.object->CompareTag("Ground") || c.object->CompareTag("Rock") || c.object->CompareTag("Hero"))) {
        actors::PlayRandomClip(clips, 0.5f);
    }
    // This exit bypasses Destroy, so the map is not told of a lost coin.
    if (isFull && c.object->CompareTag("Coin")) {
        isFull = false;
        object().SetActive(false);
    }
}

void Gold::OnTriggerEnter(Collider2D& other)
{
    if (isCollected || !other.object().CompareTag("ChestCheckPoint")) return;
    isCollected = true;
    // Only the treasure map keeps a chest that counts; elsewhere the coin is just marked.
    auto* map = dynamic_cast<GoldMap*>(SelectedMap());
    if (!map || !map->chest) return;
    map->chest->Collect();
    // Read after Collect(): a count of 86 leaves the coin in place, 87 marks it to vanish.
    if (map->chest->count >= FULL_COUNT) isFull = true;
}

void Gold::Destroy()
{
    // A coin already switched off is ignored, so a second call cannot report the same loss again.
    if (!object().activeSelf()) return;
    const Vec3 at = rb ? Vec3(rb->Position()) : node().Position();
    object().SetActive(false);
    if (LevelMap* map = SelectedMap()) map->DestroyCoin();
    actors::PlayRandomClip(clips, 0.1f);
    if (Random::Value() > 0.9f) actors::PlayEffect(1, at);
}

void Gold::Describe(FieldTable<Gold>& f)
{
    f.Field("sr", &Gold::sr)
        .Field("sprites", &Gold::sprites)
        .Field("clips", &Gold::clips)
        .Field("sparkleTemplate", &Gold::sparkleTemplate)
        .Method("Destroy", &Gold::Destroy)
        .Method("OnChanged", &Gold::OnChanged);
}

QM_COMPONENT(Gold)
