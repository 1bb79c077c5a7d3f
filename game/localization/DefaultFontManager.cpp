/*
 * Builds two look-up tables from the configured fonts and languages: font by name, and default
 * font by language. Init fills the first before the second, since a language's font is looked up
 * among the registered names. The getters return pointers into these tables, or nullptr for a name
 * or code that is not there.
 */
#include "game/localization/DefaultFontManager.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

using namespace qm;

DefaultFontManager::DefaultFontManager(std::vector<FontAsset> allFonts, std::vector<LanguageInfo> languages)
    : allFonts_(std::move(allFonts)), languages_(std::move(languages))
{
}

std::string DefaultFontManager::ResolveFile(const std::string& file)
{
    if (std::filesystem::path(file).is_absolute()) return file;
    return Resources::Find(file).value_or(file);
}

void DefaultFontManager::Init()
{
    _fontMap.clear();
    _defaultFontMap.clear();
    auto registerFont = [this](FontAsset f) {
        f.File = ResolveFile(f.File);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(f.File, ec)) Log::Warn("Localization: font file ", f.File, " of font ", f.Name, " not found");
        // The first font registered under a name wins; a later one with that name changes nothing,
        // and the registered one is returned.
        return _fontMap.try_emplace(f.Name, std::move(f)).first->second;
    };
    for (const FontAsset& f : allFonts_) registerFont(f);
    for (const LanguageInfo& l : languages_) {
        if (l.DefaultFont) {
            auto it = _fontMap.find(l.DefaultFont->Name);
            // A font given directly is registered only if its name is free; otherwise the
            // registered file and face apply.
            _defaultFontMap[l.Language] = it != _fontMap.end() ? it->second : registerFont(*l.DefaultFont);
        } else if (auto it = _fontMap.find(l.DefaultFontName); it != _fontMap.end()) {
            _defaultFontMap[l.Language] = it->second;
        }
    }
}

const FontAsset* DefaultFontManager::GetFont(std::string_view name)
{
    auto it = _fontMap.find(name);
    return it == _fontMap.end() ? nullptr : &it->second;
}

const FontAsset* DefaultFontManager::GetLanguageDefaultFont(std::string_view code)
{
    auto it = _defaultFontMap.find(code);
    return it == _defaultFontMap.end() ? nullptr : &it->second;
}
