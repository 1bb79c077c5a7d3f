/*
 * Turns a level that a test describes in JSON into a running game and lets the test look into it.
 * Play adds a floor and two side walls, writes the level as an asset and starts the game on it, so
 * it comes before any input or query. Map and Live look things up anew at each call and give null
 * when nothing is found. RunToVerdict steps frames until GameController holds a verdict other than
 * 0.
 */
#include "GoldPlay.h"

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/scene/Resources.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"

using namespace qm;

GoldPlay::Json GoldPlay::Wall(const std::string& name, float x, float y, float w, float h)
{
    return {{"name", name}, {"tag", "Ground"}, {"position", {x, y}}, {"components", {{{"$type", "BoxCollider2D"}, {"size", {w, h}}}}}};
}

void GoldPlay::Play(GameMode mode, const Json& dynamic, const Json& walls, const std::string& map, const Json& mapFields)
{
    Json rules = mapFields;
    rules["$type"] = map;
    Json all = Json::array({Wall("floor", 0, -3, 6, 0.3f), Wall("left", -2.9f, 0, 0.3f, 10), Wall("right", 2.9f, 0, 0.3f, 10)});
    for (const Json& w : walls) all.push_back(w);
    const Json level = {{"name", "Level 1"},
                        {"components", Json::array({rules})},
                        {"children", {{{"name", "master"}, {"active", false},
                                       {"children", {{{"name", "Dynamic"}, {"children", dynamic}}, {{"name", "walls"}, {"children", all}}}}}}}};
    assets.Write(std::string("levels/") + ModeName(mode) + "/Level 1.json", level.dump());
    // Each Play in a mode writes the same path, so a copy loaded earlier must be dropped or the
    // old level could be played again.
    Resources::Forget();
    StartGame();
    ConnectPointer(*scene);
    GameController::Instance->SetUp(1, mode, false, false);
    RunFrames(2);
    ASSERT_NE(Map(), nullptr);
}

void GoldPlay::Input(const std::string& script)
{
    scene->System<InputSystem>().Play(std::make_shared<InputScript>(InputScript::Parse(script)));
}

LevelMap* GoldPlay::Map() const { return LevelManager::Instance ? LevelManager::Instance->selectedLevelMap.Get() : nullptr; }

SceneObject* GoldPlay::Live(const std::string& path) const
{
    LevelMap* m = Map();
    Node* n = m && m->dynamicContent ? m->dynamicContent->node().Find(path) : nullptr;
    return n ? &n->object() : nullptr;
}

int GoldPlay::Verdict() const { return GameController::Instance->verdict; }

int GoldPlay::RunToVerdict(float seconds)
{
    // The limit is in game time on the scene's clock, not real time.
    const double end = scene->clock().time + seconds;
    while (Verdict() == 0 && scene->clock().time < end) RunFrames(1);
    return Verdict();
}
