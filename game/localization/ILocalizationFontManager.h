#pragma once
// ILocalizationFontManager: the fonts by name, and each language's default font.
#include <string_view>

#include "game/localization/FontAsset.h"

class ILocalizationFontManager {
public:
    virtual ~ILocalizationFontManager() = default;
    virtual void Init() = 0;
    /// The font named `name`, or nullptr. Fonts live as long as the manager.
    virtual const FontAsset* GetFont(std::string_view name) = 0;
    /// The default font of language `code`, or nullptr.
    virtual const FontAsset* GetLanguageDefaultFont(std::string_view code) = 0;
};
