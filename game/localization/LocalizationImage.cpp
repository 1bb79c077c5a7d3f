/*
 * Shows the sprite named by a vocabulary entry on the object's UIImage. Awake saves the authored
 * sprite that Apply falls back to, so it has to run before the first Apply.
 */
#include "game/localization/LocalizationImage.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"

void LocalizationImage::Awake()
{
    if (auto* image = GetComponent<qm::UIImage>()) authored_ = image->sprite;
}

void LocalizationImage::Apply()
{
    if (_id.empty()) return;
    auto* image = GetComponent<qm::UIImage>();
    if (!image) {
        qm::Log::Error("localized image '", object().Path(), "' has no image to fill");
        return;
    }
    const std::string name = Localization::GetEntry(nullptr, _id, "").Content;
    // Empty for a missing key and for an entry without content. Restoring the authored sprite
    // matters after a switch, when the previous language's sprite may still be showing.
    if (name.empty()) {
        image->sprite = authored_;
        return;
    }
    try {
        image->sprite = qm::Sprite::Load(name);
    } catch (const std::exception& e) {
        qm::Log::Error("localized image '", object().Path(), "': ", e.what());
        image->sprite = authored_;
    }
}

QM_COMPONENT(LocalizationImage)
