/*
 * Fills the level picker for one mode and starts the level chosen in it. SetUp stores the mode,
 * works out a starting page and shows either the lock view or, through RefreshPage, the level
 * buttons. Next and Previous change the page and call RefreshPage again, which turns page and
 * button position into a level number. A press on an unlocked button comes back through
 * OnSelected, which closes the panel and hands the level to Controller. Level numbers count from 1
 * here, while LevelButton keeps an index from 0.
 */
#include "game/ui/LevelChallengePanel.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "game/core/Controller.h"
#include "game/core/PrefInfo.h"
#include "game/localization/LocID.h"
#include "game/ui/Home.h"
#include "game/ui/LevelButton.h"
#include "game/ui/UIText.h"

LevelChallengePanel* LevelChallengePanel::Instance = nullptr;

namespace {
// An index out of range or an empty sprite leaves the image as it was, so callers may pass a
// computed index unchecked; -1, for example, changes nothing.
void SetSprite(qm::UIImage* img, const std::vector<qm::Sprite>& v, int i)
{
    if (img && i >= 0 && i < static_cast<int>(v.size()) && v[static_cast<std::size_t>(i)]) img->sprite = v[static_cast<std::size_t>(i)];
}
void SetShown(const qm::Ref<qm::SceneObject>& o, bool on)
{
    if (o) o->SetActive(on);
}
} // namespace

void LevelChallengePanel::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

// Taking 1 off before dividing stops a full last page from adding an empty one: at 20 a page, 40
// levels end on page 1 and 41 levels on page 2. A page size of zero or less gives page 0.
int LevelChallengePanel::LastPage() const { return levelPerPage > 0 ? (ModeLevelCount(currentMode) - 1) / levelPerPage : 0; }

void LevelChallengePanel::SetUp(GameMode mode)
{
    // Ignores the request while a level start from the home screen is under way.
    if (Home::Instance && Home::Instance->isStarted) return;
    currentMode = mode;
    const int index = static_cast<int>(mode);
    SetSprite(panelImg.Get(), panelSprites, index);
    const int total = ModeLevelCount(mode);
    current = levelPerPage > 0 ? std::min(PrefInfo::GetTotalUnlockedLevel(mode), total - 1) / levelPerPage : 0;

    const int max = Controller::GetMaxLevel(mode);
    if (modeNameText) {
        UIText::UseDefaultFont(modeNameText.Get());
        modeNameText->text = Controller::MODE_NAMES[static_cast<std::size_t>(index)];
    }
    // These two lists have no entry for mode 0, hence index - 1: mode 1 uses entry 0. A mode whose
    // maximum level is 0 gets the picture from the disabled list, even in test mode.
    SetSprite(modePreviewImg.Get(), max > 0 ? modeSprites : modeDisableSprites, index - 1);

    const bool isTest = Controller::Instance && Controller::Instance->isTest;
    // Test mode shows the level pages even when the mode's maximum level is still below 1.
    const bool locked = max < 1 && !isTest;
    // A locked mode shows its lock instead of level pages: nothing for the arrows to turn.
    SetShown(nextBtn, !locked && total > levelPerPage);
    SetShown(prevBtn, !locked && total > levelPerPage);
    if (locked) {
        if (modeNameText) modeNameText->color = {53 / 255.0f, 53 / 255.0f, 53 / 255.0f, 1};
        SetShown(lockObj, true);
        SetShown(unlockObj, false);
        // Must come after the earlier call on panelImg, because it replaces the mode's own
        // background with the locked one.
        SetSprite(panelImg.Get(), panelSprites, 0);
        if (normalLevelText) {
            normalLevelText->text = UIText::Localized(normalLevelText.Get(), Loc::ID::Common::LevelText) + " " +
                                    std::to_string(PrefInfo::GetTotalUnlockedLevel(GameMode::Block));
        }
        if (lockText) {
            // Row 0 of the table belongs to mode 1, so mode 3 reads row 2. Modes outside 1 to 4
            // skip the lookup and show 0.
            const int unlockAt = index >= 1 && index <= 4 ? Controller::levelChallengeUnlock[index - 1][0] : 0;
            lockText->text = UIText::Format(UIText::Localized(lockText.Get(), Loc::ID::ChallengePopUp::LockText), {std::to_string(unlockAt)});
        }
    } else {
        RefreshPage();
        SetShown(lockObj, false);
        SetShown(unlockObj, true);
        // The locked branch greys this same label, so an open mode has to set its colour back.
        if (modeNameText) modeNameText->color = {218 / 255.0f, 90 / 255.0f, 2 / 255.0f, 1};
    }
    Show();
}

