// `quillmoor sim` run as the real executable: one JSON line with the verdict and
// the record, and one-line errors for bad requests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/Process.h"
#include "support/TempDir.h"

using namespace qm::test;

namespace {
std::string Fixture(const char* name) { return std::string(QM_TEST_FIXTURES "/levels/") + name; }
} // namespace

TEST(SimCommand, AWonFixtureChangesTheRecordAndALostOneLeavesItAsItWas)
{
    TempDir data;
    const ProcessResult win = Quillmoor("sim --mode Block --level 1 --data-dir " + data.Path() + " --template " + Fixture("win_after_2s.json"));
    ASSERT_EQ(win.exitCode, 0) << win.err;
    ASSERT_EQ(Lines(win.out), 1) << win.out;
    const auto w = nlohmann::json::parse(win.out);
    EXPECT_EQ(w["mode"], "Block");
    EXPECT_EQ(w["level"], 1);
    EXPECT_EQ(w["verdict"], "win");
    EXPECT_NEAR(w["verdictAt"].get<double>(), 2.0, 0.1);
    EXPECT_EQ(w["record"]["unlocked"], 2);
    EXPECT_EQ(w["record"]["stars"], 3);
    EXPECT_EQ(w["record"]["hearts"], 3);

    TempDir fresh;
    const ProcessResult lose = Quillmoor("sim --mode Block --level 1 --data-dir " + fresh.Path() + " --template " + Fixture("lose_after_2s.json"));
    ASSERT_EQ(lose.exitCode, 0) << lose.err;
    const auto l = nlohmann::json::parse(lose.out);
    EXPECT_EQ(l["verdict"], "lose");
    EXPECT_EQ(l["record"]["unlocked"], 1);
    EXPECT_EQ(l["record"]["stars"], 0);
    EXPECT_EQ(l["record"]["hearts"], 3) << "no hero died in this fixture";

    const ProcessResult undecided = Quillmoor("sim --level 1 --seconds 1 --data-dir " + fresh.Path() + " --template " + Fixture("win_after_2s.json"));
    const auto u = nlohmann::json::parse(undecided.out);
    EXPECT_EQ(u["verdict"], "none");
    EXPECT_TRUE(u["verdictAt"].is_null());
}

TEST(SimCommand, BadRequestsGiveOneLineOnStderrAndExitTwo)
{
    TempDir data;
    const std::string d = " --data-dir " + data.Path();
    for (const std::string& args : {"sim --mode Nowhere" + d, "sim --mode Block --level 0" + d, "sim --mode Gold --level 71" + d,
                                    "sim --template /no/such/level.json" + d, "sim --seconds 0 --template " + Fixture("win_after_2s.json") + d,
                                    "sim --input 'wiggle the pin' --template " + Fixture("win_after_2s.json") + d}) {
        const ProcessResult r = Quillmoor(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(Lines(r.err), 1) << args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << args;
    }
}
