#pragma once
// ILocalizationVocabularyManager: where the key maps of the languages come from.
#include <string>
#include <unordered_map>

#include "game/localization/RuntimeVocabularyEntry.h"

/// Key (without leading or trailing "/") to entry, for one language.
using VocabularyMap = std::unordered_map<std::string, RuntimeVocabularyEntry>;

class ILocalizationVocabularyManager {
public:
    virtual ~ILocalizationVocabularyManager() = default;
    virtual void Init() = 0;
    /// The key map of language `code`, or nullptr when it has none. The map lives as long as the manager.
    virtual const VocabularyMap* GetByLanguage(const std::string& code) = 0;
};
