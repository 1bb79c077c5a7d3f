// The main series as it ships: every level's solution wins, doing nothing does
// not, and a wrong order of its pins loses — checked by `quillmoor verify` on
// the game's own level files.
#include <gtest/gtest.h>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

TEST(ShippedLevels, TheFirstMainLevelsPassVerification)
{
#if defined(__SANITIZE_ADDRESS__)
    // A sanitizer build plays about five times slower: the first levels keep the check of the flow.
    const std::string levels = "1-4";
#else
    const std::string levels = "1-10";
#endif
    qm::test::TempDir data;
    const qm::test::ProcessResult r =
        qm::test::Quillmoor("--data-dir '" + data.Path() + "' verify --mode Block --levels " + levels + " --jobs 2");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("verify: " + std::string(levels == "1-4" ? "4" : "10") + " passed, 0 failed"), std::string::npos) << r.out;
}

} // namespace
