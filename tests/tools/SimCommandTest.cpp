// `quillmoor sim` run as the real executable: one JSON line with the verdict and
// the record, and one-line errors for bad requests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "support/Process.h"
#include "support/TempDir.h"

using namespace qm::test;

namespace {
// The folder macro is joined to the literal by the compiler, so it has to expand to a string
// literal.
std::string Fixture(const char* name) { return std::string(QM_TEST_FIXTURES "/levels/") + name; }
} // namespace

// Plays three short games and reads the JSON each prints. The record fields are compared with
// those of an untouched folder: level 1 unlocked, no stars, three hearts.
TEST(SimCommand, AWonFixtureChangesTheRecordAndALostOneLeavesItAsItWas)
{
    TempDir data;
    const ProcessResult win = Quillmoor("sim --mode Block --level 1 --data-dir " + data.Path() + " --template " + Fixture("win_after_2s.json"));
    ASSERT_EQ(win.exitCode, 0) << win.err;
    // The output must be one line, so that a script can parse it as a single JSON value.
    ASSERT_EQ(Lines(win.out), 1) << win.out;
    const auto w = nlohmann::json::parse(win.out);
    EXPECT_EQ(w["mode"], "Block");
    EXPECT_EQ(w["level"], 1);
    EXPECT_EQ(w["verdict"], "win");
    // The verdict falls on a simulation step, so its time is checked to within 0.1 s of the
    // fixture's 2 s.
    EXPECT_NEAR(w["verdictAt"].get<double>(), 2.0, 0.1);
    EXPECT_EQ(w["record"]["unlocked"], 2);
    EXPECT_EQ(w["record"]["stars"], 3);
    EXPECT_EQ(w["record"]["hearts"], 3);

    // The loss needs its own folder. In the winner's folder level 2 would already be unlocked and
    // the stars already earned, and the checks below would fail.
    TempDir fresh;
    const ProcessResult lose = Quillmoor("sim --mode Block --level 1 --data-dir " + fresh.Path() + " --template " + Fixture("lose_after_2s.json"));
    ASSERT_EQ(lose.exitCode, 0) << lose.err;
    const auto l = nlohmann::json::parse(lose.out);
    EXPECT_EQ(l["verdict"], "lose");
    EXPECT_EQ(l["record"]["unlocked"], 1);
    EXPECT_EQ(l["record"]["stars"], 0);
    EXPECT_EQ(l["record"]["hearts"], 3) << "no hero died in this fixture";

    // One second is too short for a win at about 2 s. The verdict is then the string "none", while
    // its time is null and not a number such as 0.
    const ProcessResult undecided = Quillmoor("sim --level 1 --seconds 1 --data-dir " + fresh.Path() + " --template " + Fixture("win_after_2s.json"));
    const auto u = nlohmann::json::parse(undecided.out);
    EXPECT_EQ(u["verdict"], "none");
    EXPECT_TRUE(u["verdictAt"].is_null());
}

