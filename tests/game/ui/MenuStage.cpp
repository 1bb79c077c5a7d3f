#include "MenuStage.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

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
    ASSERT_NE(o, nullptr);
    // The canvas the element is on; its units are the screen's reference pixels.
    Canvas* canvas = nullptr;
    for (Node* n = &o->node(); n && !canvas; n = n->Parent()) canvas = n->object().GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr) << path << " is not on a canvas";
    canvas->Layout();
    const Vec3 c = o->node().Position() - canvas->node().Position();
    const Vec2 screen{c.x + canvas->Size().x / 2, canvas->Size().y / 2 - c.y};
    scene->System<InputSystem>().PointerDown(screen);
    RunFrames(1);
    scene->System<InputSystem>().PointerUp(screen);
    RunFrames(2);
}

} // namespace qm::test
