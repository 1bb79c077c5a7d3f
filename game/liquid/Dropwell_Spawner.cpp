/*
 * Runs an emitter that borrows droplets from a shared pool and puts them in play again and again.
 * OnEnable fills the droplet lists through SetupParticles, StartUp then resets the state with
 * Restore and calls Spawn, and Emission launches whichever droplets are idle. Emitters that do not
 * pour by themselves run KeepSettings instead, which reapplies look and physics each frame.
 * isSpawning_ admits one emission at a time and _breakLoop asks it to stop; Restore and
 * StopSpawning are what reopen the way for another.
 */
#include "game/liquid/Dropwell_Spawner.h"

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteView.h"
#include "engine/render/TrailView.h"
#include "engine/scene/Scene.h"
#include "game/audio/SoundManager.h"
#include "game/liquid/MagmaSpawner.h"
#include "game/liquid/MetaballParticleClass.h"
#include "game/liquid/WaterSpawner.h"

using namespace qm;

Dropwell_Spawner* Dropwell_Spawner::instance = nullptr;

namespace {
constexpr float SCATTER = 0.2f; // droplets of one pass start within this distance of the emitter

// Depth-first search that includes n itself; the first match wins and nullptr means there is none.
Node* FindNamed(Node& n, std::string_view name)
{
    if (n.object().name == name) return &n;
    for (Node* c : n.Children())
        if (Node* f = FindNamed(*c, name)) return f;
    return nullptr;
}

void Paint(MetaballParticleClass& drop, Rgba fill, bool sprite)
{
    if (sprite)
        if (auto* sr = drop.GetComponent<SpriteView>()) sr->color = fill;
    if (TrailView* t = drop.Trail()) {
        // Both ends of the trail get the same colour, so it matches the droplet along its whole
        // length.
        t->startColor = fill;
        t->endColor = fill;
    }
}
} // namespace

void Dropwell_Spawner::Awake()
{
    // The first emitter to wake holds the shared slot until it is destroyed; the next one to wake
    // after that takes it.
    if (!instance) instance = this;
    if (object().name.find("Magma") != std::string::npos) {
        // Pool() chooses by this flag, so it must be set before SetupParticles borrows. The name
        // only ever turns it on, so a layout can also set it for an emitter with another name.
        isMagma = true;
        if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::lavaAppear, 1, 0);
    }
}

void Dropwell_Spawner::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

Spawner* Dropwell_Spawner::Pool() const
{
    // May be null even when the other liquid's pool exists. OnEnable only rules out both being
    // absent, so SetupParticles checks again.
    if (isMagma) return MagmaSpawner::Instance;
    return WaterSpawner::Instance;
}

void Dropwell_Spawner::OnEnable()
{
    if (!WaterSpawner::Instance && !MagmaSpawner::Instance) return;
    SetupParticles();
    SetRegularWaterparams(FillColor, StrokeColor, AlphaCutOff, AlphaStroke);
    if (SoundManager::Instance) SoundManager::Instance->PlayLavaSource();
}

void Dropwell_Spawner::OnDisable()
{
    // The droplets leave play but stay in the lists, so a later Spawn can use them until
    // SetupParticles borrows afresh.
    Restore();
    if (SoundManager::Instance) SoundManager::Instance->StopLava();
}

void Dropwell_Spawner::Start() { StartRoutine(StartUp()); }

Routine Dropwell_Spawner::StartUp()
{
    co_await EndOfFrame();
    if (SimulateOnCreate && DropwellEmissionType == EmissionType::ParticleSystem) {
        // Besides clearing the field, this sets DefaultCount to the number of droplets set up;
        // before it the count is still 0.
        Restore();
        co_await EndOfFrame();
        Spawn(DefaultCount);
        co_return;
    }
    co_await EndOfFrame();
    StartRoutine(KeepSettings());
}

// An emitter that does not pour by itself still shows its layout's look and settings on its droplets.
Routine Dropwell_Spawner::KeepSettings()
{
    for (;;) {
        ApplyStyle();
        // Body and collider settings go to droplets in play too, while the colour is renewed only
        // on idle ones, so a droplet in play keeps the colour it has.
        for (const Ref<MetaballParticleClass>& d : WaterDropsClasses) {
            if (!d) continue;
            ApplyPhysics(*d);
            if (!d->Active()) Paint(*d, FillColor, true);
        }
        co_await NextFrame();
    }
}

