// `quillmoor verify`, run as the real executable on fixture levels whose pins
// are stand-ins decided by the order they are pulled in: one small level per
// rule of the level standard, each breaking that rule only.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

// The default exit code of -1 matches none of the codes the tests expect, so a run that never
// started cannot pass for a finished one.
struct VerifyRun {
    int exitCode = -1;
    std::vector<std::string> out; ///< stdout, line by line
    std::string err;
};

// Runs the program through a shell and waits for it to end. `assets` defaults to the fixture
// catalogue; a test can pass another folder to put its own levels in place. `dataDir` must already
// exist, because the shell creates the error file in it.
VerifyRun Verify(const std::string& args, const std::string& dataDir, const std::string& assets = QM_TEST_FIXTURES "/verify")
{
    // popen gives only stdout, so stderr goes through a file, which also keeps the two apart.
    const std::string errFile = dataDir + "/verify.err";
    // Temporary folders of the plays go into the test's own folder.
    const std::string cmd = "SDL_AUDIODRIVER=dummy TMPDIR='" + dataDir + "' " QM_BIN_DIR "/quillmoor --data-dir '" + dataDir + "' --assets '" + assets +
                            "' verify " + args + " 2>'" + errFile + "'";
    VerifyRun r;
    FILE* p = popen(cmd.c_str(), "r");
    // fgets returns at most 511 characters at a time and may cut a long line, so the pieces are
    // joined before being split into lines.
    std::string all;
    std::array<char, 512> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) all += buf.data();
    // pclose waits for the program to end, so the error file is complete when it is read below.
    const int status = p ? pclose(p) : -1;
    // A program ended by a signal has no exit code and gives -1, as does a failed popen.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(all);
    for (std::string l; std::getline(lines, l);) r.out.push_back(l);
    std::ifstream e(errFile);
    std::stringstream es;
    es << e.rdbuf();
    r.err = es.str();
    return r;
}

bool Has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

TEST(VerifyCommand, NamesTheRuleEachFixtureBreaksAndThePlayThatBreaksIt)
{
    qm::test::TempDir data;
    const VerifyRun r = Verify("--mode Sword --levels 1-15 --jobs 4", data.Path());
    EXPECT_EQ(r.exitCode, 1) << "a failed level fails the run";
    ASSERT_EQ(r.out.size(), 16u) << r.err;
    const struct {
        const char* starts;
        std::vector<const char*> mentions;
    } lines[] = {
        {"Sword 1: pass", {"2 moves, 1 trap", "hint = solution", "22 plays"}},
        {"Sword 2: FAIL, rule 1 (solvable): the solution loses, seed 1", {"(pull b at 0.5; pull a at 1.5)"}},
        {"Sword 3: FAIL, rule 2 (idle loses): doing nothing wins", {}},
        {"Sword 4: FAIL, rule 3 (every move matters): it wins without b", {"(pull a at 0.5)"}},
        {"Sword 5: FAIL, rule 3 (every move matters): no trap: it wins with b.x first", {"pull b.x at 0.5; pull a at 2"}},
        {"Sword 6: FAIL, rule 4 (order matters): 6 of 6 orders win", {"orders 6/6 win"}},
        {"Sword 7: FAIL, rule 5 (the hint is the solution): following the hint does not win: lose", {"(pull a at 0.5; pull b at 1.5)"}},
        {"Sword 8: FAIL, rule 6 (nothing undecided): undecided 30.00s after the last move", {}},
        // On tall screens the bottom row sits below the play area, clear of 'a'.
        {"Sword 9: FAIL, rule 7 (readable): 'a' under RETRY (at 9:16, 3:4, 16:9), 'a' under HINT (at 9:16, 3:4, 16:9), 'a' under SKIP (at 9:16, 3:4, 16:9)", {}},
        {"Sword 10: FAIL, rule 8 (distinct): the same layout as Sword 11", {}},
        {"Sword 11: FAIL, rule 8 (distinct): the same layout as Sword 10", {}},
        {"Sword 12: FAIL, rule 8 (distinct): mechanics: it declares water but holds none", {}},
        {"Sword 13: FAIL, rule 9 (fast): 1242 bodies at once (at most 1200)", {}},
        {"Sword 14: FAIL, no solution file", {}},
        {"Sword 15: FAIL, the solution: input 'jump at 1': unknown action 'jump'", {}},
    };
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        EXPECT_EQ(r.out[i].rfind(lines[i].starts, 0), 0u) << r.out[i];
        for (const char* m : lines[i].mentions) EXPECT_TRUE(Has(r.out[i], m)) << r.out[i] << " lacks " << m;
        // Each fixture breaks its own rule only.
        if (i > 0 && i < 13) {
            EXPECT_FALSE(Has(r.out[i], "(and rule")) << r.out[i];
        }
    }
    EXPECT_EQ(r.out.back(), "verify: 1 passed, 14 failed");

    // A slot of the range with no level file at all, in the fixtures or the game: the sword mode's last
    // slot, which the shipped levels leave free.
    const VerifyRun missing = Verify("--mode Sword --levels 60 --jobs 1", data.Path());
    ASSERT_EQ(missing.out.size(), 2u) << missing.err;
    EXPECT_EQ(missing.out[0], "Sword 60: FAIL, no level file");
    EXPECT_EQ(missing.exitCode, 1);
}

