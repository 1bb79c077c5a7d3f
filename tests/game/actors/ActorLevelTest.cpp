// Whole levels with actors, played by the real `sim` command through the game
// flow, under the plain map and the main series' water-and-lava map: real
// droplets from a lava emitter burn the hero (a loss), and a hero who sees the
// princess runs to her (a win).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/Process.h"
#include "support/TempDir.h"

using namespace qm;

namespace {
struct LevelCase {
    const char* file;
    const char* map;
    const char* verdict;
};
class ActorLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(ActorLevel, TheActorsDecideTheLevelThroughTheGame)
{
    std::ifstream in(std::string(QM_TEST_FIXTURES "/levels/") + GetParam().file);
    std::stringstream text;
    text << in.rdbuf();
    std::string level = text.str();
    const std::string plain = "\"SimpleLevelMap\"";
    ASSERT_NE(level.find(plain), std::string::npos);
    level.replace(level.find(plain), plain.size(), std::string("\"") + GetParam().map + "\"");
    test::TempDir dir;
    dir.Write("level.json", level);

    const test::ProcessResult r =
        test::Quillmoor("sim --seconds 8 --data-dir " + dir.Path() + "/data --template " + dir.Path() + "/level.json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("\"verdict\":\"") + GetParam().verdict + "\""), std::string::npos) << r.out;
}
INSTANTIATE_TEST_SUITE_P(Actors, ActorLevel,
                         testing::Values(LevelCase{"lava_onto_hero.json", "SimpleLevelMap", "lose"},
                                         LevelCase{"hero_meets_princess.json", "SimpleLevelMap", "win"},
                                         LevelCase{"lava_onto_hero.json", "WaterLevelMap", "lose"},
                                         LevelCase{"hero_meets_princess.json", "WaterLevelMap", "win"}),
                         [](const auto& i) { return std::string(i.param.map) + "_" + i.param.verdict; });
} // namespace
