/*
 * Drives a liquid droplet through its loan from a pool and decides what each touch does. SetActive
 * starts and ends a loan; Start caches components and adds random decorations, which OnChanged
 * shows or hides; Update pulses the lava glow. OnContactBegin tries its cases in order: opposite
 * liquid, rock, coin, ground, and returns as soon as one of the first three applies. Hardening
 * runs either through the emitter's MakeRock or through BecomeRock and a delayed DoRock, and
 * isRock blocks further contacts from then until the next SetActive.
 */
#include "game/liquid/MetaballParticleClass.h"

#include "engine/core/Random.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/render/SpriteView.h"
#include "engine/render/TrailView.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/audio/SoundManager.h"
#include "game/hazards/EffectManager.h"
#include "game/liquid/Dropwell_Spawner.h"
#include "game/liquid/RockSpawner.h"
#include "game/ui/SettingPanel.h"

using namespace qm;

// Shared by all droplets and starting at 0, so the very first landing or melted coin passes the
// modulo test and sets off its sound or effect.
int MetaballParticleClass::WATER_COUNT = 0;
int MetaballParticleClass::LAVA_COUNT = 0;
int MetaballParticleClass::COIN_COUNT = 0;

namespace {
constexpr float GLOW_ALPHA = 0.5f;
constexpr float SEPARATED_ROCK_DELAY = 0.25f;

SceneObject* Decorate(const std::string& path, Node& parent)
{
    if (path.empty()) return nullptr;
    auto t = Resources::TryLoadTemplate(path);
    if (!t) return nullptr;
    SceneObject* o = parent.scene().Instantiate(*t, &parent);
    o->SetActive(true);
    return o;
}

bool LowSettings() { return SettingPanel::IsLowSettings(); }
} // namespace

void MetaballParticleClass::Awake()
{
    if (!MObject) MObject = &object();
}

// Looked up on first use, because SetActive may need the body before Start has run.
Body2D* MetaballParticleClass::Body()
{
    if (!rb) rb = GetComponent<Body2D>();
    return rb;
}

TrailView* MetaballParticleClass::Trail()
{
    if (!tr) tr = GetComponentInChildren<TrailView>(true);
    return tr;
}

// Each call with false takes one off the emitter's DropsUsed, so make it once per droplet leaving
// play.
void MetaballParticleClass::SetActive(bool v)
{
    isRock = false;
    _active = v;
    SceneObject* m = MObject ? MObject.Get() : &object();
    m->SetActive(v);
    if (TrailView* t = Trail()) t->Clear();
    if (v) {
        delta = 0;
        wakeUpTime = Time::TimeSinceStart();
    } else {
        if (SpawnerParent) --SpawnerParent->DropsUsed;
        // The droplet will be reused, so its old speed must not carry over to the next loan.
        if (Body2D* b = Body()) b->SetVelocity({});
        delta = 0;
    }
    ScaleDownIsPerforming = false;
}

void MetaballParticleClass::Start()
{
    cached_ = true;
    Body();
    Trail();
    cc = GetComponent<CircleCollider2D>();
    sr = GetComponent<SpriteView>();
    if (isMagma && lightSR) {
        c = lightSR->color;
        if (Random::Value() > 0.8f) magmaPS = Decorate(magmaPsTemplate, lightSR->node());
    } else if (!isMagma) {
        if (Random::Value() > 0.75f) waterObj = Decorate(waterPsTemplate, node());
    }
    if (SettingPanel::Instance) {
        Ref<MetaballParticleClass> self(this);
        SettingPanel::Instance->AddOnChanged([self] {
            if (self) self->OnChanged();
        });
    }
    OnChanged();
}

void MetaballParticleClass::OnChanged()
{
    const bool low = LowSettings();
    if (!isMagma && waterObj) waterObj->SetActive(!low);
    if (lightSR) {
        // A water droplet with a glow sprite has it switched off whatever the graphics setting.
        lightSR->object().SetActive(isMagma);
        if (magmaPS) magmaPS->SetActive(!low && isMagma);
    }
}

void MetaballParticleClass::OnEnable()
{
    // A droplet lent out again never finishes turning from an earlier play.
    CancelInvoke();
}

void MetaballParticleClass::Update()
{
    if (!_active || !isMagma || !lightSR) return;
    const float pulse = EffectManager::Instance ? EffectManager::Instance->GetSinValue() : 0.0f;
    // A pulse of 1 gives alpha 0.6 and -1 gives 0.4; without an EffectManager it rests at 0.5.
    c.a = GLOW_ALPHA + pulse / 10.0f;
    lightSR->color = c;
}

