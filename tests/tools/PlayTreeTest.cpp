// The shared plays of `verify` (`quillmoor plays`): a play that shares its
// start with others and forks off them ends exactly as the same play run on
// its own by `sim`, so a designer can replay any play verify reports.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempDir.h"

using namespace qm::test;

TEST(PlayTree, EveryPlayEndsAsTheSamePlayAloneInSim)
{
    struct Case {
        long seed;
        std::vector<std::pair<std::string, double>> moves;
        double seconds;
    };
    // Main level 5: the solution, the solution without its last move, another order after the same
    // first move, and the solution under another seed.
    const std::vector<Case> cases = {
        {1, {{"pull water pin", 0.5}, {"pull lava pin", 3}, {"pull gate", 5}}, 20},
        {1, {{"pull water pin", 0.5}, {"pull lava pin", 3}}, 20},
        {1, {{"pull water pin", 0.5}, {"pull gate", 3}, {"pull lava pin", 5}}, 20},
        {2, {{"pull water pin", 0.5}, {"pull lava pin", 3}, {"pull gate", 5}}, 20},
    };
    nlohmann::json plan = {{"mode", "Block"}, {"level", 5}, {"plays", nlohmann::json::array()}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        nlohmann::json moves = nlohmann::json::array();
        for (auto& [m, t] : cases[i].moves) moves.push_back({m, t});
        plan["plays"].push_back({{"id", i}, {"seed", cases[i].seed}, {"seconds", cases[i].seconds}, {"moves", moves}});
    }
    TempDir data;
    const std::string file = data.Write("plan.json", plan.dump());
    const ProcessResult tree = Quillmoor("--data-dir '" + data.Path() + "' plays --plan '" + file + "'");
    ASSERT_EQ(tree.exitCode, 0) << tree.err;
    std::map<int, nlohmann::json> outcomes;
    int processes = 0;
    std::istringstream lines(tree.out);
    for (std::string l; std::getline(lines, l);) {
        const auto j = nlohmann::json::parse(l, nullptr, false);
        if (j.contains("play")) outcomes[j["play"].get<int>()] = j;
        processes += j.contains("cpu");
    }
    ASSERT_EQ(outcomes.size(), cases.size()) << tree.out;
    EXPECT_LT(processes, 2 * static_cast<int>(cases.size())) << "plays that share a start share a process up to where they part";

    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string script;
        for (auto& [m, t] : cases[i].moves) script += (script.empty() ? "" : "; ") + m + " at " + nlohmann::json(t).dump();
        TempDir own;
        const ProcessResult sim = Quillmoor("--data-dir '" + own.Path() + "' sim --mode Block --level 5 --seed " + std::to_string(cases[i].seed) +
                                            " --seconds " + nlohmann::json(cases[i].seconds).dump() + " --input '" + script + "'");
        ASSERT_EQ(sim.exitCode, 0) << sim.err;
        const auto alone = nlohmann::json::parse(sim.out);
        EXPECT_EQ(outcomes[static_cast<int>(i)]["verdict"], alone["verdict"]) << script;
        if (alone["verdict"] != "none") {
            EXPECT_DOUBLE_EQ(outcomes[static_cast<int>(i)]["at"].get<double>(), alone["verdictAt"].get<double>()) << script;
        }
    }
}
