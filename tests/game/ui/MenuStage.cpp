/*
 * Finds interface elements by their path below the Game object and taps them; a missing object is
 * recorded as a test failure, after which Obj and Label return null, Shown returns false and TapOn
 * returns without pressing.
 */
#include "MenuStage.h"

#include <gtest/gtest.h>

#include "engine/input/PointerAdapters.h"
#include "engine/scene/SceneObject.h"
#include "support/UiTap.h"

namespace qm::test {

void MenuStage::StartAtHome()
{
    StartGame();
    ConnectPointer(*scene);
    RunSeconds(0.5f);
}

SceneObject* MenuStage::Obj(const std::string& path)
{
    SceneObject* o = scene->Find("Game/" + path);
    EXPECT_NE(o, nullptr) << "no object Game/" << path;
    return o;
}

UILabel* MenuStage::Label(const std::string& path)
{
    SceneObject* o = Obj(path);
    return o ? o->GetComponent<UILabel>() : nullptr;
}

bool MenuStage::Shown(const std::string& path)
{
    SceneObject* o = Obj(path);
    return o && o->activeInHierarchy();
}

void MenuStage::TapOn(const std::string& path)
{
    SceneObject* o = Obj(path);
    ASSERT_NE(o, nullptr) << path;
    TapElement(*scene, o, 2);
}

} // namespace qm::test
