/*
 * Runs the game's start-up and the passage between home and levels. Awake mends the saved record
 * and starts a routine that loads the mode names, shows the home and then sets isReady.
 * PlayChallenge picks the background and hides the home, while DoSetUpGame builds the level later,
 * behind a black cover. The fades share fadeAlpha and go through SetFade, and the static Instance
 * marks the one controller in charge.
 */
#include "game/core/Controller.h"

#include "engine/platform/Application.h"
#include "engine/render/SpriteView.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/store/PrefStore.h"
#include "game/audio/SoundManager.h"
#include "game/core/CameraShake.h"
#include "game/core/GameController.h"
#include "game/core/PrefInfo.h"
#include "game/localization/LocID.h"
#include "game/localization/Localization.h"
#include "game/ui/BackGroundManager.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/Home.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/UIText.h"
#include "game/ui/MenuController.h"

using namespace qm;

Controller* Controller::Instance = nullptr;
std::array<std::string, 5> Controller::MODE_NAMES{"NORMAL MODE", "TREASURE MODE", "TOWER MODE", "BLOCK MODE", "SWORD MODE"};

void Controller::Awake()
{
    // A second controller does nothing more than this.
    if (Instance) return;
    Instance = this;
    Application::SetTargetFrameRate(60);
    // The repair can raise the unlocked count that EstimateIQ adds up, so it comes first. The test
    // unlock comes last, so that it doesn't inflate the estimate.
    RepairRecord();
    EstimateIQ();
    if (isTest) PrefInfo::SetTotalUnlockedLevel(265, GameMode::Block);
    StartRoutine(DelaySetUp());
}

void Controller::OnDestroy()
{
    Localization::RemoveOnSwitchLanguageDelegate(languageSubscription);
    if (Instance == this) Instance = nullptr;
}

void Controller::RepairRecord()
{
    // Older records could show won main levels beyond the unlocked count: open up to the last won one.
    if (Prefs::GetInt("CheckBug", 0) == 0) {
        // Searches downwards for the highest level with a star. If that is 40, level 41 is opened
        // and levels 1 to 40 are all marked as won with 3; with no star anywhere, nothing changes.
        for (int level = 150; level >= 1; --level) {
            if (PrefInfo::GetLevelStars(level, GameMode::Block) >= 1) {
                PrefInfo::SetTotalUnlockedLevel(level + 1, GameMode::Block);
                for (int i = 1; i <= level; ++i) PrefInfo::SetLevelStats(i, GameMode::Block, 3, true);
                break;
            }
        }
    }
    Prefs::SetInt("CheckBug", 1);
}

void Controller::EstimateIQ()
{
    // The estimate is random, so the flag makes it happen once per record; otherwise the player's
    // figure would change at each start.
    if (Prefs::GetInt("IQTest", 0) != 0) return;
    Prefs::SetInt("IQTest", 1);
    float iq = 80.0f;
    const int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    for (int i = 1; i <= unlocked; ++i) {
        // Later levels add less. With 120 unlocked, the first 99 add about 35 to 45 and the other
        // 21 about 3 to 5, which gives roughly 118 to 130.
        iq += i <= 99 ? Random::Range(0.35f, 0.45f) : i <= 199 ? Random::Range(0.15f, 0.25f) : Random::Range(0.05f, 0.1f);
    }
    Log::Error("IQ: ", iq);
    PrefInfo::SetIQ(iq);
}

Routine Controller::DelaySetUp()
{
    if (loadingObj) loadingObj->SetActive(true);
    co_await NextFrame();
    // The callback holds a Ref rather than a bare pointer, so a language switch after the
    // controller is gone does nothing.
    languageSubscription = Localization::AddOnSwitchLanguageDelegate([r = Ref<Controller>(this)] {
        if (r) r->OnLanguageChanged();
    });
    // The subscription only reports later switches, so the current language is read here by hand.
    OnLanguageChanged();
    co_await Seconds(1.5f);
    SetUpHome();
    co_await NextFrame();
    isReady = true;
    // Comes after SetUpHome, so the message opens over the home rather than before it.
    TellRecordHealth();
    // The start-up picture stays under the home while the home fades in over it, then goes.
    co_await Seconds(0.3f);
    if (loadingObj) loadingObj->SetActive(false);
}

void Controller::TellRecordHealth()
{
    // Once per start, in the player's language: a record that was repaired, or one that cannot be kept.
    const auto health = PrefStore::Main().TakeNotice();
    if (!health || !MessagePanel::Instance) return;
    const bool repaired = *health == PrefStore::Health::Repaired;
    const std::string text = repaired ? UIText::Localized(nullptr, Loc::ID::Message::RecordRepairedText, "Your progress was damaged and has been repaired. Some of it may be lost.")
                                      : UIText::Localized(nullptr, Loc::ID::Message::RecordNotSavedText, "Your progress cannot be saved on this device. It will be kept until you close the game.");
    MessagePanel::Instance->SetUp(text, UIText::Localized(nullptr, Loc::ID::Message::TitleText, "MESSAGE"), false);
}

// Finds the mode that gains levels at currentLevel. The row returned is the mode's number minus
// one, as in GetMaxLevel, and -1 means none. isFirst is true for even columns, so a match in row
// 2, column 3 returns 2 with isFirst false. If a level stood in the table twice, the lower row
// would win.
int Controller::IsAtUnlockLevel(int currentLevel, bool& isFirst)
{
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 12; ++col) {
            if (levelChallengeUnlock[row][col] == currentLevel) {
                isFirst = col % 2 == 0;
                return row;
            }
        }
    }
    isFirst = false;
    return -1;
}

