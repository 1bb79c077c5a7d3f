#pragma once
// Pieces shared by the in-game interface and the two result panels: the level
// being played, the icon a level mark shows for a level's kind, and the heart pop-in.
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UIImage.h"

class LevelMap;

namespace qm {
class Node;
class SceneObject;
} // namespace qm

namespace HudArt {
/// The map of the level being played (null between levels).
LevelMap* SelectedMap();
void SetActive(const qm::Ref<qm::SceneObject>& o, bool on);
/// Child `i` of `n`'s object (null when either is missing).
qm::SceneObject* Child(qm::Node* n, int i);
/// Icons by index: 0 treasure level, 1 goblin level, 2 chest level, 3 any other level.
int LevelKind(const LevelMap* map);
/// The icon of mark `i` in a group whose current level is at `cur`: the current level's kind on
/// its own mark, icon 3 on the last mark, a random 0 to 2 on the others.
int MarkIcon(int i, int cur, const LevelMap* map);
/// The heart pop-in: from scale 0 and opacity 1 - `to`, after `delay` seconds of game time the
/// heart swells past full size to 1.1 while it fades to `to`, then settles back to 1.
qm::Routine HeartPopIn(qm::Ref<qm::UIImage> heart, float to, float delay);
/// Puts `img`'s element to a uniform scale (the layout keeps it).
void SetScale(qm::UIImage* img, float s);
float GetScale(const qm::UIImage* img);
} // namespace HudArt