void LevelChallengePanel::RefreshPage()
{
    const int total = ModeLevelCount(currentMode);
    // The highest open level is the smallest of three limits. With 12 unlocked, 100 in the mode
    // and a maximum of 10, levels 1 to 10 are open.
    const int open = std::min(std::min(PrefInfo::GetTotalUnlockedLevel(currentMode), total), Controller::GetMaxLevel(currentMode));
    const bool isTest = Controller::Instance && Controller::Instance->isTest;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        LevelButton* b = buttons[i].Get();
        if (!b) continue;
        // The level number, from 1: at 20 a page, page 2 and button 4 give 2 * 20 + 4 + 1 = 45.
        const int n = current * levelPerPage + static_cast<int>(i) + 1;
        if (n > total) {
            b->object().SetActive(false);
            continue;
        }
        // Brings back buttons that a short last page has hidden.
        b->object().SetActive(true);
        // Only the highest open level is marked as selected. Test mode unlocks the other buttons
        // but doesn't move that mark.
        b->SetUp(n - 1, currentMode, n == open, isTest || n <= open);
    }
}

void LevelChallengePanel::Next()
{
    // Pages wrap round: Next on the last page goes to page 0, and Previous on page 0 goes to the
    // last.
    current = current + 1 > LastPage() ? 0 : current + 1;
    RefreshPage();
}

void LevelChallengePanel::Previous()
{
    current = current - 1 < 0 ? LastPage() : current - 1;
    RefreshPage();
}

void LevelChallengePanel::OnSelected(LevelButton* button)
{
    if (!button) return;
    // The button holds an index from 0 and PlayChallenge is given a number from 1, so index 4
    // starts level 5.
    const int level = button->level + 1;
    Close();
    if (Controller::Instance) Controller::Instance->PlayChallenge(level, currentMode);
}

void LevelChallengePanel::PlayNormalLevel()
{
    Close();
    if (Controller::Instance) {
        // Capped at the size of the main series, so a stored value past the end starts the last
        // level.
        Controller::Instance->PlayChallenge(std::min(ModeLevelCount(GameMode::Block), PrefInfo::GetTotalUnlockedLevel(GameMode::Block)), GameMode::Block);
    }
}

void LevelChallengePanel::Deactive() { Panel::Deactive(); }

void LevelChallengePanel::Describe(qm::FieldTable<LevelChallengePanel>& f)
{
    f.Base<Panel>();
    f.Field("buttons", &LevelChallengePanel::buttons).Field("levelPerPage", &LevelChallengePanel::levelPerPage);
    f.Field("modeNameText", &LevelChallengePanel::modeNameText).Field("lockText", &LevelChallengePanel::lockText);
    f.Field("normalLevelText", &LevelChallengePanel::normalLevelText);
    f.Field("unlockObj", &LevelChallengePanel::unlockObj).Field("lockObj", &LevelChallengePanel::lockObj);
    f.Field("nextBtn", &LevelChallengePanel::nextBtn).Field("prevBtn", &LevelChallengePanel::prevBtn);
    f.Field("panelImg", &LevelChallengePanel::panelImg).Field("modePreviewImg", &LevelChallengePanel::modePreviewImg);
    f.Field("panelSprites", &LevelChallengePanel::panelSprites).Field("modeSprites", &LevelChallengePanel::modeSprites);
    f.Field("modeDisableSprites", &LevelChallengePanel::modeDisableSprites);
    f.Method("Next", &LevelChallengePanel::Next).Method("Previous", &LevelChallengePanel::Previous);
    f.Method("PlayNormalLevel", &LevelChallengePanel::PlayNormalLevel);
}

QM_COMPONENT(LevelChallengePanel)