TEST(SimCommand, BadRequestsGiveOneLineOnStderrAndExitTwo)
{
    TempDir data;
    const std::string d = " --data-dir " + data.Path();
    const std::string level = " --template " + Fixture("win_after_2s.json");
    // `--data-dir` is tried both before and after `sim`, since the program takes it in either
    // place and must reject an empty or repeated value in both. The nan and inf cases matter
    // because ordinary number parsing accepts those words.
    const struct { std::string args, says; } cases[] = {
        {"sim --mode Nowhere" + d, "unknown mode 'Nowhere'"},
        {"sim --mode Block --level 0" + d, "level 0 is not in mode Block"},
        {"sim --mode Gold --level 71" + d, "level 71 is not in mode Gold"},
        {"sim --template /no/such/level.json" + d, "no level file '/no/such/level.json'"},
        {"sim --seconds 0" + level + d, "--seconds wants game seconds above 0"},
        {"sim --seconds nan" + level + d, "--seconds needs a finite number, not 'nan'"},
        {"sim --seconds inf" + level + d, "--seconds needs a finite number, not 'inf'"},
        {"sim --seconds 1e9" + level + d, "at most 3600"},
        {"sim --input 'wiggle the pin'" + level + d, "--input"},
        {"sim --input 'tap 1,2 at nan'" + level + d, "expected a time in seconds, found 'nan'"},
        {"sim --input 'tap inf,2 at 1'" + level + d, "expected a point X,Y, found 'inf,2'"},
        {"sim --seed 1 --seed 2" + level + d, "option --seed is given twice"},
        {"sim --data-dir ''" + level, "--data-dir needs a folder, not an empty name"},
        {"--data-dir '' sim" + level, "--data-dir needs a folder, not an empty name"},
        {"--data-dir " + data.Path() + " --data-dir " + data.Path() + " sim" + level, "option --data-dir is given twice"},
        {"--assets /no/such/folder sim" + level + d, "no asset folder '/no/such/folder'"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = Quillmoor(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_EQ(Lines(r.err), 1) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        // Nothing may reach stdout, where a script would take it for a result.
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
}

// Here the command line is right and the level file is wrong, so the exit code is 1. Each case
// writes its own small level and expects the message to lead to the fault.
TEST(SimCommand, ALevelThatCannotBeLoadedIsOneLineNamingFileObjectAndFieldAndExitOne)
{
    TempDir data, levels;
    // This is an unfinished piece of JSON: it stops inside the master's list of children, so each
    // case that uses it adds a first child and then the closing `]}]}`.
    const std::string good = R"({"name": "L", "components": [{"$type": "SimpleLevelMap"}], "children": [{"name": "master", "children": [)";
    // 1e39 is a valid JSON number but lies beyond the largest float, about 3.4e38, so it would
    // turn into infinity if it were simply narrowed.
    const struct { const char* name; std::string json, says; } cases[] = {
        {"nan-like", good + R"({"name": "Dynamic", "children": [{"name": "rock", "position": [1e39, 0]}]}]}]})", "object 'L/master/Dynamic/rock', field 'position'"},
        {"unknown field", good + R"({"name": "Dynamic", "components": [{"$type": "Body2D", "mas": 2}]}]}]})", "field 'Body2D.mas': unknown field"},
        {"no map", R"({"name": "L", "children": [{"name": "master", "children": [{"name": "Dynamic"}]}]})", "a level needs a map component"},
        {"no master", R"({"name": "L", "components": [{"$type": "SimpleLevelMap"}]})", "a level needs its master copy as its first child"},
        {"no Dynamic", good + R"({"name": "walls"}]}]})", "needs its \"Dynamic\" group as its first child"},
        {"twice the key", good + R"({"name": "Dynamic", "name": "Dynamic"}]}]})", "is given twice"},
    };
    for (const auto& c : cases) {
        const std::string file = levels.Write(std::string(c.name) + ".json", c.json);
        // The path is quoted because the file is named after the case, and names such as "no map"
        // contain a space.
        const ProcessResult r = Quillmoor("sim --data-dir " + data.Path() + " --template '" + file + "'");
        EXPECT_EQ(r.exitCode, 1) << c.name << ": " << r.err;
        // The game's own log lines may come before it; the command's verdict on the file is one line.
        std::string verdict;
        int verdicts = 0;
        std::istringstream lines(r.err);
        for (std::string l; std::getline(lines, l);) {
            // Searching backwards from position 0 can match only at the very start, so a log line
            // that mentions the prefix further on is not counted.
            if (l.rfind("quillmoor: ", 0) == 0) {
                verdict = l;
                ++verdicts;
            }
        }
        // The loop keeps the last match, so this count also proves that the line checked below is
        // the only one.
        EXPECT_EQ(verdicts, 1) << c.name << ": " << r.err;
        EXPECT_NE(verdict.find(c.says), std::string::npos) << c.name << ": " << verdict;
        EXPECT_NE(verdict.find(file), std::string::npos) << "the file is named: " << verdict;
        // A script reading stdout must not find a result for a level that failed to load.
        EXPECT_TRUE(r.out.empty()) << c.name << ": no verdict is printed for a level never played";
    }
}
