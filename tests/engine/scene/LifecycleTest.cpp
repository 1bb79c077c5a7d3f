// The order in which the scene calls components as objects are made, switched
// on and off, and destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

using namespace qm;

namespace {
// Shared log of the callbacks in the order they ran. The cases also push their own markers, such
// as "--" and "gone", to pin down what happened before and after a given step.
std::vector<std::string> calls;
std::string nextLabel; // AddComponent wakes an active object's component at once, so the label comes first

// Each override appends "label.Callback", so one exact comparison with a list checks the order,
// the count and the owner of the calls together.
class Recorder : public Component {
public:
    // The initializer runs while AddComponent constructs the component, before Awake. The copy
    // keeps this recorder's label when nextLabel later changes for another one.
    std::string label = nextLabel;
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

Recorder* Add(SceneObject* o, const std::string& label)
{
    // Must come before AddComponent: on an active object, Awake and OnEnable log inside that call
    // and would otherwise carry the previous label.
    nextLabel = label;
    return o->AddComponent<Recorder>();
}

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct LifecycleCase {
    std::string name;
    // Builds and drives the scene; calls is cleared just before `act` runs.
    std::function<void(Scene&)> setup;
    std::function<void(Scene&)> act;
    // The whole log after act, markers included; an extra, missing or swapped entry fails the
    // case.
    std::vector<std::string> expected;
};

class Lifecycle : public testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, CallsComeInOrder)
{
    const LifecycleCase& c = GetParam();
    // A new scene for each case. It is destroyed after the comparison, so nothing logged during
    // its teardown can reach the result.
    Scene scene;
    // The log is global and still holds what the case before it left.
    calls.clear();
    c.setup(scene);
    calls.clear();
    c.act(scene);
    EXPECT_EQ(calls, c.expected);
}

// Parent "p" holds child "c"; both carry a Recorder named after them.
SceneObject* P(Scene& s) { return s.Find("p"); }
// The active flags are set before the recorders are added, so they decide whether Add already
// wakes anything. MakeTree(s, true, true) wakes p and then c during setup; MakeTree(s, false,
// true) wakes neither, as c is on itself but sits under a switched-off parent.
void MakeTree(Scene& s, bool parentActive, bool childActive)
{
    SceneObject* p = s.CreateObject("p");
    p->SetActive(parentActive);
    SceneObject* c = s.CreateObject("c", &p->node());
    c->SetActive(childActive);
    Add(p, "p");
    Add(c, "c");
}

INSTANTIATE_TEST_SUITE_P(
    Scene, Lifecycle,
    testing::Values(
        LifecycleCase{"ActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate",
                      [](Scene&) {},
                      [](Scene& s) {
                          // Add alone gives p.Awake and p.OnEnable. The first frame then adds
                          // Start and Update, the second only Update.
                          Add(s.CreateObject("p"), "p");
                          s.Frame(1.0f / 60);
                          s.Frame(1.0f / 60);
                      },
                      {"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}},
        LifecycleCase{"ActiveChildUnderInactiveParentSleepsUntilTheParentIsActivated",
                      [](Scene& s) { MakeTree(s, false, true); },
                      [](Scene& s) {
                          s.Frame(1.0f / 60);
                          // Stands first in the expected list, which proves that the frame before
                          // it called nothing on the sleeping tree.
                          calls.push_back("--");
                          // The parent gets both Awake and OnEnable before the child gets either.
                          P(s)->SetActive(true);
                      },
                      {"--", "p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}},
        LifecycleCase{"ComponentAddedToInactiveObjectWaitsForActivation",
                      [](Scene& s) { s.CreateObject("p")->SetActive(false); },
                      [](Scene& s) {
                          Add(P(s), "p");
                          // Separates adding from activation: a recorder that woke inside Add
                          // would log ahead of this marker.
                          calls.push_back("--");
                          P(s)->SetActive(true);
                      },
                      {"--", "p.Awake", "p.OnEnable"}},
        LifecycleCase{"DeactivatingDisablesTheWholeTreeAndReactivatingDoesNotWakeAgain",
                      [](Scene& s) {
                          MakeTree(s, true, true);
                          // Uses up Start and the first Update during setup, so a second Awake or
                          // Start after reactivation would show up as an extra entry.
                          s.Frame(1.0f / 60);
                      },
                      [](Scene& s) {
                          P(s)->SetActive(false);
                          // Adds nothing to the log: between the two OnDisable and the two
                          // OnEnable entries there is no Update.
                          s.Frame(1.0f / 60);
                          P(s)->SetActive(true);
                          s.Frame(1.0f / 60);
                      },
                      {"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable", "p.Update", "c.Update"}},
        LifecycleCase{"ChildSwitchedOffItselfStaysOffWhenTheParentComesBack",
                      [](Scene& s) { MakeTree(s, false, false); },
                      [](Scene& s) { P(s)->SetActive(true); },
                      {"p.Awake", "p.OnEnable"}},
        LifecycleCase{"DisabledComponentWakesButIsNotEnabled",
                      [](Scene& s) { s.CreateObject("p")->SetActive(false); },
                      [](Scene& s) {
                          // The object is still inactive, so the component is disabled before it
                          // has ever woken. Activation then calls Awake but not OnEnable, and the
                          // frame calls neither Start nor Update.
                          Add(P(s), "p")->SetEnabled(false);
                          P(s)->SetActive(true);
                          s.Frame(1.0f / 60);
                      },
                      {"p.Awake"}},
        LifecycleCase{"DestroyDisablesAtOnceAndCallsOnDestroyAtTheEndOfTheFrame",
                      [](Scene& s) {
                          MakeTree(s, true, true);
                          s.Frame(1.0f / 60);
                      },
                      [](Scene& s) {
                          s.Destroy(P(s));
                          // Find must miss the object as soon as it is destroyed, although its
                          // OnDestroy has yet to run; the entry's place between OnDisable and
                          // OnDestroy shows both.
                          calls.push_back(s.Find("p") ? "found" : "gone");
                          s.Frame(1.0f / 60);
                      },
                      {"p.OnDisable", "c.OnDisable", "gone", "p.OnDestroy", "c.OnDestroy"}},
        LifecycleCase{"DestroyedBeforeStartNeverStarts",
                      [](Scene&) {},
                      [](Scene& s) {
                          SceneObject* o = s.CreateObject("p");
                          Add(o, "p");
                          // Destroyed before any frame has run, so the Start that the next frame
                          // would have called is dropped, while OnDisable and OnDestroy still
                          // come.
                          s.Destroy(o);
                          s.Frame(1.0f / 60);
                      },
                      {"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnDestroy"}}),
    [](const testing::TestParamInfo<LifecycleCase>& param) { return param.param.name; });

// A component that destroys its own object from its frame step.
class SelfDestroyer : public Component {
public:
    int updates = 0;
    void Update() override
    {
        ++updates;
        // Update is still running on this component here, so the object has to outlive the call
        // and can only be freed later in the frame.
        scene().Destroy(&object());
    }
};

TEST(SceneLifecycle, ObjectDestroyedInsideItsOwnUpdateIsFreedSafelyAndRefsReadEmpty)
{
    Scene scene;
    SceneObject* o = scene.CreateObject("bomb");
    // Held as a Ref because a raw pointer would dangle once the frame frees the object; the Ref
    // turns empty instead.
    Ref<SelfDestroyer> ref = o->AddComponent<SelfDestroyer>();
    scene.Frame(1.0f / 60);
    EXPECT_FALSE(ref);
    // A further frame shows that the scene can go on stepping after the removal.
    scene.Frame(1.0f / 60);
    EXPECT_EQ(scene.ObjectCount(), 0);
}

class Marker : public Component {};

TEST(SceneSearch, SkipsObjectsSwitchedOffThemselvesButFindsActiveChildrenUnderThem)
{
    Scene scene;
    SceneObject* root = scene.CreateObject("root");
    SceneObject* off = scene.CreateObject("off", &root->node());
    SceneObject* child = scene.CreateObject("child", &off->node());
    off->AddComponent<Marker>();
    Marker* childMarker = child->AddComponent<Marker>();
    // Clears only the flag of "off" itself. The child keeps its own flag, and the searches below
    // go by that flag, not by the state of the parents.
    off->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), childMarker);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    // Passing true also takes in switched-off objects, so the marker on "off" joins the child's
    // and makes two.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    // The upward search begins at the object itself, so the child's own marker is found first.
    EXPECT_EQ(child->GetComponentInParent<Marker>(), childMarker);
}
} // namespace
