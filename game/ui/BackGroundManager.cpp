/*
 * Swaps the sprite of one image, either by picture number or by game mode. The two Set overloads
 * keep current and currentMode exclusive: a successful call fills one and puts -1 in the other. A
 * call that finds no picture leaves both fields and the image as they were.
 */
#include "game/ui/BackGroundManager.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"

BackGroundManager* BackGroundManager::Instance = nullptr;

void BackGroundManager::Awake() { Instance = this; }

void BackGroundManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void BackGroundManager::Set(int id)
{
    if (id < 0 || id >= static_cast<int>(bgSprites.size())) {
        qm::Log::Warn("background: no picture ", id);
        return;
    }
    current = id;
    currentMode = -1;
    if (backGroundImg) backGroundImg->sprite = bgSprites[static_cast<std::size_t>(id)];
}

void BackGroundManager::Set(GameMode mode)
{
    qm::Log::Info("set by mode: ", ModeName(mode));
    const auto i = static_cast<std::size_t>(mode);
    if (i >= modeSprites.size() || !modeSprites[i]) return;
    current = -1;
    currentMode = static_cast<int>(mode);
    if (backGroundImg) backGroundImg->sprite = modeSprites[i];
}

// Levels 1 to 5 give 1 and level 6 gives 5 / 5 % 4 + 1 = 2; level 20 gives 4 and level 21 is back
// at 1. The max keeps levels below 1 on picture 1.
int BackGroundManager::MainBackground(int level) { return std::max(0, (level - 1) / 5) % 4 + 1; }

void BackGroundManager::Describe(qm::FieldTable<BackGroundManager>& f)
{
    f.Field("backGroundImg", &BackGroundManager::backGroundImg)
        .Field("bgSprites", &BackGroundManager::bgSprites)
        .Field("modeSprites", &BackGroundManager::modeSprites);
}

QM_COMPONENT(BackGroundManager)