void Dropwell_Spawner::SetupParticles()
{
    const int n = std::max(DropCount, 0);
    // Both lists get their full size with empty references first, so index i means the same
    // droplet in each, and entries the pool cannot fill stay null.
    WaterDropsObjects.assign(static_cast<size_t>(n), {});
    WaterDropsClasses.assign(static_cast<size_t>(n), {});
    Spawner* pool = Pool();
    if (!pool) {
        Log::Warn(object().Path(), ": no ", isMagma ? "lava" : "water", " pool; the emitter has no droplets");
    }
    if (WaterMaterial && WaterMaterial->IsMetaball() &&
        (DropwellType == "Regular" || DropwellType == "Toon" || DropwellType == "Refracting"))
        WaterMaterial->SetStyle(DropwellType);
    // The first droplet's layer is given to all the others, which keeps one emitter's body on a
    // single layer.
    int layer = 0;
    for (int i = 0; pool && i < n; ++i) {
        SceneObject* o = pool->GetAt(i, id);
        if (!o) break;
        auto* drop = o->GetComponent<MetaballParticleClass>();
        WaterDropsObjects[static_cast<size_t>(i)] = o;
        WaterDropsClasses[static_cast<size_t>(i)] = drop;
        if (i == 0) layer = o->layer;
        if (!drop) continue;
        // The pool may hand over a droplet still in play with speed left from earlier use, so it
        // is stopped and hidden before it is restyled.
        drop->SetActive(false);
        if (Body2D* b = drop->Body()) b->SetVelocity({});
        o->node().SetLocalScale({size, size, 1});
        o->layer = layer;
        Paint(*drop, FillColor, true);
        if (WaterMaterial) {
            if (auto* sr = o->GetComponent<SpriteView>()) sr->material = WaterMaterial;
            if (TrailView* t = drop->Trail()) t->material = WaterMaterial;
        }
        drop->BlendingColor = Blending;
        drop->SpawnerParent = this;
    }
    // Holds the requested number, which Restore hands to DefaultCount, even if the pool had fewer.
    allBallsCount_ = n;
    if (DropwellEmissionType == EmissionType::ParticleSystem) {
        DropsUsed = 0;
        _spawnedDrops = 0;
    }
}

void Dropwell_Spawner::Restore()
{
    isSpawning_ = false;
    DropsUsed = 0;
    // A running Emission sees this at its next droplet and ends.
    _breakLoop = true;
    for (const Ref<MetaballParticleClass>& d : WaterDropsClasses) {
        if (!d) continue;
        if (d->Active()) d->SetActive(false);
        d->witinTarget = false;
    }
    // Undoes any smaller count, so the next Spawn() asks for the whole body again.
    DefaultCount = usableDropsCount = allBallsCount_;
}

void Dropwell_Spawner::StopSpawning()
{
    _breakLoop = true;
    isSpawning_ = false;
}

void Dropwell_Spawner::Spawn(int count)
{
    DropsUsed = 0;
    // A delay of exactly 0 takes the direct path: all idle droplets start on the emitter with
    // initSpeed and no start or end event. Other values use Emission, which scatters them and
    // launches them at Speed along the emitter's downward axis.
    if (DelayBetweenParticles == 0) {
        SpawnAll();
        return;
    }
    StartRoutine(Emission(node().Position(), count, 0, false));
}

void Dropwell_Spawner::Spawn(int count, Vec3 pos) { StartRoutine(Emission(pos, count, 0, false)); }

void Dropwell_Spawner::Spawn(int count, Vec3 pos, Vec2, float delay) { StartRoutine(Emission(pos, count, delay, false)); }

