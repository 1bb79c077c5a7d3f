#pragma once
// A small stage for actor tests: a headless scene whose level root is a map
// that records what the actors report (Finish, Lose, Check), a floor tagged
// "Ground", and whatever objects a test puts on it. Real frames, real physics.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "game/core/LevelMap.h"
#include "support/TempDir.h"

namespace qm::test {

/// Heights above the stage's floor at which each actor's prefab stands on it.
constexpr float HERO_STAND = 0.47f;
constexpr float GOBLIN_STAND = 0.41f;
constexpr float SPIDER_STAND = 0.19f;
constexpr float CHEST_STAND = 0.27f;

/// Records every report; decides once, like every map.
class RecordingMap : public LevelMap {
public:
    int finishCalls = 0, loseCalls = 0, checkCalls = 0;
    void Finish() override
    {
        ++finishCalls;
        LevelMap::Finish();
    }
    void Lose() override
    {
        ++loseCalls;
        LevelMap::Lose();
    }
    void Check() override { ++checkCalls; }
};

class ActorStage : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Puts the game's sound manager and effect pool beside the stage (before Build), on a fresh
    /// player record: sounds can then be listened to with a SoundLog.
    void WithSoundAndEffects();
    /// Builds the stage: the map, a floor 8 wide whose top is at y = 0, then `objects` (a JSON list
    /// of objects, without the brackets) under the map.
    void Build(const std::string& objects);
    /// The component T on the object called `name` (anywhere on the stage).
    template <class T> T* Get(const std::string& name) const
    {
        Node* n = root->node().Find(name);
        return n ? n->object().GetComponent<T>() : nullptr;
    }
    SceneObject* Object(const std::string& name) const
    {
        Node* n = root->node().Find(name);
        return n ? &n->object() : nullptr;
    }
    /// Runs frames until `done` holds or `seconds` have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds);
    void Run(float seconds) { scene->RunFor(seconds); }

public:
    /// Object snippets.
    static std::string Prefab(const std::string& prefab, const std::string& name, float x, float y,
                              const std::string& extra = "");
    static std::string Droplet(const std::string& name, float x, float y, bool lava);
    static std::string Rock(const std::string& name, const std::string& tag, float x, float y, float mass,
                            float radius = 0.15f);

protected:
    std::unique_ptr<TempDir> data;
    std::unique_ptr<Scene> scene;
    SceneObject* root = nullptr;
    RecordingMap* map = nullptr;
};

} // namespace qm::test
