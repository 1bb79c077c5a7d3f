// Every text of every screen in every language stays inside its box: each panel
// and the in-game interface is opened as the game opens it, in each interface
// language, and every label on it is laid out (its auto-size included) at two
// screen sizes. A label whose text is wider or taller than its box fails, naming
// the label and the text; so does the level line running under the coin counter.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "MenuStage.h"
#include "engine/core/WallClock.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/PrefInfo.h"
#include "game/localization/LocID.h"
#include "game/localization/Localization.h"
#include "game/ui/FinishChallengePanel.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/LanguagePanel.h"
#include "game/ui/LevelChallengePanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/NewChallengePanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/QuitPanel.h"
#include "game/ui/RatePanel.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/UINoInternetPanel.h"
#include "game/ui/UINotEnoughCoins.h"

using namespace qm;

namespace {

// Each code is a test parameter, the stored language preference, the argument of SwitchLanguage
// and the suffix of the test's name, so it must be unique and made of letters or digits.
const char* const LANGUAGES[] = {"en", "vi", "es", "gm", "in", "ita", "jp", "kr", "ru", "cn"};

// One step of the walk through the interface: open brings the screen up, root names the object
// whose labels are measured, and close clears the way for the next step. An empty close leaves the
// screen up for the steps after it.
struct Screen {
    std::string name;
    std::string root; ///< below Game/
    std::function<void()> open;
    std::function<void()> close;
};

// Both the body and the title are looked up when the message opens, so they come in the language
// set at that moment.
void Message(std::string_view key)
{
    MessagePanel::Instance->SetUp(Localization::GetEntry(nullptr, key, "").Content,
                                  Localization::GetEntry(nullptr, Loc::ID::Message::TitleText, "MESSAGE").Content, false);
}

class TextFit : public test::MenuStage, public testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        // The language is put back while the scene still exists, before the base class tears it
        // down, so the next test does not start in this one's language.
        if (Localization::CurrentLanguage() != "en") Localization::SwitchLanguage("en");
        MenuStage::TearDown();
    }
    GameController& Gc() { return *GameController::Instance; }

    // The steps depend on their order: the two in-game entries set up a level and leave it
    // standing, and the pause, coin and result entries after each of them open over that level.
    // Call this only once the game has started, because the panels' Instance pointers are read
    // while the list is built.
    std::vector<Screen> Screens()
    {
        // The panel pointer is copied into the returned callback, which therefore closes the panel
        // that existed when the list was made.
        auto hide = [](Panel* p) { return [p] { p->Deactive(); }; };
        std::vector<Screen> s;
        // The home screen is already up after StartAtHome, so there is nothing to open or close.
        s.push_back({"home", "Menu/Home", [] {}, [] {}});
        s.push_back({"locked mode", "Panels/LevelChallengePanel",
                     [] {
                         // The unlocked level is written before SetUp so that the panel opens on
                         // it. This entry and the next show the same panel in its two states, with
                         // 1 and with 200 levels unlocked in Block.
                         PrefInfo::SetTotalUnlockedLevel(1, GameMode::Block);
                         LevelChallengePanel::Instance->SetUp(GameMode::Sword);
                     },
                     hide(LevelChallengePanel::Instance)});
        s.push_back({"open mode", "Panels/LevelChallengePanel",
                     [] {
                         PrefInfo::SetTotalUnlockedLevel(200, GameMode::Block);
                         LevelChallengePanel::Instance->SetUp(GameMode::Gold);
                     },
                     hide(LevelChallengePanel::Instance)});
        s.push_back({"settings", "Panels/SettingPanel", [] { SettingPanel::Instance->SetUp(); }, hide(SettingPanel::Instance)});
        s.push_back({"language", "Panels/LanguagePanel", [] { LanguagePanel::Instance->SetUp(false); }, hide(LanguagePanel::Instance)});
        s.push_back({"rate", "Panels/RatePanel", [] { RatePanel::Instance->SetUp(); }, hide(RatePanel::Instance)});
        // The callbacks run long after this loop has ended, so each takes its own copy of the
        // mode.
        for (int m = 1; m <= 4; ++m) {
            const auto mode = static_cast<GameMode>(m);
            s.push_back({"new mode " + std::to_string(m), "Panels/NewChallengePanel", [mode] { NewChallengePanel::Instance->SetUp(mode); },
                         hide(NewChallengePanel::Instance)});
            s.push_back({"mode finished " + std::to_string(m), "Panels/FinishChallengePanel",
                         [mode] { FinishChallengePanel::Instance->SetUp(mode); }, hide(FinishChallengePanel::Instance)});
        }
        s.push_back({"endless", "Panels/FinishEndlessPanel",
                     [] { FinishEndlessPanel::Instance->SetUp(Localization::GetEntry(nullptr, Loc::ID::Message::MoreLevelsComingText, "").Content); },
                     hide(FinishEndlessPanel::Instance)});
        for (std::string_view key : {Loc::ID::Message::ReceiveHeartText, Loc::ID::Message::KeepPlayingToUnlockText,
                                     Loc::ID::Message::NoMoreHeartText, Loc::ID::Message::RestartToApplyText,
                                     Loc::ID::Rate::ThankForReviewText}) {
            s.push_back({"message " + std::string(key), "Panels/MessagePanel", [key] { Message(key); }, hide(MessagePanel::Instance)});
        }
        s.push_back({"quit", "Panels/QuitPanel", [] { QuitPanel::Instance->Show(); }, hide(QuitPanel::Instance)});
        s.push_back({"no internet", "Panels/UINoInternetPanel", [] { UINoInternetPanel::instance->SetUp(); },
                     hide(UINoInternetPanel::instance)});
        s.push_back({"hearts", "Panels/HeartPanel",
                     [] {
                         // The panel opens with no hearts and a last death ten minutes ago; both
                         // are recorded before SetUp. Closing puts three hearts back, so the level
                         // entries further down do not start with none.
                         PrefInfo::SetHeart(0);
                         PrefInfo::SetLastDieTime(WallClock::Now() - std::chrono::minutes(10));
                         HeartPanel::Instance->SetUp();
                     },
                     [] {
                         HeartPanel::Instance->Deactive();
                         PrefInfo::SetHeart(3);
                     }});
        // In a level: the interface of a main and of a challenge level, then the panels over it.
        s.push_back({"in-game main level", "Panels/GameUI", [this] { Gc().SetUp(188, GameMode::Block, false, false); }, [] {}});
        s.push_back({"pause", "Panels/PausePanel", [] { PausePanel::Instance->SetUp(); }, hide(PausePanel::Instance)});
        s.push_back({"not enough coins", "Panels/UINotEnoughCoins", [] { UINotEnoughCoins::instance->SetUp(250); },
                     hide(UINotEnoughCoins::instance)});
        s.push_back({"win", "Panels/ResultPanel", [] { ResultPanel::Instance->SetUp(188, 30); }, hide(ResultPanel::Instance)});
        s.push_back({"lose", "Panels/ResultPanelFail", [] { ResultPanelFail::Instance->SetUp(188); }, hide(ResultPanelFail::Instance)});
        // This setup takes the place of the main level, and the two result entries below then show
        // their challenge form.
        s.push_back({"in-game challenge level", "Panels/GameUI", [this] { Gc().SetUp(17, GameMode::Tower, false, false); }, [] {}});
        s.push_back({"challenge win", "Panels/ResultPanel", [] { ResultPanel::Instance->SetUp(17, 30); }, hide(ResultPanel::Instance)});
        s.push_back({"challenge lose", "Panels/ResultPanelFail", [] { ResultPanelFail::Instance->SetUp(17); }, hide(ResultPanelFail::Instance)});
        return s;
    }

    /// Every label shown below `root` whose laid-out text is larger than its box, at `ppu` pixels per canvas unit.
    std::vector<std::string> Overflows(SceneObject& root, float ppu)
    {
        std::vector<std::string> out;
        for (UILabel* l : root.GetComponentsInChildren<UILabel>()) {
            // Hidden labels, empty ones and those without a font size take up no room. They are
            // skipped before the counter, so it counts only labels that were really laid out.
            if (!l->object().activeInHierarchy() || l->text.empty() || l->fontSize <= 0) continue;
            ++measured;
            // Measure lays the text out for this pixel density; TextSize below gives the result of
            // that layout, so the order matters.
            l->Measure(ppu);
            const Vec2 text = l->TextSize(), box = l->Rect().Size();
            // Half a canvas unit of rounding is allowed on each axis: in a box 100 wide, a text of
            // 100.5 passes and one of 100.6 is reported. Both axes must fit.
            if (text.x <= box.x + 0.5f && text.y <= box.y + 0.5f) continue;
            std::ostringstream m;
            m << l->object().Path() << " \"" << l->text << "\": " << text.x << " x " << text.y << " in " << box.x << " x " << box.y
              << " at " << ppu << " px per unit";
            out.push_back(m.str());
        }
        return out;
    }
    // Adds up over all screens and both densities of one language.
    int measured = 0;
};