void Dropwell_Spawner::SpawnAll(Vec2 InitVelocity)
{
    isSpawning_ = true;
    const int count = DefaultCount;
    int emitted = 0;
    const Vec3 at = node().Position();
    for (size_t i = 0; i < WaterDropsClasses.size(); ++i) {
        MetaballParticleClass* d = WaterDropsClasses[i];
        if (!d || d->Active()) continue;
        d->LifeTime = LifeTime;
        d->node().SetPosition(at);
        d->SetActive(true);
        d->witinTarget = false;
        // A zero vector means "use initSpeed"; with DynamicChanges initSpeed is used in either
        // case.
        Vec2 v = InitVelocity == Vec2{} ? initSpeed : InitVelocity;
        if (DynamicChanges) {
            v = initSpeed;
            d->node().SetLocalScale({size, size, 1});
            ApplyStyle();
        }
        if (Body2D* b = d->Body()) b->SetVelocity(v);
        ++emitted;
        // Only droplets launched here count towards the limit. A looping emitter or a negative
        // count has no limit and uses every idle droplet.
        if (count >= 0 && emitted >= count && !Loop) break;
    }
}

Routine Dropwell_Spawner::Emission(Vec3 pos, int count, float delay, bool waitBetween)
{
    {
        std::ostringstream line;
        line << "SPAWN (" << pos.x << ", " << pos.y << ", " << pos.z << ") " << count << " " << (isSpawning_ ? "True" : "False");
        Log::Info(line.str());
    }
    // A second request during a running emission is dropped, not queued. The flag stays set after
    // a pass without Loop has finished, so call Restore or StopSpawning before spawning again.
    if (isSpawning_) co_return;
    if (DropwellEmissionType == EmissionType::FillerCollider) {
        Log::Error("You're trying spawn particles in a Filler type. You should create a water spawner instead");
        co_return;
    }
    // Droplets move only through physics, so stepping has to be on before the first one is
    // launched.
    PhysicsWorld::Of(scene()).SetAutoSimulation(true);
    isSpawning_ = true;
    if (delay > 0) co_await Seconds(delay);
    // Restore leaves this flag raised, and the first pass would end at once if it were not lowered
    // here.
    _breakLoop = false;
    InvokeOnSpawnerStart(&object());
    for (;;) {
        for (size_t i = 0; i < WaterDropsClasses.size(); ++i) {
            if (_breakLoop) co_return;
            MetaballParticleClass* d = WaterDropsClasses[i];
            if (!d) {
                Log::Error("NULL AT :", i);
                co_return;
            }
            d->isMagma = isMagma;
            // Droplets still in play are passed over, so a looping emitter refills itself from
            // those that have dropped out.
            if (d->Active()) continue;
            // Zero and negative life times all reach the droplet as -1.
            d->LifeTime = LifeTime > 0 ? LifeTime : -1;
            _canInvokeAttheEnd = true;
            // With spawnArea (2, 0.5) a droplet starts up to 2 units to either side and 0.5 above
            // or below; with (0, 0) it starts within a circle of radius 0.2.
            const Vec2 jitter = spawnArea == Vec2{} ? Random::InsideUnitCircle() * SCATTER
                                                    : Vec2{Random::Range(-spawnArea.x, spawnArea.x), Random::Range(-spawnArea.y, spawnArea.y)};
            d->node().SetPosition({pos.x + jitter.x, pos.y + jitter.y, pos.z});
            if (DynamicChanges) {
                d->node().SetLocalScale({size, size, 1});
                ApplyStyle();
                if (DropwellType == "Regular" || DropwellType == "Refracting")
                    if (auto* sr = d->GetComponent<SpriteView>()) sr->color = FillColor;
                ApplyPhysics(*d);
            }
            // Position, scale and body settings come first, so the droplet enters play already in
            // place.
            d->SetActive(true);
            d->witinTarget = false;
            const float a = node().LocalRotation() * DEG2RAD;
            // Unrotated this is (0, -1). Turned by 90 degrees it is (1, 0), so a Speed of 3 gives
            // the velocity (3, 0).
            const Vec2 down{std::sin(a), -std::cos(a)}; // the local downward axis, turned with the emitter
            if (Body2D* b = d->Body()) b->SetVelocity(down * Speed);
            ++DropsUsed;
            ++_spawnedDrops;
            if (waitBetween && DelayBetweenParticles > 0) co_await Seconds(DelayBetweenParticles);
            InvokeOnSpawnerEmittinEachParticle(&object());
        }
        // This wait hands control back each pass; without it a looping emitter with no idle
        // droplets would spin here forever.
        co_await EndOfFrame();
        // The total runs across passes. With DropCount 100, a first pass that launches all 100
        // raises the end event and resets the total; a looping emitter raises it again once
        // another 100 have been relaunched.
        if (_spawnedDrops >= DropCount) {
            // Each launch rearms this flag, so the end event cannot repeat without a new droplet
            // in between.
            if (_canInvokeAttheEnd) {
                InvokeOnSpawnerEnd(&object());
                _canInvokeAttheEnd = false;
            }
            _spawnedDrops = 0;
            if (!Loop) co_return;
        }
    }
}

