#pragma once
// Options shared by the commands that show a scene: which template, what size.
#include <memory>
#include <string>

#include "engine/render/GraphicsContext.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Template.h"

namespace qm::app {

/// "WxH" → size; a UsageError naming `option` when it is not two whole numbers in 16..8192.
PixelSize ParseSize(const std::string& text, const std::string& option);
/// "TOP,BOTTOM" or "TOP,BOTTOM,LEFT,RIGHT" (pixels of the screen kept clear) → insets; a UsageError
/// naming `option` otherwise.
SafeInsets ParseSafeArea(const std::string& text, const std::string& option);
/// A template by asset path ("scenes/RenderDemo") or by file (anything ending in ".json").
/// A missing one is a UsageError; a bad one throws TemplateError.
std::shared_ptr<const Template> LoadSceneTemplate(const std::string& path);

} // namespace qm::app
