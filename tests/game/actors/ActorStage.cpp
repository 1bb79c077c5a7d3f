/*
 * Builds and runs the scene behind the actor tests. A test may first add sound and effects, then
 * builds one level root from JSON text made by the snippet helpers, and steps the scene at 60
 * frames a second. The root and map pointers point into the scene and are valid only while it
 * lives.
 */
#include "ActorStage.h"

#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/store/PrefStore.h"
#include "game/core/GameController.h"

namespace qm::test {
namespace {
QM_COMPONENT(RecordingMap)

std::string Num(float v)
{
    // Writes six decimals, so -2.5 becomes "-2.500000", which JSON reads as a number.
    std::string s = std::to_string(v);
    return s;
}
} // namespace

void ActorStage::SetUp()
{
    Resources::SetRoots({QM_GENERATED_ASSETS, QM_SOURCE_ASSETS});
    // A fixed seed gives each test the same random sequence, whatever ran before it.
    Random::Seed(7);
    scene = std::make_unique<Scene>();
    Scene::SetCurrent(scene.get());
}

void ActorStage::TearDown()
{
    // The scene goes first, while the player record its objects may use is still installed. The
    // record is then replaced only if this test installed one, and before the fixture's temporary
    // directory is destroyed.
    scene.reset();
    GameController::Instance = nullptr;
    if (data) PrefStore::SetMain(nullptr);
}

void ActorStage::WithSoundAndEffects()
{
    data = std::make_unique<TempDir>();
    PrefStore::SetMain(std::make_unique<PrefStore>(data->File("prefs.db")));
    auto t = Template::FromJson(nlohmann::json::parse(R"({"name": "services", "children": [
        {"name": "SoundManager", "components": [{"$type": "SoundManager", "soundLibrary": "audio/SoundLibrary"}], "children": [
            {"name": "sfx", "components": [{"$type": "AudioSource"}]},
            {"name": "music", "components": [{"$type": "AudioSource", "loop": true}]},
            {"name": "lava", "components": [{"$type": "AudioSource", "loop": true}]}]},
        {"template": "prefabs/effects/EffectManager"}]})"),
                                "stage services");
    scene->Instantiate(*t);
    // One frame passes so that the services are running before the stage and its actors appear.
    scene->Frame(1.0f / 60);
}

void ActorStage::Build(const std::string& objects)
{
    // The floor's centre at -0.25 and height of 0.5 put its top at y = 0. The walls, centred 4.25
    // out and 0.5 wide, have their inner faces at x = -4 and 4, flush with the floor's ends. The
    // comma is added only when objects follow, as JSON allows no trailing one.
    const std::string text = R"({"name": "stage", "components": [{"$type": "RecordingMap"}], "children": [
        {"name": "floor", "tag": "Ground", "position": [0, -0.25], "components": [{"$type": "BoxCollider2D", "size": [8, 0.5]}]},
        {"name": "left wall", "position": [-4.25, 2], "components": [{"$type": "BoxCollider2D", "size": [0.5, 5]}]},
        {"name": "right wall", "position": [4.25, 2], "components": [{"$type": "BoxCollider2D", "size": [0.5, 5]}]})" +
                             (objects.empty() ? std::string() : ",\n" + objects) + "]}";
    auto t = Template::FromJson(nlohmann::json::parse(text), "actor stage");
    root = scene->Instantiate(*t);
    map = root->GetComponent<RecordingMap>();
}

bool ActorStage::RunUntil(const std::function<bool()>& done, float seconds)
{
    // Time is counted in whole frames, so 2.5 seconds is 150 frames.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        scene->Frame(1.0f / 60);
    }
    // The condition is tested before each frame, so the outcome of the last frame still needs this
    // look.
    return done();
}

std::string ActorStage::Prefab(const std::string& prefab, const std::string& name, float x, float y, const std::string& extra)
{
    // `extra` is pasted in as raw JSON members, without surrounding braces, for example
    // "components": [...] to adjust the prefab.
    return R"({"template": "prefabs/)" + prefab + R"(", "name": ")" + name + R"(", "position": [)" + Num(x) + ", " + Num(y) +
           "]" + (extra.empty() ? "" : ", " + extra) + "}";
}

std::string ActorStage::Droplet(const std::string& name, float x, float y, bool lava)
{
    return R"({"name": ")" + name + R"(", "tag": "Metaball_liquid", "layer": 4, "position": [)" + Num(x) + ", " + Num(y) +
           R"(], "components": [{"$type": "Body2D", "mass": 0.05}, {"$type": "CircleCollider2D", "radius": 0.08},
              {"$type": "MetaballParticleClass", "isMagma": )" + (lava ? "true" : "false") + "}]}";
}

std::string ActorStage::Rock(const std::string& name, const std::string& tag, float x, float y, float mass, float radius)
{
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + Num(x) + ", " + Num(y) +
           R"(], "components": [{"$type": "Body2D", "mass": )" + Num(mass) + R"(}, {"$type": "CircleCollider2D", "radius": )" +
           Num(radius) + "}]}";
}

} // namespace qm::test
