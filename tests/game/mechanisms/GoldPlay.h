#pragma once
// The game scene playing a small treasure or main-mode level written by the
// test: walls, a floor whose top is at y = -2.85, and whatever the test puts in
// the level's "Dynamic" group. Input scripts reach the level through the main
// camera, as a finger's would.
#include <nlohmann/json.hpp>

#include <string>

#include "engine/scene/SceneObject.h"
#include "game/core/GameMode.h"
#include "game/core/LevelMap.h"
#include "support/GameFixture.h"

class GoldPlay : public qm::test::GameFixture {
protected:
    using Json = nlohmann::json;
    static constexpr float FLOOR_TOP = -2.85f;

    /// A wall tagged "Ground" by its middle and size.
    static Json Wall(const std::string& name, float x, float y, float w, float h);
    /// Starts the game and plays level 1 of `mode` made of `dynamic`, extra `walls` and the map `map`
    /// (with the fields `mapFields`).
    void Play(GameMode mode, const Json& dynamic, const Json& walls = Json::array(), const std::string& map = "GoldMap",
              const Json& mapFields = Json::object());
    void Input(const std::string& script);
    LevelMap* Map() const;
    /// The object at `path` below the live copy's "Dynamic" group.
    qm::SceneObject* Live(const std::string& path) const;
    int Verdict() const;
    /// Runs until the level is decided or `seconds` pass; the verdict (0 undecided).
    int RunToVerdict(float seconds);
};
