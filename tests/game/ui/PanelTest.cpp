// The message and quit dialogs in the running game scene: opening and closing
// through their animations, their buttons, the back key, and their labels
// following the interface language.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/scene/Resources.h"
#include "engine/platform/Application.h"
#include "engine/scene/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/localization/LocalizationText.h"
#include "game/localization/Localization.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/QuitPanel.h"
#include "support/GameFixture.h"
#include "support/UiTap.h"

using namespace qm;

namespace {

// Opens the message and quit dialogs in the started game and follows them through taps, the back
// key, the closing clip and language switches. Closing has two steps: the panel leaves
// BackButtonController's stack at once, but its object stays active until the closing clip ends in
// Deactive, so tests wait before they expect it gone. SetUp starts the game and connects the
// pointer that taps need. The last test does without the game and builds a bare panel in its own
// scene.
class Dialogs : public test::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        StartGame();
        ConnectPointer(*scene);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
        // instances without a check.
        ASSERT_NE(MessagePanel::Instance, nullptr) << "the panel manager published the message panel";
        ASSERT_NE(QuitPanel::Instance, nullptr);
    }
    void TearDown() override
    {
        if (Localization::CurrentLanguage() != "en") Localization::SwitchLanguage("en");
        GameFixture::TearDown();
    }
    // Finds closed panels as well, which the checks for an inactive panel rely on.
    SceneObject* Panel(const char* path) { return scene->Find(std::string("Game/Panels/") + path); }
    /// Taps the centre of an interface element, as a finger on the 1080 × 1920 screen.
    void TapOn(SceneObject* o) { test::TapElement(*scene, o); }
    void PressBack()
    {
        scene->System<InputSystem>().BackKey();
        RunFrames(1);
    }
};

TEST_F(Dialogs, AMessageOpensWithItsTextsAndClosesThroughItsAnimationWhenOkIsTapped)
{
    MessagePanel::Instance->SetUp("Keep playing to unlock", "MESSAGE", false);
    SceneObject* panel = Panel("MessagePanel");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(scene->Find("Game/Panels/MessagePanel/Box/Message")->GetComponent<UILabel>()->text, "Keep playing to unlock");
    EXPECT_EQ(scene->Find("Game/Panels/MessagePanel/Box/Header/Title")->GetComponent<UILabel>()->text, "MESSAGE");
    ASSERT_EQ(BackButtonController::Instance->stack.size(), 1u);
    RunSeconds(0.5f);

    TapOn(Panel("MessagePanel/Box/OkButton"));
    EXPECT_TRUE(panel->activeSelf()) << "still playing its closing clip";
    EXPECT_EQ(panel->GetComponent<Animator>()->CurrentState(), "Close");
    // Off the stack already while the clip still runs, so a back press now would not reach this
    // panel a second time.
    EXPECT_TRUE(BackButtonController::Instance->stack.empty());
    RunSeconds(0.3f);
    EXPECT_FALSE(panel->activeSelf()) << "the closing clip ended in Deactive()";
}

TEST_F(Dialogs, TheBackKeyClosesTheMessageOnlyOnceItHasBeenOpenASecond)
{
    MessagePanel::Instance->SetUp("NO MORE HEART", "MESSAGE", false);
    RunSeconds(0.5f);
    PressBack();
    // A close gets 0.3 s elsewhere, so a key accepted too early would show here. The next press
    // comes at about 0.5 + 0.3 + 0.3 = 1.1 s, past the one second.
    RunSeconds(0.3f);
    EXPECT_TRUE(Panel("MessagePanel")->activeSelf());
    RunSeconds(0.3f);
    PressBack();
    RunSeconds(0.3f);
    EXPECT_FALSE(Panel("MessagePanel")->activeSelf());
}

TEST_F(Dialogs, AMessageShownAgainWhileItIsClosingStaysOpenWithTheNewText)
{
    MessagePanel::Instance->SetUp("first", "MESSAGE", false);
    RunSeconds(0.5f);
    MessagePanel::Instance->Close();
    // Only 0.05 s into a close that gets 0.3 s elsewhere, so the second SetUp meets a running
    // closing clip. The full second afterwards would bring out a late Deactive.
    RunSeconds(0.05f);
    MessagePanel::Instance->SetUp("second", "MESSAGE", false);
    RunSeconds(1.0f);
    EXPECT_TRUE(Panel("MessagePanel")->activeSelf());
    EXPECT_EQ(scene->Find("Game/Panels/MessagePanel/Box/Message")->GetComponent<UILabel>()->text, "second");
    // The panel must be on the stack once, not once for each SetUp.
    EXPECT_EQ(BackButtonController::Instance->stack.size(), 1u);
}

