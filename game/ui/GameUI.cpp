/*
 * Dresses the interface for one level and later carries it over to a result panel. SetUp stores
 * the level and mode, picks the groups of objects to show, then writes the texts, marks and hearts
 * from that state. ShowResult and ShowResultFail record the verdict at once and start a routine
 * that waits, opens the result panel and finally hides this object. The buttons pass their work on
 * to the game controller or the selected map, both of which may be absent.
 */
#include "game/ui/GameUI.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/core/PrefInfo.h"
#include "game/hazards/EffectManager.h"
#include "game/localization/LocID.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/CoinManager.h"
#include "game/ui/HudArt.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/UIText.h"

GameUI* GameUI::Instance = nullptr;

namespace {
using HudArt::SelectedMap;
using HudArt::SetActive;
using HudArt::Child;
const qm::Rgba YELLOW{1.0f, 0.8f, 0.16f, 1};

} // namespace

void GameUI::PostInit()
{
    Instance = this;
    // The former token is given back first, so a second PostInit does not leave two delegates
    // writing the same texts.
    Localization::RemoveOnSwitchLanguageDelegate(languageToken_);
    // The delegate holds a Ref and tests it because the destructor does not remove the delegate: a
    // panel that never woke may be gone when the language changes. A hidden interface is skipped,
    // as SetUp writes the texts anyway.
    languageToken_ = Localization::AddOnSwitchLanguageDelegate([r = qm::Ref<GameUI>(this)] {
        if (r && r->IsShown()) r->WriteTexts();
    });
    for (auto& h : heartImgs) {
        // Zero alpha marks a heart as not yet shown, which is what makes UpdateHeart pop it in.
        if (h) h->color = {1, 1, 1, 0};
    }
}

void GameUI::OnDestroy()
{
    Localization::RemoveOnSwitchLanguageDelegate(languageToken_);
    if (Instance == this) Instance = nullptr;
}

void GameUI::Active() { object().SetActive(true); }

void GameUI::Hide()
{
    // Only the animator's trigger is fired here, and only if the animator is active; switching the
    // object off is left to Deactive.
    if (ani && ani->isActiveAndEnabled()) ani->SetTrigger("Close");
}

void GameUI::Deactive()
{
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::popUpClose, 0.5f, 0);
    if (BackButtonController::Instance) BackButtonController::Instance->UnRegister(this);
    // Comes last because it ends the routines running on this object, which may include the one
    // that called it.
    object().SetActive(false);
}

void GameUI::SetUp(int lvl, GameMode m)
{
    level = lvl;
    mode = m;
    shownResult = Result::None;
    resultCoins = 0;
    const bool main = m == GameMode::Block;
    // Hidden until FillMarks has got through the whole row, so other modes and a failed fill show
    // no progress.
    SetActive(progressObj, false);
    SetActive(challengeObj, !main);
    SetActive(normalObj, main);
    // Shown before the marks and hearts are filled, since those steps start routines that end when
    // this object is hidden.
    Show();
    // Hearts appear in Goblin mode and, switched on further down, in the main mode; the other
    // modes hide them.
    SetActive(heartObj, m == GameMode::Goblin);
    {
        // The level's map must be selected before SetUp is called: with none, the hint button
        // stays hidden.
        const LevelMap* map = SelectedMap();
        SetActive(hintObj, map && map->GivesHints());
    }
    WriteTexts();
    if (main) {
        SetActive(heartObj, true);
        if (levelText) {
            // The level word stands on the level's background, which changes every five levels.
            const int g = std::max(0, (lvl - 1) / 5);
            // Levels 6 to 15 have g of 1 or 2 and get white letters with a dark outline; levels 1
            // to 5 and 16 to 20 get the reverse, and level 21 starts the cycle again. These groups
            // match pictures 2 and 3 of BackGroundManager::MainBackground, so the two must change
            // together.
            levelText->color = g % 4 == 1 || g % 4 == 2 ? qm::Rgba::White() : qm::Rgba{0.08f, 0.06f, 0.05f, 1};
            levelText->outlineColor = g % 4 == 1 || g % 4 == 2 ? qm::Rgba{0.1f, 0.07f, 0.04f, 1} : qm::Rgba{1, 0.97f, 0.9f, 1};
        }
        FillMarks(lvl);
    }
    if (CoinManager::Instance) CoinManager::Instance->Show(-1);
    if (GameController::Instance) GameController::Instance->CheckHeart();
    UpdateHeart(PrefInfo::GetHeart());
}

