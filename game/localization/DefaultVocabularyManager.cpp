/*
 * Loads vocabulary files on demand and sorts their entries into one map per language. Init settles
 * the first-run language before it reads "Language", so a choice just stored takes effect at once.
 * GetByLanguage loads a language's file on the first request and then answers from the maps.
 */
#include "game/localization/DefaultVocabularyManager.h"

#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "game/localization/SystemLocale.h"
#include "game/localization/VocabulariesAsset.h"

using namespace qm;

void DefaultVocabularyManager::ChooseFirstLanguage()
{
    if (!PrefStore::HasMain() || Prefs::GetInt("FirstLang", 0) != 0) return;
    const std::string locale = SystemLocale::Current();
    if (auto code = SystemLocale::GameLanguageFor(locale)) Prefs::SetString("Language", *code);
    Log::Info("Localization: first run on device language \"", locale, "\"");
    Prefs::SetInt("FirstLang", 1);
}

void DefaultVocabularyManager::Init()
{
    ChooseFirstLanguage();
    GetByLanguage(PrefStore::HasMain() ? Prefs::GetString("Language", "en") : std::string("en"));
}

const VocabularyMap* DefaultVocabularyManager::GetByLanguage(const std::string& code)
{
    // A language's own file is read once, even when another file already brought entries of it.
    if (!filesTried_.contains(code)) LoadFile(code);
    auto it = maps_.find(code);
    // Elements of an unordered_map stay in place when it grows, so this pointer remains good while
    // other languages are loaded.
    return it == maps_.end() ? nullptr : &it->second;
}

void DefaultVocabularyManager::LoadFile(const std::string& code)
{
    // Noted before loading, so that a missing file is not looked for again at each request.
    filesTried_.insert(code);
    auto asset = VocabulariesAsset::Load(code);
    if (!asset) return;
    for (const VocabularyEntry& e : asset->_vocabularyEntries) {
        // A file may carry entries for other languages: one marked "jp" in the "en" file goes into
        // the "jp" map.
        const std::string& lang = e.Language.empty() ? asset->_language : e.Language;
        auto [it, added] = maps_[lang].try_emplace(e.ID, RuntimeVocabularyEntry{e.ID, e.Content, e.FontName});
        if (!added) Log::Warn("Localization: ", VocabulariesAsset::ResourceFor(code), ": key ", e.ID, " given twice for ", lang, "; the first is used");
    }
}