TEST_F(Dialogs, OpenLabelsFollowEveryLanguageSwitchWithTheLanguagesFont)
{
    QuitPanel::Instance->Show();
    RunFrames(2);
    // The same two labels are kept through the switches, so the open panel must change its text in
    // place, without being reopened.
    auto* title = scene->Find("Game/Panels/QuitPanel/Box/Header/Title")->GetComponent<UILabel>();
    auto* question = scene->Find("Game/Panels/QuitPanel/Box/Message")->GetComponent<UILabel>();
    EXPECT_EQ(title->text, "QUIT");

    Localization::SwitchLanguage("jp");
    EXPECT_EQ(title->text, "終了");
    EXPECT_EQ(question->text, "ゲームを終了しますか？");
    EXPECT_EQ(title->font, "NotoSansCJK-JP");
    Localization::SwitchLanguage("vi");
    EXPECT_EQ(question->text, "Bạn có chắc muốn thoát trò chơi không?");
    EXPECT_EQ(title->font, "NotoSans-Regular");

    // A message built by the caller takes the current language's font as well.
    Localization::SwitchLanguage("kr");
    // This text is a finished string, not a key the label follows, so only the font has to come
    // from the current language.
    MessagePanel::Instance->SetUp(Localization::GetEntry(nullptr, "Message/ReceiveHeartText/", "").Content, "MESSAGE", false);
    auto* message = scene->Find("Game/Panels/MessagePanel/Box/Message")->GetComponent<UILabel>();
    EXPECT_EQ(message->text, "하트 1개를 받았습니다!");
    EXPECT_EQ(message->font, "NotoSansCJK-KR");
}

TEST_F(Dialogs, ALabelBoundToAMissingKeyKeepsItsOwnText)
{
    auto t = Template::FromJson(nlohmann::json::parse(R"({"name": "note", "components": [
        {"$type": "RectTransform"}, {"$type": "UILabel", "text": "Tap to start"},
        {"$type": "LocalizationText", "_id": "/Home/NoSuchText"}]})"), "note.json");
    // The key has no entry, so the binding must leave the text alone twice: when the label starts
    // and when the language changes.
    SceneObject* note = scene->Instantiate(*t, &scene->Find("Game/Panels")->node());
    RunFrames(1);
    EXPECT_EQ(note->GetComponent<UILabel>()->text, "Tap to start");
    Localization::SwitchLanguage("ru");
    EXPECT_EQ(note->GetComponent<UILabel>()->text, "Tap to start");

    // An image bound to a missing key keeps its sprite too.
    auto pic = Template::FromJson(nlohmann::json::parse(R"({"name": "flag", "components": [
        {"$type": "RectTransform"}, {"$type": "UIImage", "sprite": "ui/close"},
        {"$type": "LocalizationImage", "_id": "/Home/NoSuchFlag"}]})"), "flag.json");
    SceneObject* flag = scene->Instantiate(*pic, &scene->Find("Game/Panels")->node());
    RunFrames(1);
    EXPECT_EQ(flag->GetComponent<UIImage>()->sprite.Name(), "ui/close");
}

TEST_F(Dialogs, TheQuitDialogsNoButtonClosesItAndItsQuitButtonEndsTheGame)
{
    QuitPanel::Instance->Show();
    RunSeconds(0.5f);
    TapOn(Panel("QuitPanel/Box/NoButton"));
    RunSeconds(0.3f);
    EXPECT_FALSE(Panel("QuitPanel")->activeSelf());
    EXPECT_FALSE(Application::QuitRequested());

    QuitPanel::Instance->Show();
    RunSeconds(0.5f);
    TapOn(Panel("QuitPanel/Box/QuitButton"));
    EXPECT_TRUE(Application::QuitRequested());
    // The TearDown above does not clear the quit request, so the test does it.
    Application::Reset();
}

// A panel class that forgot to take over the panel's methods cannot be closed by its clip's
// end event: it is told at start and closes without its animation rather than staying up.
class BarePanel : public ::Panel {
public:
    void PostInit() override {}
};
QM_COMPONENT(BarePanel)

TEST(PanelSetUp, APanelClassWithoutThePanelMethodsClosesAtOnceAndSaysWhy)
{
    Log::Capture(true);
    Scene scene;
    SceneObject* o = scene.CreateObject("bare");
    o->SetActive(false);
    auto* ani = o->AddComponent<Animator>();
    ani->entry = "Active";
    // Close ends by naming Deactive, an event BarePanel does not answer. A close that waited for
    // it would never finish.
    ani->states = {{"Active", "PopIn", ""}, {"Close", "Close", "Deactive"}};
    auto* p = o->AddComponent<BarePanel>();
    // Called by hand, since no panel manager is in this scene. The log has to be captured by now,
    // because Init writes the complaint.
    p->Init();
    EXPECT_NE(Log::Captured().find("does not take over the panel's methods"), std::string::npos) << Log::Captured();
    p->Show();
    scene.RunFor(0.5f);
    p->Close();
    // No time passes after Close, so the panel must have shut directly and not through a clip.
    EXPECT_FALSE(o->activeSelf());
    Log::Capture(false);
}
} // namespace
