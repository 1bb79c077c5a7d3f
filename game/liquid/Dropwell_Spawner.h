#pragma once
// Dropwell_Spawner: a body of water or lava in a level. When enabled it borrows
// `DropCount` droplets from its pool (list `id` of the water or lava pool), and
// shortly after puts them in play at its own place. Water meeting lava hardens
// the emitter's whole body to rock (or droplet by droplet with `separatedRock`).
// Disabling it (the level is cleared) returns every borrowed droplet.
//
// An emitter whose object name contains "Magma" pours lava.
#include <string>
#include <vector>

#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/liquid/DropwellEvents.h"

class MetaballParticleClass;
class Spawner;

enum class EmissionType : int { ParticleSystem = 0, FillerCollider = 1 };

class Dropwell_Spawner : public qm::Component {
public:
    /// The first emitter made while the game runs (replaced when that one is gone).
    static Dropwell_Spawner* instance;

    int id = 0;
    bool isMagma = false;
    bool isRock = false;
    bool separatedRock = false;
    std::string DropwellType; ///< "Regular", "Toon" or "Refracting"
    EmissionType DropwellEmissionType = EmissionType::ParticleSystem;
    std::vector<qm::Ref<qm::SceneObject>> WaterDropsObjects;
    std::vector<qm::Ref<MetaballParticleClass>> WaterDropsClasses;
    float size = 0.45f;
    float LifeTime = 5;
    float DelayBetweenParticles = 0.05f;
    qm::MaterialRef WaterMaterial;
    qm::Rgba FillColor{0, 112 / 255.0f, 1, 1};
    qm::Rgba StrokeColor{4 / 255.0f, 156 / 255.0f, 1, 1};
    qm::Rgba _lastStrokeColor{4 / 255.0f, 156 / 255.0f, 1, 1};
    bool Blending = false;
    float AlphaCutOff = 0.2f;
    float AlphaStroke = 0.2f;
    float Intensity = 0.5f, Distortion = 0.5f, DistortionSpeed = 0.5f;
    qm::Vec2 initSpeed{};
    float Speed = 0;
    qm::SharedMaterial2D PhysicMat;
    float ColliderSize = 1.5f; ///< circle radius in the droplet's own units (times `size` in the world)
    float LinearDrag = 0, AngularDrag = 0;
    float GravityScale = 1;
    bool FreezeRotation = false;
    qm::Vec2 SpeedLimiterX{-300, 300}, SpeedLimiterY{-300, 300};
    bool SimulateOnCreate = true;
    /// At most this many droplets from one emitter: more would not move on a phone.
    static constexpr int MAX_DROPLETS = 2000;
    int DropCount = 100;
    bool Loop = true;
    int DropsUsed = 0;
    bool DynamicChanges = true;
    /// Half width and height of the box the routine scatters its droplets over, around the
    /// emitter; (0, 0) scatters them within 0.2 of it. Give a chamber's inner size so that the body
    /// starts spread out instead of bursting from a point.
    qm::Vec2 spawnArea{};
    DropwellEvents OnSpawnerAboutStart, OnSpawnerAboutEnd, OnSpawnerEmitingParticle;

    int AllBallsCount() const { return allBallsCount_; }
    bool IsSpawning() const { return isSpawning_; }

    /// A droplet of this emitter touched the other liquid: the whole body hardens (once).
    void MakeRock();
    void Spawn() { Spawn(DefaultCount); }
    void Spawn(int count);
    void Spawn(int count, qm::Vec3 pos);
    void Spawn(int count, qm::Vec3 pos, qm::Vec2 InitVelocity, float delay);
    /// Puts every droplet out of play in at once, on the emitter, at `initSpeed`.
    void SpawnAll(qm::Vec2 InitVelocity = {});
    void StopSpawning();
    /// Takes every droplet out of play and ends a running emission.
    void Restore();
    /// Borrows the droplets and prepares them, out of play.
    void SetupParticles();
    qm::Material* GetCurrentMaterial() const { return WaterMaterial.get(); }
    static void RunSpawner();
    static void StopSpawner();

    void SetRegularWaterparams(qm::Rgba fill, qm::Rgba fresnel, float alphaCutoff, float multiplier);
    void SetToonWaterparams(qm::Rgba fill, qm::Rgba stroke, float alphaCutoff, float alphaStroke);
    void SetRefractingWaterparams(float intensity, float mag, float speed);

    void InvokeOnSpawnerStart(qm::SceneObject* obj) { OnSpawnerAboutStart.Invoke(obj, nullptr); }
    void InvokeOnSpawnerEnd(qm::SceneObject* obj) { OnSpawnerAboutEnd.Invoke(obj, nullptr); }
    void InvokeOnSpawnerEmittinEachParticle(qm::SceneObject* obj) { OnSpawnerEmitingParticle.Invoke(obj, nullptr); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(qm::FieldTable<Dropwell_Spawner>& f);

protected:
    /// The pool this emitter borrows from (lava or water); nullptr when there is none.
    Spawner* Pool() const;

private:
    qm::Routine StartUp();
    qm::Routine KeepSettings();
    qm::Routine Emission(qm::Vec3 pos, int count, float delay, bool waitBetween);
    /// The style's render parameters (and, under "Regular", the last fill colour).
    void ApplyStyle();
    /// Per-droplet body, collider and limiter settings of the layout.
    void ApplyPhysics(MetaballParticleClass& drop);
    void ShareStrokeColor();

    int allBallsCount_ = 0;
    bool isSpawning_ = false;
    int usableDropsCount = 0, DefaultCount = 0;
    bool _breakLoop = false;
    int _spawnedDrops = 0;
    qm::Rgba _lastFillColor;
    bool _canInvokeAttheEnd = true;
};

QM_ENUM_VALUES(EmissionType, 0, 1)