// The box of a laid-out label's text, in canvas units (the interface is at rest: no scale).
UIRect TextRect(UILabel& l)
{
    // This is the size from the last Measure, so the caller has to measure the label first.
    const Vec2 size = l.TextSize();
    const UIRect r = l.Rect();
    const Vec3 at = l.node().Position();
    float x = r.min.x;
    // In a box from -100 to 100, a text 60 wide starts at -30 when centred, at 40 when set right,
    // and otherwise at the left edge, -100. Vertically the text is taken as centred in the box.
    if (l.alignment == TextAlign::Center) x = r.Center().x - size.x * 0.5f;
    else if (l.alignment == TextAlign::Right) x = r.max.x - size.x;
    const float cy = r.Center().y;
    return {{at.x + x, at.y + cy - size.y * 0.5f}, {at.x + x + size.x, at.y + cy + size.y * 0.5f}};
}

// Shifts the element's own rectangle by its node's position. Like TextRect it leaves scale out, so
// both can be compared only once the opening movement is over. The object must have a
// RectTransform.
UIRect ElementRect(SceneObject& o)
{
    const UIRect r = o.GetComponent<RectTransform>()->rect();
    const Vec3 at = o.node().Position();
    return {{at.x + r.min.x, at.y + r.min.y}, {at.x + r.max.x, at.y + r.max.y}};
}