TEST(VerifyCommand, SidePinsAreExploredLikePinsAndMayBePushedAgain)
{
    qm::test::TempDir data;
    const VerifyRun r = Verify("--mode Sword --levels 17-18 --jobs 4", data.Path());
    ASSERT_EQ(r.out.size(), 3u) << r.err;
    // Passes: the unused side pin is tried first as a trap, and the hint shows the side pins in turn.
    EXPECT_EQ(r.out[0].rfind("Sword 17: pass", 0), 0u) << r.out[0];
    for (const char* m : {"2 moves, 1 trap", "hint = solution", "22 plays"}) EXPECT_TRUE(Has(r.out[0], m)) << r.out[0] << " lacks " << m;
    // A side pin pushed twice is a solution verify plays (not one it refuses); the second push is idle here.
    EXPECT_EQ(r.out[1].rfind("Sword 18: FAIL, rule 3 (every move matters): it wins without push a", 0), 0u) << r.out[1];
    EXPECT_TRUE(Has(r.out[1], "(push b at 0.5; push a at 2.5)")) << r.out[1];
}

TEST(VerifyCommand, APadIsTriedAtItsOtherEndAndTheHintLeavesItsDragToThePlayer)
{
    qm::test::TempDir data;
    const VerifyRun r = Verify("--mode Sword --levels 19-20 --jobs 4", data.Path());
    ASSERT_EQ(r.out.size(), 3u) << r.err;
    // The hint shows no pad, so its play makes the solution's drag; the pad's other end is one play more.
    EXPECT_EQ(r.out[0].rfind("Sword 19: pass", 0), 0u) << r.out[0];
    for (const char* m : {"1 move, 0 traps", "hint = solution", "20 plays"}) EXPECT_TRUE(Has(r.out[0], m)) << r.out[0] << " lacks " << m;
    EXPECT_EQ(r.out[1].rfind("Sword 20: FAIL, rule 3 (every move matters): it wins with drag lift to start instead of to end", 0), 0u) << r.out[1];
    EXPECT_TRUE(Has(r.out[1], "(drag lift to start at 0.5)")) << r.out[1];
}

// Two tower levels mark the limit of what counts as seen: the first passes, and the second has an
// object out of view, which the message names.
TEST(VerifyCommand, ATowersClimbToItsChestCountsAsSeenButNothingBeyondIt)
{
    qm::test::TempDir data;
    const VerifyRun r = Verify("--mode Tower --levels 1-2 --jobs 4", data.Path());
    ASSERT_EQ(r.out.size(), 3u) << r.err;
    EXPECT_EQ(r.out[0].rfind("Tower 1: pass", 0), 0u) << r.out[0];
    EXPECT_EQ(r.out[1].rfind("Tower 2: FAIL, rule 7 (readable): out of view: 'lost ledge'", 0), 0u) << r.out[1];
}

// The mode tested here has no hints, so its line must not mention one, while the level still has
// to pass.
TEST(VerifyCommand, AMapWithoutHintsIsNotHeldToTheHintAndThePlayersRecordIsLeftAlone)
{
    qm::test::TempDir data;
    const VerifyRun r = Verify("--mode Gold --levels 1", data.Path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.size(), 2u) << r.err;
    EXPECT_EQ(r.out[0].rfind("Gold 1: pass", 0), 0u) << r.out[0];
    EXPECT_FALSE(Has(r.out[0], "hint")) << r.out[0];
    EXPECT_EQ(r.out.back(), "verify: 1 passed, 0 failed");
    // The plays write records, but in temporary folders of their own, so the data folder given
    // must stay without one.
    EXPECT_FALSE(std::filesystem::exists(data.File("prefs.db"))) << "every play keeps its own record";
    // Verify points TMPDIR at this folder, so a play that did not clean up would leave its folder
    // here in plain sight.
    for (const auto& e : std::filesystem::directory_iterator(data.Path())) {
        EXPECT_FALSE(Has(e.path().filename().string(), "quillmoor-")) << "left behind: " << e.path();
    }
}

