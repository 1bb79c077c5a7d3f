// Templates: loading, nesting with overrides, cloning, and the reports a bad
// file gets.
#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"

using namespace qm;

namespace {
// A component with one field for each kind of value the templates must carry: numbers, text, a
// colour, and references to a node, an object, a list of objects and another component. The tests
// fill it from JSON or by hand and read it back.
class Holder : public Component {
public:
    int count = 0;
    float speed = 1;
    std::string label;
    Rgba tint;
    Ref<Node> target;
    Ref<SceneObject> other;
    std::vector<Ref<SceneObject>> list;
    Ref<Holder> peer;
    int awakeCount = -1; // what `count` was when Awake ran

    // Keeps the count seen at this moment. If fields were filled in only after Awake, this would
    // hold the default 0 rather than the value from the file.
    void Awake() override { awakeCount = count; }
    void Ping() {}

    // The names given here are the ones the JSON uses and the ones the reports repeat after the
    // type, as in "Holder.count". Ping is registered so that a misspelling such as "Pnig" can be
    // told from a real method. A new field must be added here as well before a template can set
    // it.
    static void Describe(FieldTable<Holder>& f)
    {
        f.Field("count", &Holder::count).Field("speed", &Holder::speed).Field("label", &Holder::label);
        f.Field("tint", &Holder::tint).Field("target", &Holder::target).Field("other", &Holder::other);
        f.Field("list", &Holder::list).Field("peer", &Holder::peer).Method("Ping", &Holder::Ping);
    }
};
QM_COMPONENT(Holder)

class Templates : public testing::Test {
protected:
    // The temporary folder is the only root during a test, so a template is found only if the test
    // wrote it.
    void SetUp() override { Resources::SetRoots({dir.Path()}); }
    // The roots are static and outlive the fixture. Left alone, they would still name this test's
    // temporary folder when later tests load assets.
    void TearDown() override { Resources::SetRoots({QM_GENERATED_ASSETS, QM_SOURCE_ASSETS}); }
    // The name is a path below the root without its extension, since ".json" is added here.
    void Write(const std::string& name, const std::string& json) { dir.Write(name + ".json", json); }

    test::TempDir dir;
    Scene scene;
};

TEST_F(Templates, NestedTemplateTakesOverridesOfFieldsChildrenAndPose)
{
    // The target "to" is a path that starts from the object holding the component, so it can be
    // resolved anew in each place the prefab is used.
    Write("prefabs/Pin", R"({"name": "Pin", "components": [{"$type": "Holder", "count": 3, "target": "to"}],
        "children": [{"name": "to", "position": [2, 0]}, {"name": "from"}]})");
    // The entry for pinA changes only what it names. Its Holder entry sets the label on the
    // prefab's own Holder, and its child "to" is matched by name and moved, not added a second
    // time.
    Write("levels/One", R"({"name": "Level", "children": [
        {"template": "prefabs/Pin", "name": "pinA", "position": [1, 1], "rotation": 90,
         "components": [{"$type": "Holder", "label": "left"}],
         "children": [{"name": "to", "position": [0, 3]}]},
        {"template": "prefabs/Pin", "name": "pinB"}]})");
    SceneObject* level = scene.Instantiate(*Resources::LoadLevel("One"));

    // The pointer stays null when the nested object came without its Holder, so the assertion
    // stops the test before anything is read through it.
    SceneObject* a = level->node().Find("pinA")->object().GetComponent<Holder>() ? &level->node().Find("pinA")->object() : nullptr;
    ASSERT_NE(a, nullptr);
    auto* h = a->GetComponent<Holder>();
    // The count comes from the prefab and the label from the override, so both must have reached
    // the same component.
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->label, "left");
    EXPECT_EQ(h->awakeCount, 3) << "fields are set before Awake";
    EXPECT_EQ(h->target.Get(), a->node().Find("to")) << "a prefab's reference points into its own copy";
    EXPECT_FLOAT_EQ(a->node().Find("to")->LocalPosition().y, 3);
    EXPECT_NEAR(a->node().Find("to")->Position().x, -2, 1e-5f); // (0,3) turned 90° → (-3,0), plus (1,1)
    auto* b = level->node().Find("pinB")->object().GetComponent<Holder>();
    // The second copy must point at its own "to", and its label must still be empty. An override
    // written into the shared prefab instead of into pinA would show up here.
    EXPECT_EQ(b->target.Get(), level->node().Find("pinB/to"));
    EXPECT_EQ(b->label, "");
}

