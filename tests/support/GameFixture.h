#pragma once
// A running game scene on a fresh player record in its own folder, with the
// wall clock fixed. Levels can be written into a private asset folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "game/core/GameMode.h"
#include "support/TempDir.h"

namespace qm::test {

class GameFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Loads the game scene and runs until the home screen is ready.
    void StartGame();
    /// Writes a level of `mode` that only a call to its map's Finish() or Lose() decides.
    void WriteLevel(GameMode mode, int level);
    void RunFrames(int n);
    void RunSeconds(float s) { scene->RunFor(s); }

    TempDir data;
    TempDir assets;
    std::unique_ptr<Scene> scene;
};

} // namespace qm::test
