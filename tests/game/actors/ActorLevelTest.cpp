// Whole levels with actors, played by the real `sim` command through the game
// flow: real droplets from a lava emitter burn the hero (a loss), and a hero
// who sees the princess runs to her (a win).
#include <gtest/gtest.h>

#include "support/Process.h"
#include "support/TempDir.h"

using namespace qm;

namespace {
struct LevelCase {
    const char* file;
    const char* verdict;
};
class ActorLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(ActorLevel, TheActorsDecideTheLevelThroughTheGame)
{
    test::TempDir data;
    const test::ProcessResult r = test::Quillmoor(std::string("sim --seconds 8 --data-dir ") + data.Path() + " --template '" +
                                                  QM_TEST_FIXTURES "/levels/" + GetParam().file + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("\"verdict\":\"") + GetParam().verdict + "\""), std::string::npos) << r.out;
}
INSTANTIATE_TEST_SUITE_P(Actors, ActorLevel,
                         testing::Values(LevelCase{"lava_onto_hero.json", "lose"}, LevelCase{"hero_meets_princess.json", "win"}),
                         [](const auto& i) { return std::string(i.param.verdict); });
} // namespace