TEST_F(Templates, CloneRemapsReferencesInsideTheTreeAndKeepsOutsideOnes)
{
    SceneObject* outside = scene.CreateObject("outside");
    SceneObject* master = scene.CreateObject("master");
    // Made inactive so that the copy's own active flag can be checked. The copy is switched on by
    // hand further down.
    master->SetActive(false);
    SceneObject* child = scene.CreateObject("child", &master->node());
    auto* h = master->AddComponent<Holder>();
    auto* ch = child->AddComponent<Holder>();
    // The references are a mixture on purpose. The target, the peer and the first list item lie
    // inside the tree being copied, while "other" and the second list item lie outside it.
    h->count = 7;
    h->target = &child->node();
    h->other = outside;
    h->list = {child, outside};
    h->peer = ch;
    // Parent and child now point at each other. Whichever of them is copied first refers to one
    // that comes later, so references cannot all be resolved in a single pass that copies and
    // links object by object.
    ch->peer = h;

    SceneObject* copy = scene.Instantiate(*master);
    EXPECT_FALSE(copy->activeSelf()) << "a copy of an inactive object is inactive";
    copy->SetActive(true);
    auto* hc = copy->GetComponent<Holder>();
    SceneObject* childCopy = &copy->node().GetChild(0)->object();
    EXPECT_EQ(hc->count, 7);
    EXPECT_EQ(hc->target.Get(), &childCopy->node());
    EXPECT_EQ(hc->other.Get(), outside);
    ASSERT_EQ(hc->list.size(), 2u);
    // The items of a list are judged one by one: the child is replaced by its copy, while the
    // outside object in the next place stays as it was.
    EXPECT_EQ(hc->list[0].Get(), childCopy);
    EXPECT_EQ(hc->list[1].Get(), outside);
    EXPECT_EQ(hc->peer.Get(), childCopy->GetComponent<Holder>());
    EXPECT_EQ(childCopy->GetComponent<Holder>()->peer.Get(), hc);
    // Remapping must write to the copy only. If it changed the source, the master would now point
    // into its own clone.
    EXPECT_EQ(h->target.Get(), &child->node()) << "the original is untouched";
}

// One faulty file and the report it must cause. The object path and the field must match exactly,
// except that a path ending in "..." needs to match only up to the dots. The message needs to be
// only a part of the real one.
struct BadCase {
    std::string name;
    std::string json;
    std::string objectPath, field, message;
};

// Takes the temporary root and the scene from Templates and adds the parameter, so each case
// starts with a fresh folder and an empty scene.
class BadTemplates : public Templates, public testing::WithParamInterface<BadCase> {};

