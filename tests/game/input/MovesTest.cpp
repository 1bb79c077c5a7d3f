// Move kinds: the script words mechanics register, how scripts name their
// moves, and which targets and mechanics verify finds in a level file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/Template.h"
#include "game/input/Moves.h"

namespace {

// A kind with two choices per target, as a pad dragged to one of its ends; its targets are the
// objects carrying a TimedVerdict (any component serves a test).
const bool registered = Moves::Register({.word = "slide",
                                         .component = "TimedVerdict",
                                         .mechanic = "test pad",
                                         .trapIfUnused = false,
                                         .repeatable = false,
                                         .choices = {"to top", "to bottom"},
                                         .expand = [](qm::Scene&, const std::string&, const std::string&) {
                                             // No test here plays a slide, so the kind needs no
                                             // finger actions.
                                             return std::vector<qm::InputAction>{};
                                         }});

TEST(Moves, ScriptsNameTheirMovesWithTargetsOfSeveralWordsAndChoices)
{
    // Registration runs while the program's globals are set up, before any test, so the word is
    // known by the time scripts are parsed.
    ASSERT_TRUE(registered);
    // Semicolons and line breaks both part the statements. The moves are written with times 3, 1
    // and 5 and come back as 1, 3, 5, so the slide is first.
    const auto moves = Moves::Parse("tap 1,2 at 0.2\npull lava pin at 3; slide left pad to bottom at 1\n# a note\npull gate at 5");
    ASSERT_EQ(moves.size(), 3u) << "taps and notes are no moves";
    EXPECT_EQ(moves[0].Name(), "slide left pad to bottom") << "in time order";
    // The words after the kind hold target and choice together: "to bottom" is one of the choices
    // of slide, which leaves "left pad" as the target. A pull has no such ending, and its choice
    // stays empty.
    EXPECT_EQ(moves[0].target, "left pad");
    EXPECT_EQ(moves[0].choice, "to bottom");
    EXPECT_EQ(moves[1].target, "lava pin");
    EXPECT_EQ(moves[1].choice, "");
    EXPECT_EQ(moves[2].Script(), "pull gate at 5");
    // In turn: no target, a time that is not a number, and no time at all.
    for (const char* bad : {"pull at 2", "pull gate at soon", "pull gate"})
        EXPECT_THROW(Moves::Parse(bad), qm::InputScriptError) << bad;
    EXPECT_TRUE(qm::InputScript::HasShorthand("slide")) << "a kind's word is a script word";
}

TEST(Moves, SidePinsArePushedAgainAndAgainAndPadsAreDraggedToAnEnd)
{
    const Moves::MoveKind* push = Moves::FindKind("push");
    const Moves::MoveKind* drag = Moves::FindKind("drag");
    // These two kinds are not registered in this test, so a null here means their own registration
    // did not take place; the checks below read through both pointers.
    ASSERT_TRUE(push && drag);
    EXPECT_EQ(push->component, "TouchSidePin");
    EXPECT_TRUE(push->repeatable && push->trapIfUnused && push->hinted);
    EXPECT_EQ(drag->component, "MoveablePad");
    EXPECT_EQ(drag->choices, (std::vector<std::string>{"to start", "to end"}));
    EXPECT_FALSE(drag->repeatable || drag->trapIfUnused || drag->hinted) << "a pad is exempt, and the hint never shows one";
    const auto moves = Moves::Parse("push side gate at 1; drag left lift to end at 2\npush side gate at 3");
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].target, "side gate");
    EXPECT_EQ(moves[1].target, "left lift");
    EXPECT_EQ(moves[1].choice, "to end");
    EXPECT_EQ(moves[1].Script(), "drag left lift to end at 2");
    // The two pushes are at 1 and 3, so equality of moves leaves the time out.
    EXPECT_TRUE(moves[2] == moves[0]) << "the same move twice";
    EXPECT_EQ(Moves::Parse("drag lift at 2").front().choice, "") << "the missing end is refused when the drag falls due";
}

TEST(Moves, TargetsAndMechanicsComeFromTheLiveObjectsOfTheMasterCopy)
{
    // Two pins differ only in name and in being active, the pad counts through its component, and
    // the emitter and the hero are things no finger moves. The emitter's name, Magma, shows that
    // the mechanic "lava" is not read from an object's name.
    const auto t = qm::Template::FromJson(nlohmann::json::parse(R"({
      "name": "master", "children": [
        { "name": "Dynamic", "children": [
          { "template": "prefabs/Pin", "name": "gate" },
          { "template": "prefabs/Pin", "name": "off", "active": false },
          { "name": "pad", "components": [{ "$type": "TimedVerdict" }] },
          { "template": "prefabs/liquid/LavaEmitter", "name": "Magma" },
          { "template": "prefabs/Hero" }
        ] }
      ] })"), "test");
    std::vector<std::string> found;
    // A target is listed once, by its kind's word and its own name, however many choices the kind
    // offers: the pad has two and gives one entry.
    for (const Moves::Target& x : Moves::FindTargets(t->Root())) found.push_back(x.kind->word + " " + x.name);
    EXPECT_EQ(found, (std::vector<std::string>{"pull gate", "slide pad"})) << "a switched-off pin is no target";
    const std::set<std::string> held = Moves::MechanicsHeld(t->Root());
    // Mechanics reach further than targets: hero and lava are held although neither can be moved.
    // The pad appears under the `mechanic` text of its kind, "test pad", not under the word
    // "slide".
    EXPECT_EQ(held, (std::set<std::string>{"hero", "lava", "pin", "test pad"}));
}

} // namespace
