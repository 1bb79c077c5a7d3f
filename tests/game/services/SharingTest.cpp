// Sharing on desktop, in the running game scene: the win panel's share control
// copies the share text with the game's link, saves a picture of the screen in
// the player's pictures folder and says so; inviting friends says it cannot be
// done here.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/PointerAdapters.h"
#include "engine/platform/Clipboard.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MasterControl.h"
#include "game/services/SocialManager.h"
#include "game/ui/MessagePanel.h"
#include "support/GameFixture.h"
#include "support/UiTap.h"

using namespace qm;

namespace {

class Sharing : public test::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Paths::SetPicturesDir(pictures.Path());
        Clipboard::SetBackend([this](const std::string& t) {
            copied.push_back(t);
            return clipboardWorks;
        });
        Log::Capture(true);
    }
    void TearDown() override
    {
        scene.reset();
        target.reset();
        Log::Capture(false);
        Clipboard::SetBackend(nullptr);
        Paths::SetPicturesDir("");
        GameFixture::TearDown();
    }
    /// Draws the scene offscreen, as the window would (false when this machine has no GL).
    bool Draw()
    {
        // One context for the whole test program, kept to its end: Mesa leaks when contexts are made
        // and dropped.
        static GraphicsContext* gl = [] {
            std::string error;
            return GraphicsContext::CreateSurfaceless(&error).release();
        }();
        if (!gl) return false;
        gl->MakeCurrent();
        target = std::make_unique<RenderTarget>(1080, 1920);
        scene->System<Renderer>().SetOutput(target.get());
        ConnectPointer(*scene, 1920); // the reference screen, pixel for pixel
        RunFrames(1);
        return true;
    }
    /// Wins a level and waits for the win panel.
    void Win()
    {
        StartGame();
        ConnectPointer(*scene);
        WriteLevel(GameMode::Block, 1);
        GameController::Instance->SetUp(1, GameMode::Block, false, false);
        RunFrames(2);
        GameController::Instance->levelManager->selectedLevelMap->Finish();
        RunSeconds(3.2f);
        ASSERT_TRUE(scene->Find("Game/Panels/ResultPanel")->activeInHierarchy());
    }
    std::string Message() { return MessagePanel::Instance->messageText->text; }
    bool MessageShown() { return MessagePanel::Instance && MessagePanel::Instance->object().activeInHierarchy(); }

    test::TempDir pictures;
    std::vector<std::string> copied;
    bool clipboardWorks = true;
    std::unique_ptr<RenderTarget> target;
};

TEST_F(Sharing, TheShareControlCopiesTheLinkSavesAPictureOfTheWinAndSaysSo)
{
    Win();
    if (!Draw()) GTEST_SKIP() << "no GL on this machine";
    test::TapElement(*scene, scene->Find("Game/Panels/ResultPanel/ShareButton"), 3);
    ASSERT_EQ(copied.size(), 1u);
    const std::string link = SocialManager::Instance->shareLink;
    EXPECT_FALSE(link.empty()) << "the link comes from the settings";
    EXPECT_EQ(copied[0], "OMG This game is real now! Download now: " + link);
    ASSERT_TRUE(MessageShown());
    EXPECT_NE(Message().find("Link copied!"), std::string::npos) << Message();
    EXPECT_NE(Message().find("Picture saved in " + pictures.Path()), std::string::npos) << Message();
    EXPECT_NE(Log::Captured().find("SHARE\n"), std::string::npos);
    EXPECT_NE(Log::Captured().find("ShareLink success!"), std::string::npos);

    const std::string saved = SocialManager::Instance->lastPicture;
    ASSERT_EQ(std::filesystem::path(saved).parent_path(), std::filesystem::path(pictures.Path()));
    const auto image = Image::LoadPng(saved);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 1080);
    EXPECT_EQ(image->height, 1920);
    // Below the NEXT button the win panel's board shows light parchment: the message is not in the picture.
    const std::uint8_t* mid = const_cast<Image&>(*image).Pixel(200, 1480);
    EXPECT_GT(mid[0] + mid[1] + mid[2], 3 * 180) << int(mid[0]) << "," << int(mid[1]) << "," << int(mid[2]);
}

TEST_F(Sharing, WithoutAClipboardTheMessageShowsTheLinkItself)
{
    clipboardWorks = false;
    Win();
    SocialManager::Instance->ShareLink();
    RunFrames(2);
    ASSERT_TRUE(MessageShown());
    EXPECT_NE(Message().find(SocialManager::Instance->shareLink), std::string::npos) << Message();
    EXPECT_EQ(Message().find("Link copied!"), std::string::npos);
    EXPECT_TRUE(SocialManager::Instance->lastPicture.empty()) << "nothing is drawn headless, so no picture";
    EXPECT_NE(Log::Captured().find("ShareLink Error: "), std::string::npos);
}

TEST_F(Sharing, InvitingFriendsSaysItIsNotAvailableHere)
{
    StartGame();
    SocialManager::Instance->GameRequest();
    RunFrames(2);
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(Message(), "Inviting friends is not available on this platform.");
    EXPECT_NE(Log::Captured().find("request Error: "), std::string::npos);
    EXPECT_TRUE(copied.empty());
}

TEST_F(Sharing, TheServicesObjectOfTheFirstSceneStaysThroughALoadOfTheGameSceneAgain)
{
    StartGame();
    MasterControl* mc = MasterControl::Instance;
    AnalyticsManager* am = AnalyticsManager::Instance;
    SocialManager* social = SocialManager::Instance;
    scene->LoadScene(*Resources::LoadTemplate("scenes/Game"));
    RunFrames(10);
    EXPECT_EQ(MasterControl::Instance, mc);
    EXPECT_EQ(AnalyticsManager::Instance, am);
    EXPECT_EQ(SocialManager::Instance, social);
    ASSERT_NE(mc, nullptr);
    EXPECT_FALSE(mc->IsDestroyed());
    int services = 0;
    for (Node* root : scene->Roots()) services += root->object().GetComponentsInChildren<MasterControl>(true).size() > 0 ? 1 : 0;
    EXPECT_EQ(services, 1) << "the second scene's copy went";
}

} // namespace