TEST_P(BadTemplates, AreReportedWithFileObjectAndFieldAndBuildNothing)
{
    const BadCase& c = GetParam();
    Write("levels/Bad", c.json);
    // These two prefabs contain each other, A to B and back to A. They are written for every case,
    // but only NestingCycle refers to them, so they must not disturb the rest.
    Write("prefabs/LoopA", R"({"name": "A", "children": [{"template": "prefabs/LoopB"}]})");
    Write("prefabs/LoopB", R"({"name": "B", "children": [{"template": "prefabs/LoopA"}]})");
    // Taken before the load so that the last check can show that a failed load left no half-built
    // objects behind.
    const int before = scene.ObjectCount();
    try {
        scene.Instantiate(*Resources::LoadLevel("Bad"));
        // Reached only when nothing was thrown. FAIL() also returns from the test, so the object
        // count is not compared in that case.
        FAIL() << "loaded a bad template";
    } catch (const TemplateError& e) {
        bool matched = false;
        // One file may cause several reports, so it is enough that one of them fits. Path, field,
        // message and file must all fit the same report, not be spread over several.
        for (const TemplateIssue& i : e.Issues()) {
            // For "children/0/children/0/..." the last three characters are dropped and the
            // report's path must begin with the remaining 22. The length test keeps a bare "..."
            // from becoming an empty prefix, which would match any path.
            const bool prefix = c.objectPath.size() > 3 && c.objectPath.ends_with("...");
            const bool samePath = prefix ? i.objectPath.rfind(c.objectPath.substr(0, c.objectPath.size() - 3), 0) == 0 : i.objectPath == c.objectPath;
            if (samePath && i.field == c.field && i.message.find(c.message) != std::string::npos &&
                i.file.find(".json") != std::string::npos) {
                matched = true;
            }
        }
        // Prints all that the error says, so a failing case shows the report it got in place of
        // the expected one.
        EXPECT_TRUE(matched) << e.what();
    }
    EXPECT_EQ(scene.ObjectCount(), before);
}

