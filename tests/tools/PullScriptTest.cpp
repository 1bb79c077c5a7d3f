// `sim --input` knows the game's "pull <pin>" from the start: the word is parsed
// before the game scene exists, and a pin no level has is reported, not fatal.
#include <gtest/gtest.h>

#include <string>

#include "support/Process.h"
#include "support/TempDir.h"

using namespace qm::test;

TEST(PullScript, SimPullsPinsByNameAndLogsANameNoPinHas)
{
    TempDir data;
    const std::string level = std::string(QM_TEST_FIXTURES) + "/levels/pins_jammed.json";
    const ProcessResult r = Quillmoor("sim --seconds 3 --data-dir " + data.Path() + " --template " + level +
                                      " --input 'pull pin_blocker at 0.2; pull pin_blocked at 1; pull pin_nowhere at 1.5'");
    ASSERT_EQ(r.exitCode, 0) << r.err; // an unknown word would be a usage error (exit 2)
    EXPECT_EQ(Lines(r.out), 1) << r.out;
    EXPECT_NE(r.out.find(R"("pulled":["pin_blocked","pin_blocker"])"), std::string::npos) << "both named pins came out: " << r.out;
    EXPECT_NE(r.err.find("no pin named 'pin_nowhere'"), std::string::npos) << r.err;

    // Pulled the wrong way round, the blocked pin jams and slides back: only the blocker is out.
    const ProcessResult jammed = Quillmoor("sim --seconds 3 --data-dir " + data.Path() + " --template " + level +
                                           " --input 'pull pin_blocked at 0.2; pull pin_blocker at 1.5'");
    ASSERT_EQ(jammed.exitCode, 0) << jammed.err;
    EXPECT_NE(jammed.out.find(R"("pulled":["pin_blocker"])"), std::string::npos) << jammed.out;
}