// Works from the stored level and mode alone, so that a language switch can repeat it; SetUp must
// set both first.
void GameUI::WriteTexts()
{
    // The mode names follow the language through the controller; take them fresh.
    if (Controller::Instance) Controller::Instance->OnLanguageChanged();
    if (mode != GameMode::Block) {
        if (challengeLevelText) challengeLevelText->text = UIText::LevelLine(challengeLevelText.Get(), level, true);
        if (modeText) {
            UIText::UseDefaultFont(modeText.Get());
            modeText->text = Controller::MODE_NAMES[static_cast<std::size_t>(mode)];
        }
    } else if (levelText) {
        levelText->text = UIText::LevelLine(levelText.Get(), level, true);
    }
}

void GameUI::FillMarks(int lvl)
{
    // For level 13, n is 12 and cur is 2: the row stands for levels 11 to 15, marks 0 and 1 are
    // done and mark 2 is the current one.
    const int n = lvl - 1, cur = n % 5;
    const int total = ModeLevelCount(GameMode::Block);
    try {
        for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
            qm::Node* mark = marks[static_cast<std::size_t>(i)].Get();
            // An empty entry ends the whole fill: the error is logged and the row stays hidden,
            // not shown half done. Missing children of a mark are merely skipped.
            if (!mark) throw std::runtime_error("level mark " + std::to_string(i) + " is missing");
            const int number = (n / 5) * 5 + i + 1;
            if (number < 1 || number >= total) continue;
            const int k = i % 5;
            // The children of a mark are found by position: 0 the ring, 1 the dot, 2 the icon, 3
            // the tick. Reordering them in the scene breaks this.
            if (auto* dot = Child(mark, 1)) {
                if (auto* img = dot->GetComponent<qm::UIImage>()) img->color = k < cur ? YELLOW : qm::Rgba::White();
            }
            if (auto* icon = Child(mark, 2)) {
                const int which = HudArt::MarkIcon(i, cur, SelectedMap());
                auto* img = icon->GetComponent<qm::UIImage>();
                if (img && which < static_cast<int>(iconSprites.size())) img->sprite = iconSprites[static_cast<std::size_t>(which)];
            }
            if (auto* tick = Child(mark, 3)) tick->SetActive(k < cur);
            if (auto* ring = Child(mark, 0)) {
                ring->SetActive(k == cur);
                if (k == cur) StartRoutine(Spin(&ring->node()));
            }
            if (auto* rt = mark->object().GetComponent<qm::RectTransform>()) rt->animScale = k == cur ? 1.35f : 1.0f;
        }
    } catch (const std::exception& e) {
        qm::Log::Error("in-game interface: ", e.what());
        return;
    }
    const int below = std::min(cur, static_cast<int>(marks.size()));
    // The bar fills the gaps between finished marks, a quarter each: two finished marks give 0.25
    // and four give 0.75. With none finished the sum is -0.25, which the clamp turns into 0.
    if (progressBar) progressBar->fillAmount = std::clamp((static_cast<float>(below) - 1) * 0.25f, 0.0f, 1.0f);
    SetActive(progressObj, true);
}

qm::Routine GameUI::Spin(qm::Ref<qm::Node> highlight)
{
    // The Ref is tested each frame, so the routine ends when the node is gone. The step is per
    // frame, not per second.
    while (highlight) {
        highlight->SetLocalRotation(highlight->LocalRotation() + 0.4f);
        co_await qm::NextFrame();
    }
}

void GameUI::UpdateHeart(int current)
{
    for (int i = 0; i < static_cast<int>(heartImgs.size()); ++i) {
        qm::UIImage* h = heartImgs[static_cast<std::size_t>(i)].Get();
        if (!h) continue;
        // Only a heart that is due but still transparent is animated, its last argument rising
        // with the index: 0.4, 0.55, 0.7. When three visible hearts drop to two, the third loses
        // its alpha at once, and a later refill pops it in again.
        if (i < current && h->color.a <= 0) {
            StartRoutine(HudArt::HeartPopIn(h, 1, 0.4f + 0.15f * static_cast<float>(i)));
        } else {
            h->color = heartColor;
            // Set after the colour, so the alpha of heartColor itself has no effect.
            h->color.a = i < current ? 1.0f : 0.0f;
        }
    }
}

