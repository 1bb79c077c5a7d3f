// A win and a loss played by the real program, killed at each write it makes to
// the player's record in turn: whatever the moment, the record holds each step
// of play whole or not at all (the win's unlock, stars and IQ together; the
// coins the win panel credits later, whole; a death's heart and the time its
// refill counts from, together).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/store/PrefStore.h"
#include "support/Process.h"
#include "support/TempDir.h"

using namespace qm;
using qm::test::ProcessResult;
using qm::test::Quillmoor;

namespace {

struct Record {
    int unlocked, coins, hearts;
    std::string stats1, stats2;
    float iq;
    bool hasDieTime;
};

Record Read(const std::string& dir)
{
    PrefStore s(dir + "/prefs.db");
    return {s.GetInt("TotalUnlockedLevel_Block", 1), s.GetInt("Coin", 0),        s.GetInt("Heart", 3),
            s.GetString("Stats_1_Block", "01"),       s.GetString("Stats_2_Block", "00"), s.GetFloat("IQ", -1),
            s.HasKey("LastDieTime")};
}

struct KillCase {
    const char* name;
    const char* fixture;
    std::function<void(const Record& r, const Record& whole)> check; // `whole`: the record of a run not killed
};
class KilledAtEveryWrite : public testing::TestWithParam<KillCase> {};

TEST_P(KilledAtEveryWrite, LeavesEachStepOfPlayWholeOrNotAtAll)
{
    const KillCase& c = GetParam();
    const std::string run = std::string("sim --after 2.5 --template " QM_TEST_FIXTURES "/levels/") + c.fixture;
    test::TempDir full;
    const ProcessResult whole = Quillmoor("--data-dir " + full.Path() + " " + run);
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    const Record done = Read(full.Path());

    int kills = 0;
    for (int n = 1; n < 200; ++n) {
        test::TempDir dir;
        const ProcessResult r = Quillmoor("--data-dir " + dir.Path() + " " + run, std::string(PrefStore::KILL_AT_WRITE_ENV) + "=" + std::to_string(n));
        if (r.exitCode == 0) break; // the run made fewer than n writes
        ASSERT_TRUE(r.exitCode == 137 || r.exitCode == -1) << "write " << n << ": " << r.err;
        ++kills;
        SCOPED_TRACE("killed at write " + std::to_string(n));
        c.check(Read(dir.Path()), done);
    }
    std::printf("[ figures  ] %s: killed at each of %d writes\n", c.name, kills);
    EXPECT_GT(kills, 5) << "the run writes its start-up keys and the step's own";
}

INSTANTIATE_TEST_SUITE_P(
    Record, KilledAtEveryWrite,
    testing::Values(
        KillCase{"AWin", "win_after_2s.json",
                 [](const Record& r, const Record& whole) {
                     ASSERT_EQ(whole.unlocked, 2);
                     ASSERT_EQ(whole.coins, 30);
                     const bool won = r.unlocked == 2;
                     EXPECT_EQ(r.stats1 == "31", won) << r.stats1;
                     EXPECT_EQ(r.stats2 == "01", won) << r.stats2;
                     if (won) {
                         EXPECT_FLOAT_EQ(r.iq, whole.iq) << "the first win's IQ came with the unlock";
                     } else {
                         EXPECT_LT(r.iq, whole.iq) << "no IQ without the win";
                     }
                     EXPECT_TRUE(r.coins == 0 || (r.coins == 30 && won)) << "the win panel's credit, whole and after the win: " << r.coins;
                 }},
        KillCase{"ALoss", "lava_onto_hero.json",
                 [](const Record& r, const Record& whole) {
                     ASSERT_EQ(whole.hearts, 2);
                     ASSERT_TRUE(whole.hasDieTime);
                     EXPECT_EQ(r.hearts == 2, r.hasDieTime) << "the heart a death takes and its refill time go together";
                     EXPECT_TRUE(r.hearts == 2 || r.hearts == 3) << r.hearts;
                     EXPECT_EQ(r.unlocked, 1);
                 }}),
    [](const testing::TestParamInfo<KillCase>& i) { return std::string(i.param.name); });

} // namespace