void Dropwell_Spawner::ApplyPhysics(MetaballParticleClass& d)
{
    d.Velocity_Limiter_X = SpeedLimiterX;
    d.Velocity_Limiter_Y = SpeedLimiterY;
    if (Body2D* b = d.Body()) {
        // With no material in the layout, the droplet keeps the one it has.
        if (PhysicMat) b->SetSharedMaterial(PhysicMat);
        b->SetDrag(LinearDrag);
        b->SetAngularDrag(AngularDrag);
        b->SetGravityScale(GravityScale);
        b->SetFreezeRotation(FreezeRotation);
    }
    if (auto* cc = d.GetComponent<CircleCollider2D>()) {
        if (PhysicMat) cc->SetSharedMaterial(PhysicMat);
        // KeepSettings comes here every frame for every droplet, so the radius is written only
        // when it differs.
        if (cc->radius() != ColliderSize) cc->SetRadius(ColliderSize);
    }
}

void Dropwell_Spawner::ApplyStyle()
{
    if (DropwellType == "Toon") {
        SetToonWaterparams(FillColor, StrokeColor, AlphaCutOff, AlphaStroke);
    } else if (DropwellType == "Refracting") {
        SetRefractingWaterparams(Intensity, Distortion, DistortionSpeed);
    } else {
        // Any unknown style name also gets the regular parameters.
        SetRegularWaterparams(FillColor, StrokeColor, AlphaCutOff, AlphaStroke);
        if (DropwellType == "Regular") _lastFillColor = FillColor;
    }
}

void Dropwell_Spawner::SetRegularWaterparams(Rgba, Rgba, float alphaCutoff, float multiplier)
{
    if (WaterMaterial) {
        WaterMaterial->SetFloat("_constant", multiplier);
        WaterMaterial->SetFloat("_botmcut", alphaCutoff);
        WaterMaterial->SetColor("_StrokeColor", StrokeColor);
    }
    ShareStrokeColor();
}

void Dropwell_Spawner::SetToonWaterparams(Rgba fill, Rgba stroke, float alphaCutoff, float)
{
    if (!WaterMaterial) return;
    WaterMaterial->SetColor("_Color", fill);
    WaterMaterial->SetColor("_StrokeColor", stroke);
    WaterMaterial->SetFloat("_Cutoff", alphaCutoff);
}

void Dropwell_Spawner::SetRefractingWaterparams(float intensity, float mag, float speed)
{
    if (WaterMaterial) {
        WaterMaterial->SetFloat("_AmountOfTintColor", intensity);
        // Layout values are a tenth of what the material receives: the default 0.5 arrives as 5.
        WaterMaterial->SetFloat("_Mag", mag * 10);
        WaterMaterial->SetFloat("_Speed", speed * 10);
        WaterMaterial->SetColor("_StrokeColor", StrokeColor);
    }
    ShareStrokeColor();
}