// DoRock is passed by name and registered under the same string in Describe, so rename both
// together.
void MetaballParticleClass::BecomeRock(float time) { Invoke("DoRock", time); }

void MetaballParticleClass::DoRock()
{
    (MObject ? MObject.Get() : &object())->SetActive(false);
    // About three droplets in five ask for a rock; the others just disappear.
    if (Random::Value() > 0.4f && RockSpawner::Instance) RockSpawner::Instance->GenRock(&object(), &object());
}

void MetaballParticleClass::OnContactBegin(const Contact2D& contact)
{
    if (!MObject || !MObject->activeInHierarchy() || isRock) return;
    Dropwell_Spawner* parent = SpawnerParent;
    if (parent && parent->isRock) return;
    SceneObject* other = contact.object;
    if (!other) return;

    if (other->CompareTag("Metaball_liquid")) {
        const auto* drop = other->GetComponent<MetaballParticleClass>();
        if (drop && drop->isMagma != isMagma) {
            if (SoundManager::Instance) SoundManager::Instance->StopLava();
            // An emitter with separatedRock hardens this droplet alone after a quarter of a
            // second; otherwise the emitter's MakeRock takes over.
            if (parent && parent->separatedRock) BecomeRock(SEPARATED_ROCK_DELAY);
            else if (parent) parent->MakeRock();
            isRock = true;
            return;
        }
    }
    // Here rock passes hardening on: a droplet of either liquid that touches it turns too.
    if (parent && parent->separatedRock && other->CompareTag("Rock")) {
        if (SoundManager::Instance) SoundManager::Instance->StopLava();
        BecomeRock(SEPARATED_ROCK_DELAY);
        isRock = true;
        return;
    }
    if (isMagma && other->CompareTag("Coin")) {
        // Several droplets may reach one coin in the same step: it melts (and counts) once.
        if (!other->activeInHierarchy()) return;
        // Coins 1, 5 and 9 set off the effect: the count climbs from 0 to 4 and then starts over.
        if (COIN_COUNT % 4 == 0) {
            if (EffectManager::Instance)
                if (EffectAbstract* e = EffectManager::Instance->Get(0)) e->Active(Vec3(Body() ? Body()->Position() : node().Position2D()));
            COIN_COUNT = 0;
        }
        ++COIN_COUNT;
        // Gold pieces melt through their "Destroy" method (counted by the map as a lost piece).
        for (const auto& comp : other->Components()) {
            if (comp->IsDestroyed()) continue;
            // Found by name, so the coin's type need not be known here; Gold registers its Destroy
            // under this string. Stopping after the first match keeps one touch from destroying
            // the coin twice.
            if (const MethodInfo* m = comp->Type().FindMethod("Destroy")) {
                m->call(*comp);
                break;
            }
        }
        return;
    }
    if (other->CompareTag("Ground") && SoundManager::Instance) {
        SoundManager& sm = *SoundManager::Instance;
        if (isMagma) {
            // Lava sounds on landings 1, 5 and 9, water below on 1, 6 and 11, counted over all
            // droplets together.
            if (LAVA_COUNT % 4 == 0) {
                sm.PlaySFX(sm.soundLibrary.GetLavaClip(), 0.6f, 0);
                LAVA_COUNT = 0;
            }
            ++LAVA_COUNT;
        } else {
            if (WATER_COUNT % 5 == 0) {
                sm.PlaySFX(sm.soundLibrary.GetWaterClips(), 0.45f, 0);
                WATER_COUNT = 0;
            }
            ++WATER_COUNT;
        }
    }
}

void MetaballParticleClass::Describe(FieldTable<MetaballParticleClass>& f)
{
    f.Field("MObject", &MetaballParticleClass::MObject)
        .Field("LifeTime", &MetaballParticleClass::LifeTime)
        .Field("separatedRock", &MetaballParticleClass::separatedRock)
        .Field("Velocity_Limiter_X", &MetaballParticleClass::Velocity_Limiter_X)
        .Field("Velocity_Limiter_Y", &MetaballParticleClass::Velocity_Limiter_Y)
        .Field("BlendingColor", &MetaballParticleClass::BlendingColor)
        .Field("isMagma", &MetaballParticleClass::isMagma)
        .Field("lightSR", &MetaballParticleClass::lightSR)
        .Field("magmaPsTemplate", &MetaballParticleClass::magmaPsTemplate)
        .Field("waterPsTemplate", &MetaballParticleClass::waterPsTemplate)
        .Method("DoRock", &MetaballParticleClass::DoRock)
        .Method("OnChanged", &MetaballParticleClass::OnChanged);
}

QM_COMPONENT(MetaballParticleClass)
