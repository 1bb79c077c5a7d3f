// The main series as it ships meets the level standard (docs/levels.md) —
// checked by `quillmoor verify` on the game's own level files. The first levels
// here, on every build (the sanitizer one too); CI verifies more on the release
// build.
#include <gtest/gtest.h>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

TEST(ShippedLevels, TheFirstMainLevelsPassVerification)
{
    qm::test::TempDir data;
    const qm::test::ProcessResult r = qm::test::Quillmoor("--data-dir '" + data.Path() + "' verify --mode Block --levels 1-4 --jobs 2");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("verify: 4 passed, 0 failed"), std::string::npos) << r.out;
}

} // namespace