// The edge colour is one value for every emitter of the same liquid material (the liquid pass
// draws one edge per material), and the effect camera shows it as its background.
void Dropwell_Spawner::ShareStrokeColor()
{
    // Styles are reapplied constantly, so the scene walk runs only when the colour has changed.
    // Both fields start with the same default, so an emitter left at that colour does not push it
    // onto others.
    if (StrokeColor == _lastStrokeColor) return;
    _lastStrokeColor = StrokeColor;
    for (Node* root : scene().Roots()) {
        for (Dropwell_Spawner* e : root->object().GetComponentsInChildren<Dropwell_Spawner>()) {
            if (e == this || !e->isActiveAndEnabled() || e->WaterMaterial != WaterMaterial) continue;
            // The other emitter notices the change on its own next call and walks the scene too,
            // but it writes the same colour, so the exchange settles.
            e->StrokeColor = StrokeColor;
        }
        if (Node* cam = FindNamed(*root, "1-EffectCamera"))
            if (auto* c = cam->object().GetComponent<Camera>()) c->backgroundColor = StrokeColor;
    }
}

void Dropwell_Spawner::MakeRock()
{
    // Many droplets can touch the other liquid, but only the first call has an effect. Restore
    // does not clear the flag.
    if (isRock) return;
    isRock = true;
    // Each droplet draws its own value from 0.1 to 1.0, so the body does not harden uniformly.
    for (const Ref<MetaballParticleClass>& d : WaterDropsClasses)
        if (d) d->BecomeRock(Random::Range(0.1f, 1.0f));
}

void Dropwell_Spawner::RunSpawner()
{
    // The static pair reaches only the emitter in the shared slot and does nothing when there is
    // none.
    if (instance) instance->Spawn(instance->DefaultCount);
}

void Dropwell_Spawner::StopSpawner()
{
    if (instance) instance->Restore();
}

void Dropwell_Spawner::Describe(FieldTable<Dropwell_Spawner>& f)
{
    using D = Dropwell_Spawner;
    // Range applies to the field just before it: size is held to 0.001 to 100 and DropCount to 0
    // to 2000. The methods registered at the end are the ones a DropwellEvents listener can find
    // by name on an emitter.
    f.Field("id", &D::id)
        .Field("isMagma", &D::isMagma)
        .Field("isRock", &D::isRock)
        .Field("separatedRock", &D::separatedRock)
        .Field("DropwellType", &D::DropwellType)
        .Field("DropwellEmissionType", &D::DropwellEmissionType)
        .Field("size", &D::size)
        .Range(0.001, 100)
        .Field("LifeTime", &D::LifeTime)
        .Field("DelayBetweenParticles", &D::DelayBetweenParticles)
        .Field("WaterMaterial", &D::WaterMaterial)
        .Field("FillColor", &D::FillColor)
        .Field("StrokeColor", &D::StrokeColor)
        .Field("Blending", &D::Blending)
        .Field("AlphaCutOff", &D::AlphaCutOff)
        .Field("AlphaStroke", &D::AlphaStroke)
        .Field("Intensity", &D::Intensity)
        .Field("Distortion", &D::Distortion)
        .Field("DistortionSpeed", &D::DistortionSpeed)
        .Field("initSpeed", &D::initSpeed)
        .Field("Speed", &D::Speed)
        .Field("PhysicMat", &D::PhysicMat)
        .Field("ColliderSize", &D::ColliderSize)
        .Field("LinearDrag", &D::LinearDrag)
        .Field("AngularDrag", &D::AngularDrag)
        .Field("GravityScale", &D::GravityScale)
        .Field("FreezeRotation", &D::FreezeRotation)
        .Field("SpeedLimiterX", &D::SpeedLimiterX)
        .Field("SpeedLimiterY", &D::SpeedLimiterY)
        .Field("SimulateOnCreate", &D::SimulateOnCreate)
        .Field("DropCount", &D::DropCount)
        .Range(0, MAX_DROPLETS)
        .Field("Loop", &D::Loop)
        .Field("DynamicChanges", &D::DynamicChanges)
        .Field("spawnArea", &D::spawnArea)
        .Field("OnSpawnerAboutStart", &D::OnSpawnerAboutStart)
        .Field("OnSpawnerAboutEnd", &D::OnSpawnerAboutEnd)
        .Field("OnSpawnerEmitingParticle", &D::OnSpawnerEmitingParticle)
        .Method("MakeRock", &D::MakeRock)
        .Method("Restore", &D::Restore)
        .Method("StopSpawning", &D::StopSpawning);
}

QM_COMPONENT(Dropwell_Spawner)