// Faults in the JSON text itself are located by keys and indexes, as in "position/1", with an
// empty field. Faults in meaning are located by object names, as in "L/a", with the field named
// apart. The layer 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, so the range has
// to be checked before the value is narrowed; the same number in "count" tests this for fields.
// When adding a case, give it a name of its own, because the last argument uses it as the test's
// name.
INSTANTIATE_TEST_SUITE_P(
    Scene, BadTemplates,
    testing::Values(
        BadCase{"UnknownComponent", R"({"name": "L", "children": [{"name": "a", "components": [{"$type": "Nope"}]}]})", "L/a",
                "Nope", "unknown component type"},
        BadCase{"UnknownField", R"({"name": "L", "components": [{"$type": "Holder", "cuont": 1}]})", "L", "Holder.cuont",
                "unknown field"},
        BadCase{"WrongType", R"({"name": "L", "children": [{"name": "a", "components": [{"$type": "Holder", "count": "x"}]}]})",
                "L/a", "Holder.count", "expected a whole number"},
        BadCase{"WrongTypeInList", R"({"name": "L", "components": [{"$type": "Holder", "list": ["L", 4]}]})", "L",
                "Holder.list", "item 1"},
        BadCase{"DanglingReference", R"({"name": "L", "components": [{"$type": "Holder", "target": "missing/thing"}]})",
                "L", "Holder.target", "dangling reference"},
        BadCase{"BadColour", R"({"name": "L", "components": [{"$type": "Holder", "tint": "#12"}]})", "L", "Holder.tint",
                "colour"},
        BadCase{"UnknownKey", R"({"name": "L", "children": [{"name": "a", "postion": [1, 2]}]})", "L/a", "postion",
                "unknown key"},
        BadCase{"LayerOutOfRange", R"({"name": "L", "layer": 40})", "L", "layer", "0 to 31"},
        BadCase{"NestingCycle", R"({"name": "L", "children": [{"template": "prefabs/LoopA"}]})", "", "template", "cycle"},
        BadCase{"NotJson", R"({"name": "L", )", "name", "", "not valid JSON"},
        // Methods named in a file are checked against what the target's components register.
        BadCase{"ButtonClickMisspelt", R"({"name": "L", "components": [{"$type": "Holder"}], "children": [{"name": "b",
                 "components": [{"$type": "Button", "onClick": [{"target": "/", "method": "Pnig"}]}]}]})",
                "L/b", "Button.onClick", "no component of '/' has a method 'Pnig'"},
        BadCase{"ButtonClickOnMissingComponent", R"({"name": "L", "components": [{"$type": "Holder"}, {"$type": "Button",
                 "onClick": [{"target": ".", "method": "Ping", "component": "Animator"}]}]})",
                "L", "Button.onClick", "no Animator component"},
        BadCase{"ClipEndMethodMisspelt", R"({"name": "L", "components": [{"$type": "Holder"}, {"$type": "Animator",
                 "states": [{"name": "Close", "clip": "Close", "onEnd": "Deactiv"}]}]})",
                "L", "Animator.states", "state \"Close\", onEnd: no component of this object has a method 'Deactiv'"},
        BadCase{"EffectEndMessageMisspelt", R"({"name": "L", "components": [{"$type": "ParticleSystem",
                 "finishedMessage": "Pong"}]})", "L", "ParticleSystem.finishedMessage", "has a method 'Pong'"},
        BadCase{"EmitterEventMethodMisspelt", R"({"name": "L", "components": [{"$type": "Dropwell_Spawner",
                 "OnSpawnerAboutEnd": [{"target": "door", "method": "Opne"}]}], "children": [{"name": "door",
                 "components": [{"$type": "Holder"}]}]})",
                "L", "Dropwell_Spawner.OnSpawnerAboutEnd", "no component of 'door' has a method 'Opne'"},
        BadCase{"LayerThatWrapsToAValidOne", R"({"name": "L", "layer": 4294967297})", "L", "layer", "0 to 31"},
        // Numbers the physics or a phone would not survive, sizes and scales that mean nothing.
        BadCase{"PositionPastAnyLevel", R"({"name": "L", "children": [{"name": "a", "position": [1e39, 0]}]})", "L/a", "position", "-100000 to 100000"},
        BadCase{"RotationPastAnyTurn", R"({"name": "L", "rotation": 1e300})", "L", "rotation", "degrees"},
        BadCase{"ScaleZero", R"({"name": "L", "children": [{"name": "a", "scale": 0}]})", "L/a", "scale", "not 0"},
        BadCase{"ScaleOfOneAxisZero", R"({"name": "L", "scale": [1, 0]})", "L", "scale", "not 0"},
        BadCase{"FieldNumberPastItsBound", R"({"name": "L", "components": [{"$type": "Holder", "speed": 1e39}]})", "L", "Holder.speed", "outside -1e6 to 1e6"},
        BadCase{"NegativeBoxSize", R"({"name": "L", "components": [{"$type": "BoxCollider2D", "size": [-1, 1]}]})", "L", "BoxCollider2D.size", "outside 0 to 1000"},
        BadCase{"ZeroRadius", R"({"name": "L", "components": [{"$type": "CircleCollider2D", "radius": 0}]})", "L", "CircleCollider2D.radius", "outside 0.001 to 1000"},
        BadCase{"MoreDropletsThanAPhoneMoves", R"({"name": "L", "components": [{"$type": "Dropwell_Spawner", "DropCount": 100000}]})", "L", "Dropwell_Spawner.DropCount", "outside 0 to 2000"},
        BadCase{"UnknownEnumValue", R"({"name": "L", "components": [{"$type": "UIImage", "imageType": 7}]})", "L", "UIImage.imageType", "unknown value 7 (the values are 0 to 2)"},
        BadCase{"AKeyTwiceInOneObject", R"({"name": "L", "components": [{"$type": "Holder", "count": 1, "count": 2}]})", "components/0/count", "", "the key \"count\" is given twice"},
        BadCase{"TwoSiblingsOfOneName", R"({"name": "L", "children": [{"name": "wall"}, {"name": "wall", "position": [3, 0]}]})", "L/wall", "name", "two children of 'L' are named 'wall'"},
        BadCase{"NestedTooDeep", R"({"name": "L", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": [{"name": "d", "children": []}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]})", "children/0/children/0/...", "", "nesting deeper than 64 levels"},
        // Found by fuzzing: a number past any double ended the program from inside the JSON parser.
        BadCase{"NumberPastAnyDouble", R"({"name": "L", "position": [2, 1e400, 0]})", "position/1", "", "a number too big for any field"},
        // Found by fuzzing: a nested template that cannot be loaded, named with something other than text.
        BadCase{"MissingNestedTemplateWithANameThatIsNotText", R"({"name": "L", "children": [{"template": "prefabs/NoSuchThing", "name": [1]}]})",
                "L/?", "template", "nested template 'prefabs/NoSuchThing' could not be loaded"},
        BadCase{"WholeNumberTooBigForItsField", R"({"name": "L", "components": [{"$type": "Holder", "count": 4294967297}]})",
                "L", "Holder.count", "outside"}),
    [](const testing::TestParamInfo<BadCase>& param) { return param.param.name; });

