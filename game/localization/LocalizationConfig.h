#pragma once
// LocalizationConfig: the interface languages with their default fonts, every
// font the labels may use, and the optional replacement managers.
// Data file: assets/localization/LocalizationConfig.json.
#include <optional>
#include <string>
#include <vector>

#include "game/localization/FontAsset.h"
#include "game/localization/LanguageInfo.h"

class LocalizationConfig {
public:
    static constexpr const char* RESOURCE = "localization/LocalizationConfig.json";

    std::vector<LanguageInfo> _languageSettings;
    std::vector<FontAsset> _allFonts;
    /// Registered component type names of replacement managers; empty for the built-in ones.
    std::string _customFontManager;
    std::string _customVocabularyManager;
    std::string _customSpriteManager;

    /// Reads and checks the configuration below the asset roots. A missing or bad file is logged
    /// (naming the file and field) and gives nullopt: nothing of it is used.
    static std::optional<LocalizationConfig> Load(const std::string& resource = RESOURCE);
    /// The same from text; `file` names it in messages.
    static std::optional<LocalizationConfig> Parse(const std::string& text, const std::string& file);
};