void GameUI::ShowResult(int lvl, int coins)
{
    // Stored before the routine starts, so the verdict can be read while the transition is still
    // waiting.
    shownResult = Result::Win;
    resultCoins = coins;
    if (SettingPanel::Instance && SettingPanel::Instance->IsShown()) SettingPanel::Instance->Close();
    StartRoutine(WinTransition(lvl, coins));
}

void GameUI::ShowResultFail(int lvl, int coins)
{
    shownResult = Result::Lose;
    // The coins are only kept here; the lose panel is given the level alone.
    resultCoins = coins;
    StartRoutine(LoseTransition(lvl));
}

void GameUI::ZoomOnDecider()
{
    LevelMap* map = SelectedMap();
    if (map && map->zoomInCharacter && GameController::Instance) GameController::Instance->ZoomInCharacter(&map->zoomInCharacter->node());
}

qm::Routine GameUI::WinTransition(int lvl, int coins)
{
    co_await qm::Seconds(1.5f);
    ZoomOnDecider();
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::clap, 1, 0);
    if (EffectManager::Instance) EffectManager::Instance->PlayFireWork2();
    // The win panel opens before the interface goes: hiding this object ends this routine.
    if (ResultPanel::Instance) ResultPanel::Instance->SetUp(lvl, coins);
    Deactive();
}

qm::Routine GameUI::LoseTransition(int lvl)
{
    // Reset before the wait, so the lost level's coins are not readable during that second.
    if (GameController::Instance) GameController::Instance->currentEarnedCoin = 0;
    co_await qm::Seconds(1.0f);
    if (ResultPanelFail::Instance) ResultPanelFail::Instance->SetUp(lvl);
    ZoomOnDecider();
    // Last for the same reason as in WinTransition: the routine ends with the object.
    Deactive();
}

void GameUI::Retry()
{
    if (GameController::Instance) GameController::Instance->Retry();
}

void GameUI::ShowHint()
{
    if (LevelMap* map = SelectedMap()) map->ShowHint();
}

void GameUI::Skip()
{
    if (!MasterControl::Instance) return;
    // The interface may be gone by the time the advert ends, hence the Ref. The controller and map
    // are looked up inside the callback, so they are the ones current at that moment.
    MasterControl::Instance->ShowRewardedAd([self = qm::Ref<GameUI>(this)](bool watched) {
        if (!watched || !self) return;
        GameController* gc = GameController::Instance;
        // A level already decided is not skipped again.
        if (!gc || gc->isLevelDone) return;
        if (LevelMap* map = SelectedMap()) map->Finish();
        AnalyticsManager::LogEvent("REWARDAD_SKIP_" + AnalyticsManager::GetLevel(gc->currentLevel));
    });
}

void GameUI::ToHome()
{
    if (GameController::Instance) GameController::Instance->Close();
}

void GameUI::OpenPause()
{
    // Only in test mode does this button open the settings; otherwise it leaves the level.
    if (Controller::Instance && Controller::Instance->isTest) {
        if (SettingPanel::Instance) SettingPanel::Instance->Show();
        return;
    }
    ToHome();
}

void GameUI::Describe(qm::FieldTable<GameUI>& f)
{
    // Level, mode and the shown result are left out of the table: they are run-time state that
    // SetUp resets.
    f.Base<Panel>()
        .Field("levelText", &GameUI::levelText)
        .Field("challengeLevelText", &GameUI::challengeLevelText)
        .Field("modeText", &GameUI::modeText)
        .Field("marks", &GameUI::marks)
        .Field("progressBar", &GameUI::progressBar)
        .Field("heartImgs", &GameUI::heartImgs)
        .Field("iconSprites", &GameUI::iconSprites)
        .Field("progressObj", &GameUI::progressObj)
        .Field("normalObj", &GameUI::normalObj)
        .Field("challengeObj", &GameUI::challengeObj)
        .Field("heartObj", &GameUI::heartObj)
        .Field("hintObj", &GameUI::hintObj)
        .Field("heartColor", &GameUI::heartColor);
    f.Method("Retry", &GameUI::Retry)
        .Method("ShowHint", &GameUI::ShowHint)
        .Method("Skip", &GameUI::Skip)
        .Method("ToHome", &GameUI::ToHome)
        .Method("OpenPause", &GameUI::OpenPause)
        .Method("Back", &GameUI::Back);
}

QM_COMPONENT(GameUI)
