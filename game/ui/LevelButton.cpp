/*
 * Draws one level button, pulses it while it is selected and routes a press on it. SetUp fixes the
 * state the other methods read: isLocked decides whether Select shows a message or passes the
 * button to LevelChallengePanel, and isSelected decides whether Update animates.
 */
#include "game/ui/LevelButton.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <numbers>

#include "engine/ui/RectTransform.h"
#include "game/localization/LocID.h"
#include "game/ui/LevelChallengePanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/UIText.h"

void LevelButton::Awake() { _transform = &node(); }

void LevelButton::SetScale(float s)
{
    // The canvas owns the node's scale; the pulse rides on the element's animation scale.
    if (auto* rt = GetComponent<qm::RectTransform>()) rt->animScale = s;
    else if (_transform) _transform->SetLocalScale({s, s, 1});
}

void LevelButton::SetUp(int lvl, GameMode m, bool selected, bool isUnlocked)
{
    level = lvl;
    mode = m;
    if (levelText) {
        UIText::UseDefaultFont(levelText.Get());
        levelText->text = isUnlocked ? std::to_string(lvl + 1) : "?";
    }
    // Selected is tested first, so a selected button takes the current sprite whatever its lock
    // state.
    if (panelImg) panelImg->sprite = selected ? currentSprite : isUnlocked ? unlockedSprite : lockedSprite;
    isSelected = selected;
    isLocked = !isUnlocked;
    a = 0;
    scaleVector = {1, 1, 1};
    // Update leaves unselected buttons alone, so without this reset a button reused in the middle
    // of a pulse would keep its last size.
    SetScale(1);
}

void LevelButton::Select()
{
    if (isLocked) {
        if (MessagePanel::Instance) {
            MessagePanel::Instance->SetUp(UIText::Localized(nullptr, Loc::ID::Message::KeepPlayingToUnlockText, "Keep playing to unlock"),
                                          UIText::Localized(nullptr, Loc::ID::Message::TitleText, "MESSAGE"), false);
        }
        return;
    }
    if (LevelChallengePanel::Instance) LevelChallengePanel::Instance->OnSelected(this);
}

void LevelButton::Update()
{
    if (!isSelected) return;
    SetScale(scaleVector.x);
    // Dividing the sine by 13 keeps the scale between about 0.923 and 1.077. The phase grows by pi
    // / 30 on each update, so one full pulse takes 60 updates.
    const float s = std::sin(a) / 13 + 1;
    scaleVector = {s, s, 1};
    a += std::numbers::pi_v<float> / 30;
}

void LevelButton::Describe(qm::FieldTable<LevelButton>& f)
{
    f.Field("levelText", &LevelButton::levelText).Field("panelImg", &LevelButton::panelImg);
    f.Field("lockedSprite", &LevelButton::lockedSprite).Field("unlockedSprite", &LevelButton::unlockedSprite);
    f.Field("currentSprite", &LevelButton::currentSprite);
    f.Method("Select", &LevelButton::Select);
}

QM_COMPONENT(LevelButton)