// The comparisons are strict, so boxes that only touch do not overlap: one that ends at x = 10 and
// one that starts there give false.
bool Overlap(const UIRect& a, const UIRect& b)
{
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_P(TextFit, EveryLabelOfEveryScreenFitsItsBox)
{
    const std::string lang = GetParam();
    // The preferences and the two level files are in place before StartAtHome, so the game finds
    // them as it starts.
    Prefs::SetString("Language", lang);
    Prefs::SetInt("FirstLang", 1);
    for (int level : {17, 188}) WriteLevel(level == 17 ? GameMode::Tower : GameMode::Block, level);
    StartAtHome();
    Localization::SwitchLanguage(lang);
    // A code that the game does not take would leave another language's texts on screen, and the
    // whole run would measure the wrong ones.
    ASSERT_EQ(Localization::CurrentLanguage(), lang);
    for (const Screen& screen : Screens()) {
        screen.open();
        // Gives the opening movement time to end, so that sizes and positions are read at rest.
        RunSeconds(0.8f);
        SceneObject* root = Obj(screen.root);
        // A wrong path or a screen that stays shut ends this language's run, since later steps may
        // build on this one.
        ASSERT_NE(root, nullptr) << screen.name;
        ASSERT_TRUE(root->activeInHierarchy()) << screen.name << " did not open";
        for (float ppu : {0.5f, 1.0f}) {
            for (const std::string& o : Overflows(*root, ppu)) ADD_FAILURE() << lang << ", " << screen.name << ": " << o;
        }
        // Two entries have this root, the main and the challenge level, so the check runs once for
        // each.
        if (screen.root == "Panels/GameUI") {
            // The level line and the mode name stand between the home button and the coin counter.
            for (const char* path : {"TopBar/Normal/LevelText", "TopBar/Challenge/LevelText", "TopBar/Challenge/ModeText"}) {
                UILabel* l = Label(screen.root + "/" + path);
                // Whichever of the three labels is absent or hidden in this kind of level is
                // passed over, so one list of paths serves both.
                if (!l || !l->object().activeInHierarchy()) continue;
                l->Measure(1.0f);
                for (const char* other : {"TopBar/Coins", "TopBar/HomeButton"}) {
                    EXPECT_FALSE(Overlap(TextRect(*l), ElementRect(*Obj(screen.root + "/" + other))))
                        << lang << ", " << screen.name << ": \"" << l->text << "\" runs under " << other;
                }
            }
        }
        screen.close();
        // Two frames let the closing take effect before the next screen opens.
        RunFrames(2);
    }
    // Each label counts once per density, so more than 300 counts stand for more than 150 labels
    // laid out over the whole walk.
    EXPECT_GT(measured, 2 * 150) << "labels laid out: a screen that opens empty checks nothing";
}

// Makes one test per language, so a failure in one does not stop the others.
INSTANTIATE_TEST_SUITE_P(Languages, TextFit, testing::ValuesIn(LANGUAGES), [](const auto& p) { return std::string(p.param); });

} // namespace