int Controller::GetMaxLevel(GameMode currentMode)
{
    const int row = static_cast<int>(currentMode) - 1;
    // Modes without a row in the unlock table are not gated and offer their full count.
    if (row < 0 || row > 3) return ModeLevelCount(currentMode);
    const int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    int count = 0;
    for (int col = 0; col < 12; ++col) {
        // Each table entry passed opens 5 levels. The comparison is strict, so the main level
        // named there must itself be behind the player: with entries 10, 20 and 30 and 30
        // unlocked, two count and 10 levels are open.
        if (levelChallengeUnlock[row][col] < unlocked) count += 5;
    }
    return std::min(count, ModeLevelCount(currentMode));
}

void Controller::PlayChallenge(int level, GameMode mode)
{
    MenuController* menu = MenuController::Instance;
    // Past the last level the player gets a notice and the home again, and no level is started.
    if (level > ModeLevelCount(mode)) {
        if (FinishEndlessPanel::Instance) FinishEndlessPanel::Instance->SetUp("More levels are coming every week\nStay tuned");
        if (menu) menu->SetUp();
        if (Home::Instance) Home::Instance->isStarted = false;
        return;
    }
    if (Home::Instance) Home::Instance->isStarted = true;
    if (BackGroundManager::Instance) {
        if (mode == GameMode::Block) BackGroundManager::Instance->Set(BackGroundManager::MainBackground(level));
        else BackGroundManager::Instance->Set(mode);
    }
    PrepareLevel(level, mode);
    if (menu) menu->HideHome();
}

// Returns at once; the level is set up by the routine about 2.6 s later, so callers can't rely on
// it being there yet.
void Controller::PrepareLevel(int level, GameMode mode)
{
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::openGame, 0.6f, 0);
    StartRoutine(DoSetUpGame(level, mode));
}

void Controller::SetUpHome()
{
    if (GameController::Instance) GameController::Instance->isLevelDone = false;
    // The home screen is never seen through a level's closing zoom (nor is the next level's fade).
    if (CameraShake::Instance) CameraShake::Instance->Restore();
    if (MenuController::Instance) MenuController::Instance->SetUp();
}

void Controller::OnLanguageChanged()
{
    for (int i = 0; i < 5; ++i) {
        const std::string text = Localization::GetEntry(nullptr, Loc::ID::Common::Modes[static_cast<std::size_t>(i)], "").Content;
        // Until a vocabulary answers, the built-in names stay rather than going blank.
        if (!text.empty()) MODE_NAMES[static_cast<std::size_t>(i)] = text;
    }
}

void Controller::SetFade(float alpha)
{
    // Clamping lets the fade loops end on exactly 0 or 1 whatever the frame time: 0.98 plus 0.03
    // becomes 1. The interface gets the opposite value, so a cover of 0.3 leaves it at 0.7, even
    // when there is no loading object.
    fadeAlpha = std::clamp(alpha, 0.0f, 1.0f);
    // The cover is drawn in the world, under every interface canvas: the in-game interface fades
    // with it, so it comes in with the level rather than standing on the black.
    if (GameUI::Instance) {
        if (auto* rt = GameUI::Instance->GetComponent<RectTransform>()) rt->alpha = 1 - fadeAlpha;
    }
    // The cover is the first child of the loading object: a black sprite over the whole view.
    if (!loading || loading->node().ChildCount() == 0) return;
    if (SpriteView* cover = loading->node().GetChild(0)->object().GetComponent<SpriteView>()) cover->color.a = fadeAlpha;
}

Routine Controller::DoSetUpGame(int level, GameMode mode)
{
    // The whole passage takes about 3.5 s: 1.6 s of waiting, 1 s to black, 0.4 s held and 0.5 s
    // back, as the second fade runs twice as fast.
    co_await Seconds(1.6f);
    if (loading) loading->SetActive(true);
    SetFade(0);
    while (fadeAlpha < 1) {
        SetFade(fadeAlpha + Time::DeltaTime());
        co_await NextFrame();
    }
    SetFade(1);
    // Called while the cover is fully black, so the player doesn't see the old level being
    // replaced.
    if (GameController::Instance) GameController::Instance->SetUp(level, mode, false, true);
    co_await Seconds(0.4f);
    while (fadeAlpha > 0) {
        SetFade(fadeAlpha - 2 * Time::DeltaTime());
        co_await NextFrame();
    }
    SetFade(0);
    if (loading) loading->SetActive(false);
}

void Controller::ShowLoading() { StartRoutine(DoShowLoading()); }

Routine Controller::DoShowLoading()
{
    if (loading) loading->SetActive(true);
    SetFade(0);
    while (fadeAlpha < 1) {
        SetFade(fadeAlpha + 2 * Time::DeltaTime());
        co_await NextFrame();
    }
    // Ends with the cover black and the loading object still active, unlike DoSetUpGame, so
    // whoever calls ShowLoading has to see that it is cleared.
    SetFade(1);
}

void Controller::Describe(FieldTable<Controller>& f)
{
    f.Field("loadingObj", &Controller::loadingObj).Field("pleaseWaitPanel", &Controller::pleaseWaitPanel);
    f.Field("loading", &Controller::loading).Field("isTest", &Controller::isTest);
    // These names let the two methods be reached by text, so renaming one here breaks whatever
    // refers to it.
    f.Method("SetUpHome", &Controller::SetUpHome).Method("ShowLoading", &Controller::ShowLoading);
}

QM_COMPONENT(Controller)