TEST(VerifyCommand, TheReportGivesTheCataloguesStatisticsAsJsonOrMarkdown)
{
    qm::test::TempDir data;
    const std::string json = data.File("report.json"), md = data.File("report.md");
    Verify("--mode Sword --levels 1-13 --report '" + json + "'", data.Path());
    std::ifstream in(json);
    const auto report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << "the report is JSON";
    const auto& sword = report["modes"]["Sword"];
    EXPECT_EQ(sword["levels"], 13);
    EXPECT_EQ(sword["passed"], 1);
    EXPECT_EQ(sword["movesPerLevel"]["3"], 1) << "level 6 has three moves";
    EXPECT_EQ(sword["mechanics"]["pin"], 13);
    ASSERT_EQ(sword["fingerprintCollisions"].size(), 2u);
    EXPECT_EQ(sword["fingerprintCollisions"][0]["with"][0], "Sword 11");
    const auto& six = sword["perLevel"][5];
    EXPECT_EQ(six["level"], 6);
    EXPECT_EQ(six["winningOrderFraction"], 1.0);
    EXPECT_EQ(six["rule"], 4);
    EXPECT_EQ(sword["perLevel"][7]["undecided"].get<int>() >= 5, true) << "level 8: the solution under every seed and variant";
    EXPECT_GT(report["cpuSecondsPerLevel"].get<double>(), 0);
    EXPECT_GT(report["catalogueEstimate"]["cpuSeconds"].get<double>(), 0);
    ASSERT_TRUE(sword["interfaceAreas"].contains("HINT")) << "the interface's areas, as measured";
    // Measured at every shape of screen: on a tall one the bottom row sits below the play area,
    // on a wide one it stays where it is at the reference.
    const auto& areas = sword["interfaceAreas"];
    ASSERT_TRUE(areas["shapes"].contains("9:21") && areas["shapes"].contains("16:9")) << areas.dump();
    EXPECT_LT(areas["shapes"]["9:21"]["HINT"][3].get<double>(), -5.0) << "the top of HINT at 9:21 is below the play area";
    EXPECT_NEAR(areas["shapes"]["16:9"]["HINT"][3].get<double>(), areas["HINT"][3].get<double>(), 0.02);

    Verify("--mode Sword --levels 1 --report '" + md + "'", data.Path());
    std::ifstream m(md);
    std::stringstream text;
    text << m.rdbuf();
    EXPECT_TRUE(Has(text.str(), "## Sword")) << text.str();
    EXPECT_TRUE(Has(text.str(), "| 1 | pass | 2 |")) << text.str();
}

// The draft replaces only the level file. If solutions were looked up separately from levels, the
// game's own solution for level 5 would be applied to a different layout.
TEST(VerifyCommand, ASolutionCountsOnlyBesideItsOwnLevelFile)
{
    // A draft of main level 5 without a solution, in front of the game's own level 5 that has one.
    qm::test::TempDir data, drafts;
    // Fixture level 14 has no solution file, as the first test shows, so copying its text alone
    // makes a draft without one.
    std::ifstream level(QM_TEST_FIXTURES "/verify/levels/Sword/Level 14.json");
    std::stringstream text;
    text << level.rdbuf();
    drafts.Write("levels/Block/Level 5.json", text.str());
    const VerifyRun r = Verify("--levels 5", data.Path(), drafts.Path());
    EXPECT_EQ(r.exitCode, 1) << r.err;
    ASSERT_FALSE(r.out.empty()) << r.err;
    EXPECT_EQ(r.out[0].rfind("Block 5: FAIL, no solution file", 0), 0u) << r.out[0];
}

TEST(VerifyCommand, BadArgumentsGiveOneLineAndExitTwo)
{
    qm::test::TempDir data;
    // The ranges cover a start below 1, a reversed pair, a word, a missing end and an end that is
    // too high; `--levels` and `--report` also appear without a value.
    for (const std::string args : {"--levels 0-3", "--levels 5-2", "--levels x", "--levels 2-", "--levels 1-276", "--jobs 0", "--jobs many",
                                   "--mode Nope", "--frobnicate", "--levels", "--mode Sword --levels 1-61", "--report"}) {
        const VerifyRun r = Verify(args, data.Path());
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
        // Counting newlines also requires the message to end with one.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    }
}

} // namespace
