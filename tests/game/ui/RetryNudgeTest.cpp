// The retry button pulses only once a level has come to rest with nothing left
// to happen: every move made, nothing on the move, no verdict.
#include <gtest/gtest.h>

#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameController.h"
#include "game/input/PinPlay.h"
#include "game/ui/GameUI.h"
#include "game/ui/RetryNudge.h"

using namespace qm;

namespace {

class RetryPulse : public PinPlay {
protected:
    // A crate on a pin over an empty floor: pulling the pin is the only move, and after the crate
    // lands nothing can happen any more.
    void SetUp() override
    {
        PinPlay::SetUp();
        PlayText(R"({"name": "L", "components": [{"$type": "SimpleLevelMap"}], "children": [{"name": "master", "children": [
            {"name": "Dynamic", "children": [
              {"template": "prefabs/Pin", "name": "p1", "position": [0, 0], "rotation": -90},
              {"name": "crate", "position": [0, 0.4], "components": [{"$type": "Body2D"}, {"$type": "BoxCollider2D", "size": [0.5, 0.5]}]},
              {"name": "floor", "position": [0, -3], "components": [{"$type": "BoxCollider2D", "size": [6, 0.4]}]}]}]}]})");
        Node* button = GameUI::Instance ? GameUI::Instance->node().Find("BottomBar/RetryButton") : nullptr;
        ASSERT_NE(button, nullptr);
        nudge = button->object().GetComponent<RetryNudge>();
        ASSERT_NE(nudge, nullptr);
        restScale = button->LocalScale();
    }
    Body2D& Crate() { return *Live("Dynamic/crate").GetComponent<Body2D>(); }
    bool ScaleMoves(float seconds)
    {
        bool moved = false;
        RunUntil([&] { moved = moved || nudge->node().LocalScale() != restScale; return false; }, seconds);
        return moved;
    }
    RetryNudge* nudge = nullptr;
    Vec3 restScale;
};

TEST_F(RetryPulse, AWorldAtRestWithAMoveLeftIsNotADeadEnd)
{
    RunSeconds(RetryNudge::QUIET_SECONDS + 3);
    EXPECT_FALSE(nudge->IsPulsing()) << "the pin can still be pulled";
    EXPECT_FALSE(ScaleMoves(0.5f));
}

TEST_F(RetryPulse, PulsesAFewQuietSecondsAfterTheLastMoveHasPlayedOutAndStopsOnRetry)
{
    Input("pull p1 at 0.1");
    // The crate falls about 3 units: it lands within a second; until then, and for a moment after,
    // something is still happening.
    ASSERT_TRUE(RunUntil([&] { return Crate().Position().y < -2.4f && Crate().Velocity().Length() < 0.05f; }, 3.0f));
    RunSeconds(RetryNudge::QUIET_SECONDS - 1);
    EXPECT_FALSE(nudge->IsPulsing()) << "not before a few quiet seconds";
    ASSERT_TRUE(RunUntil([&] { return nudge->IsPulsing(); }, 2.0f))
        << "at rest " << RetryNudge::AtRest(*map) << ", hud " << nudge->object().activeInHierarchy() << ", pin passed " << PinNamed("p1").IsPassed()
        << ", done " << GameController::Instance->isLevelDone << ", pin moving " << PinNamed("p1").IsMoving() << " active " << PinNamed("p1").isActiveAndEnabled() << ", moving " << PhysicsWorld::Of(*scene).MovingDynamicCount(RetryNudge::REST_SPEED, RetryNudge::REST_TURN);
    EXPECT_TRUE(ScaleMoves(1.0f)) << "the player sees the button breathe";

    GameController::Instance->Retry();
    RunFrames(3);
    EXPECT_FALSE(nudge->IsPulsing()) << "a fresh level has its move again";
    EXPECT_EQ(nudge->node().LocalScale(), restScale);
}

TEST_F(RetryPulse, AMovingBodyKeepsItQuietAndADecidedLevelNeverPulses)
{
    Input("pull p1 at 0.1");
    RunSeconds(2);
    // Something still on the move (a push the crate slides on): no pulse while it moves.
    Crate().SetVelocity({0.6f, 0});
    RunSeconds(0.3f);
    EXPECT_FALSE(nudge->IsPulsing());
    map->Finish();
    RunSeconds(RetryNudge::QUIET_SECONDS + 2);
    EXPECT_FALSE(nudge->IsPulsing()) << "a won level needs no retry";
}

} // namespace
