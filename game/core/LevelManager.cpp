/*
 * Turns a level number and mode into a running map. SetUp loads a template, has StructureError vet
 * it, instantiates it under the mode's holder and then drives the map through Init, SetUp and
 * Show. Asking again for the level already held skips the loading and the map's Init. A failed
 * load leaves no map selected and its reason in loadError. The manager's own Init fills the
 * holders from its child nodes; with no holder for a mode, the map goes under the manager's node.
 */
#include "game/core/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/core/LevelMap.h"

LevelManager* LevelManager::Instance = nullptr;
std::string LevelManager::overridePath;

void LevelManager::Awake()
{
    // The first one to awake keeps the slot; OnDestroy clears it only for that same object.
    if (!Instance) Instance = this;
}

void LevelManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void LevelManager::Init()
{
    if (isInit) return;
    isInit = true;
    mapHolders.clear();
    // Holders are looked up by mode number, so the child order must follow GameMode: child 0 for
    // Block, child 1 for Gold.
    for (qm::Node* c : node().Children()) mapHolders.emplace_back(c);
}

int LevelManager::GetTotalLevel(int mode) const
{
    return mode >= 0 && mode < static_cast<int>(totalLevels.size()) ? totalLevels[static_cast<std::size_t>(mode)] : 0;
}

std::string LevelManager::LevelPath(int level, GameMode mode) { return std::string(ModeName(mode)) + "/Level " + std::to_string(level); }

std::string LevelManager::StructureError(const qm::Template& t)
{
    // What every map relies on: the master copy (the root's first child) and its "Dynamic" group first in it.
    const qm::TemplateNode& root = t.Root();
    if (root.children.empty()) return t.File() + ": object '" + root.name + "': a level needs its master copy as its first child";
    const qm::TemplateNode& master = root.children.front();
    if (master.children.empty() || master.children.front().name != "Dynamic") {
        return t.File() + ": object '" + root.name + "/" + master.name + "': the master copy needs its \"Dynamic\" group as its first child";
    }
    return {};
}

bool LevelManager::Exists(int level, GameMode mode)
{
    return !overridePath.empty() || qm::Resources::Find("levels/" + LevelPath(level, mode) + ".json").has_value();
}

bool LevelManager::SetUp(int level, int mode)
{
    qm::Log::Info("LEVEL MANAGER: ", level, " ", mode);
    if (mode != currentMode || level != currentLevel || !selectedLevelMap) {
        if (selectedLevelMap) scene().Destroy(&selectedLevelMap->object());
        selectedLevelMap.Reset();
        // No GameMode has the value -1 and the map reference is now empty, so a failure below
        // makes the next call load afresh.
        currentMode = -1;
        loadError.clear();
        std::shared_ptr<const qm::Template> t;
        try {
            t = overridePath.empty() ? qm::Resources::LoadLevel(LevelPath(level, static_cast<GameMode>(mode)))
                                     : qm::Template::FromFile(overridePath);
        } catch (const qm::TemplateError& e) {
            const auto& issues = e.Issues();
            loadError = issues.empty() ? e.what() : issues.front().ToString();
            // Three issues give the first one followed by " (and 2 more)".
            if (issues.size() > 1) loadError += " (and " + std::to_string(issues.size() - 1) + " more)";
            qm::Log::Error("cannot load level ", level, " of mode ", mode, ":\n", e.what());
            return false;
        }
        // Checked on the template, before anything is instantiated, so a refusal here has nothing
        // to destroy.
        loadError = StructureError(*t);
        if (!loadError.empty()) {
            qm::Log::Error("cannot play level ", level, " of mode ", mode, ": ", loadError);
            return false;
        }
        ++loadCount;
        qm::Node* holder = mode >= 0 && mode < static_cast<int>(mapHolders.size()) ? mapHolders[static_cast<std::size_t>(mode)].Get() : nullptr;
        qm::SceneObject* o = scene().Instantiate(*t, holder ? holder : &node());
        selectedLevelMap = o->GetComponent<LevelMap>();
        if (!selectedLevelMap) {
            loadError = t->File() + ": object '" + t->Root().name + "': a level needs a map component (such as WaterLevelMap) at its root";
            qm::Log::Error("cannot play level ", level, " of mode ", mode, ": ", loadError);
            // This check comes after Instantiate, so the object just built has to be destroyed
            // again.
            scene().Destroy(o);
            return false;
        }
        selectedLevelMap->Init();
    }
    currentLevel = level;
    currentMode = mode;
    selectedLevelMap->SetUp(level);
    selectedLevelMap->Show();
    return true;
}

QM_COMPONENT(LevelManager)
