#include "game/ui/Panel.h"

#include "engine/scene/SceneObject.h"

void Panel::Show() { object().SetActive(true); }
void Panel::Hide() { object().SetActive(false); }
void Panel::Close() { Hide(); }
void Panel::Active() { object().SetActive(true); }
void Panel::Deactive() { object().SetActive(false); }
bool Panel::IsShown() const { return object().activeInHierarchy(); }
