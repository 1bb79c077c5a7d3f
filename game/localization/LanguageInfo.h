#pragma once
// LanguageInfo: one interface language of the configuration.
#include <optional>
#include <string>

#include "game/localization/FontAsset.h"

struct LanguageInfo {
    /// The language code, e.g. "en", "jp".
    std::string Language;
    /// The language's name in that language, for the language picker.
    std::string DisplayName;
    /// A font given directly; when empty the font named DefaultFontName is used.
    std::optional<FontAsset> DefaultFont;
    std::string DefaultFontName;
};