TEST_F(Templates, AsyncLoadReportsProgressHoldsAtNineTenthsAndKeepsPersistentRoots)
{
    Write("scenes/Game", R"({"name": "Game", "children": [{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}]})");
    SceneObject* keeper = scene.CreateObject("keeper");
    // Marks a root that must outlive the change of scene. The plain object "boot", made next, is
    // the counterpart that must go.
    keeper->DontDestroyOnLoad();
    scene.CreateObject("boot");
    // The root and its four children make five objects. At two a frame they take three frames, so
    // the five frames run below leave some in which the finished load is only waiting.
    auto load = scene.LoadSceneAsync(Resources::LoadTemplate("scenes/Game"), 2);
    // Set before the first frame runs, so the load has no chance to activate by itself.
    load->allowSceneActivation = false;
    float last = 0;
    for (int i = 0; i < 5; ++i) {
        scene.Frame(1.0f / 60);
        // Progress may stand still while the load is held but must never go back.
        EXPECT_GE(load->Progress(), last);
        last = load->Progress();
    }
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_NE(scene.Find("boot"), nullptr) << "the old scene stays until activation is allowed";
    // Setting the flag changes nothing yet. The swap takes place in the next Frame(), which is why
    // one more is run before the checks.
    load->allowSceneActivation = true;
    scene.Frame(1.0f / 60);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(scene.Find("boot"), nullptr);
    EXPECT_NE(scene.Find("keeper"), nullptr);
    // The last child is looked up because its presence shows that building ran to the end of the
    // tree.
    EXPECT_NE(scene.Find("Game/d"), nullptr);
}
TEST_F(Templates, AHeldAsyncLoadReachesNineTenthsExactlyWhateverItsSize)
{
    // Loaders wait for Progress() >= 0.9 before they allow activation; a value a rounding step
    // below it would hold the old scene for ever.
    for (int children = 1; children <= 41; ++children) { // 41 objects: one frame of a 100-object step
        std::string json = R"({"name": "Game", "children": [)";
        // The children are named o0, o1 and so on, since two siblings of one name are refused as
        // an error. The comma goes before each entry except the first, which keeps the JSON valid
        // for any count.
        for (int i = 0; i < children; ++i) json += (i ? ", " : "") + std::string(R"({"name": "o)") + std::to_string(i) + "\"}";
        auto load = scene.LoadSceneAsync(Template::FromJson(nlohmann::json::parse(json + "]}"), "game.json"), 100);
        load->allowSceneActivation = false;
        scene.Frame(1.0f / 60);
        // A plain comparison is used on purpose. EXPECT_FLOAT_EQ accepts values a few rounding
        // steps away, so it would let through the very value just below 0.9 that this test must
        // catch.
        EXPECT_GE(load->Progress(), 0.9f) << children << " children";
        load->allowSceneActivation = true;
        scene.Frame(1.0f / 60);
        // Each load is finished before the next begins, so no held load is carried over into the
        // following size.
        EXPECT_TRUE(load->IsDone());
    }
}
} // namespace
