#pragma once
// DefaultFontManager: the font registry. Maps a font name to its file and face,
// and each language to its default font, from the localization configuration.
#include <map>
#include <string>
#include <vector>

#include "game/localization/ILocalizationFontManager.h"
#include "game/localization/LanguageInfo.h"

class DefaultFontManager : public ILocalizationFontManager {
public:
    DefaultFontManager(std::vector<FontAsset> allFonts, std::vector<LanguageInfo> languages);

    /// Registers every font under its name with its file resolved to a full path (a font file that
    /// cannot be found is logged), then each language's default font: its DefaultFont, or else the
    /// font named DefaultFontName.
    void Init() override;
    const FontAsset* GetFont(std::string_view name) override;
    const FontAsset* GetLanguageDefaultFont(std::string_view code) override;

    /// `file` as a full path: absolute paths as they are, others below the first asset root that has them.
    static std::string ResolveFile(const std::string& file);

private:
    std::vector<FontAsset> allFonts_;
    std::vector<LanguageInfo> languages_;
    std::map<std::string, FontAsset, std::less<>> _fontMap;
    std::map<std::string, FontAsset, std::less<>> _defaultFontMap;
};
