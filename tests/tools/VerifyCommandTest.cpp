// `quillmoor verify`, run as the real executable on fixture levels whose pins
// are stand-ins decided by the order they are pulled in.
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

#include "support/TempDir.h"

namespace {

struct VerifyRun {
    int exitCode = -1;
    std::vector<std::string> out; ///< stdout, line by line
    std::string err;
};

VerifyRun Verify(const std::string& args, const std::string& dataDir, const std::string& assets = QM_TEST_FIXTURES "/verify")
{
    const std::string errFile = dataDir + "/verify.err";
    // Temporary folders of the plays go into the test's own folder.
    const std::string cmd = "SDL_AUDIODRIVER=dummy TMPDIR='" + dataDir + "' " QM_BIN_DIR "/quillmoor --data-dir '" + dataDir + "' --assets '" + assets +
                            "' verify " + args + " 2>'" + errFile + "'";
    VerifyRun r;
    FILE* p = popen(cmd.c_str(), "r");
    std::string all;
    std::array<char, 512> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) all += buf.data();
    const int status = p ? pclose(p) : -1;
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

TEST(VerifyCommand, JudgesEveryLevelOfTheRangeAndSaysWhy)
{
    qm::test::TempDir data;
    const VerifyRun r = Verify("--mode Sword --levels 1-8 --jobs 3", data.Path());
    EXPECT_EQ(r.exitCode, 1) << "a failed level fails the run";
    ASSERT_EQ(r.out.size(), 9u) << r.err;
    const struct {
        const char* starts;
        std::vector<const char*> mentions;
    } lines[] = {
        // Two pins: the solution's order is not tried again; the other one loses.
        {"Sword 1: pass", {"solution win", "idle none", "2 pins, 1 other order tried: 0 win, 1 lose, 0 undecided"}},
        {"Sword 2: FAIL, the solution does not win", {"solution lose", "1 win (a>b)"}},
        {"Sword 3: FAIL, no other order of the pins loses", {"3 pins, 5 other orders tried: 0 win, 0 lose, 5 undecided"}},
        {"Sword 4: FAIL, doing nothing wins", {"idle win at 3.0", "1 pin"}},
        {"Sword 5: FAIL, no solution file", {}},
        {"Sword 6: FAIL, no level file", {}},
        // The play's own error is passed on, not taken for a verdict.
        {"Sword 7: FAIL, a play did not run", {"unknown action 'jump'"}},
        // The level's own declaration of its mechanics is held against what it holds.
        {"Sword 8: FAIL, mechanics: it declares water but holds none", {}},
    };
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        EXPECT_EQ(r.out[i].rfind(lines[i].starts, 0), 0u) << r.out[i];
        for (const char* m : lines[i].mentions) EXPECT_TRUE(Has(r.out[i], m)) << r.out[i] << " lacks " << m;
    }
    EXPECT_EQ(r.out.back(), "verify: 1 passed, 7 failed");
}

TEST(VerifyCommand, APassingRangeExitsZeroAndLeavesThePlayersRecordAlone)
{
    qm::test::TempDir data;
    const VerifyRun r = Verify("--mode Sword --levels 1", data.Path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.size(), 2u) << r.err;
    EXPECT_EQ(r.out.back(), "verify: 1 passed, 0 failed");
    EXPECT_FALSE(std::filesystem::exists(data.File("prefs.db"))) << "every play keeps its own record";
    for (const auto& e : std::filesystem::directory_iterator(data.Path())) {
        EXPECT_FALSE(Has(e.path().filename().string(), "quillmoor-run-")) << "left behind: " << e.path();
    }
}

TEST(VerifyCommand, ASolutionCountsOnlyBesideItsOwnLevelFile)
{
    // A draft of main level 5 without a solution, in front of the game's own level 5 that has one.
    qm::test::TempDir data, drafts;
    std::ifstream level(QM_TEST_FIXTURES "/verify/levels/Sword/Level 5.json");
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
    for (const std::string args : {"--levels 0-3", "--levels 5-2", "--levels x", "--levels 2-", "--levels 1-276", "--jobs 0",
                                   "--jobs many", "--mode Nope", "--frobnicate", "--levels", "--mode Gold", "--mode Sword --levels 1-61"}) {
        const VerifyRun r = Verify(args, data.Path());
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    }
}

} // namespace
