// The back key reaches the most recently opened panel, with its cool-downs.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/Panel.h"

using namespace qm;

namespace {
// Counts the back calls that arrive, then hands them to Panel::OnBack, so a handled press shows
// both as a count and as a closed panel.
class TestPanel : public Panel {
public:
    int backs = 0;
    void PostInit() override {}
    void OnBack() override
    {
        ++backs;
        Panel::OnBack();
    }
};

// act plays the scenario; the other fields are what must hold once it returns. Where both panels
// are used, b is opened after a and so lies on top.
struct BackCase {
    std::string name;
    std::function<void(Scene&, TestPanel& a, TestPanel& b, BackButtonController& c)> act;
    int backsA, backsB;
    bool aShown, bShown;
};

class BackKey : public testing::TestWithParam<BackCase> {};

TEST_P(BackKey, FollowsTheStackAndTheCoolDowns)
{
    Scene scene;
    auto* controller = scene.CreateObject("back")->AddComponent<BackButtonController>();
    SceneObject* oa = scene.CreateObject("a");
    SceneObject* ob = scene.CreateObject("b");
    // Both objects are switched off before the panels are added, so both start hidden: the
    // empty-stack case expects them unshown without closing anything.
    oa->SetActive(false);
    ob->SetActive(false);
    auto* a = oa->AddComponent<TestPanel>();
    auto* b = ob->AddComponent<TestPanel>();
    a->Init();
    b->Init();
    scene.Frame(1.0f / 60);
    GetParam().act(scene, *a, *b, *controller);
    EXPECT_EQ(a->backs, GetParam().backsA);
    EXPECT_EQ(b->backs, GetParam().backsB);
    EXPECT_EQ(a->IsShown(), GetParam().aShown);
    EXPECT_EQ(b->IsShown(), GetParam().bShown);
}

// The key press is followed by one frame in which it can be handled; that adds 1/60 s to the waits
// in the cases.
void Press(Scene& s, BackButtonController&)
{
    s.System<InputSystem>().BackKey(); // Escape, or the phone's back button
    s.Frame(1.0f / 60);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, BackKey,
    testing::Values(
        BackCase{"ClosesTheTopPanelOnceItHasBeenOpenASecond",
                 [](Scene& s, TestPanel& a, TestPanel&, BackButtonController& c) {
                     a.Show();
                     s.RunFor(1.05f);
                     Press(s, c);
                 },
                 1, 0, false, false},
        BackCase{"IsIgnoredForASecondAfterAPanelOpens",
                 [](Scene& s, TestPanel& a, TestPanel&, BackButtonController& c) {
                     a.Show();
                     // 0.9 s plus the frame in Press is about 0.92 s, still inside the second, so
                     // the panel stays open and no call is counted.
                     s.RunFor(0.9f);
                     Press(s, c);
                 },
                 0, 0, true, false},
        BackCase{"TwoPressesWithinHalfASecondHandleOne",
                 [](Scene& s, TestPanel& a, TestPanel& b, BackButtonController& c) {
                     a.Show();
                     b.Show();
                     s.RunFor(1.05f);
                     Press(s, c);
                     // The first press closed b. The second comes about 0.32 s later, inside the
                     // half second, so a is left open with no call.
                     s.RunFor(0.3f);
                     Press(s, c);
                 },
                 0, 1, true, false},
        BackCase{"EmptyStackDoesNothing",
                 [](Scene& s, TestPanel&, TestPanel&, BackButtonController& c) { Press(s, c); }, 0, 0, false, false},
        BackCase{"PanelClosedUnderAnotherStaysInTheStack",
                 [](Scene& s, TestPanel& a, TestPanel& b, BackButtonController& c) {
                     a.Show();
                     b.Show();
                     a.Close(); // not on top: stays registered
                     s.RunFor(1.05f);
                     Press(s, c);
                     // 0.6 s clears the half second that follows a handled press, so the next
                     // press is accepted.
                     s.RunFor(0.6f);
                     Press(s, c); // reaches the hidden a
                 },
                 1, 1, false, false},
        BackCase{"RegisteringTwiceKeepsOneEntryAndDoesNotBlockAgain",
                 [](Scene& s, TestPanel& a, TestPanel&, BackButtonController& c) {
                     a.Show();
                     s.RunFor(1.05f);
                     c.Register(&a, false);
                     EXPECT_TRUE(c.canBack);
                     EXPECT_EQ(c.stack.size(), 1u);
                     Press(s, c);
                     // A duplicate entry would take this second press and raise the count to 2.
                     s.RunFor(0.6f);
                     Press(s, c);
                 },
                 1, 0, false, false},
        // Settings and language pause the game; their back key still counts on real time.
        BackCase{"CountsOnRealTimeWhileTheGameIsPaused",
                 [](Scene& s, TestPanel& a, TestPanel&, BackButtonController& c) {
                     s.clock().timeScale = 0;
                     a.Show();
                     // With timeScale at 0 game time stands still, so the second can pass only on
                     // real time: about 0.92 s at the first press, about 1.08 s at the next.
                     s.RunFor(0.9f);
                     Press(s, c);
                     EXPECT_EQ(a.backs, 0) << "still the second after opening";
                     s.RunFor(0.15f);
                     Press(s, c);
                     // Closing the panel must leave the pause as it was.
                     EXPECT_EQ(s.clock().timeScale, 0.0f);
                 },
                 1, 0, false, false}),
    [](const testing::TestParamInfo<BackCase>& p) { return p.param.name; });
} // namespace
