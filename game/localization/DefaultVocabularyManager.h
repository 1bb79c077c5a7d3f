#pragma once
// DefaultVocabularyManager: reads each language's vocabulary file the first
// time it is asked for, and makes the first-run language choice.
#include <set>
#include <string>
#include <unordered_map>

#include "game/localization/ILocalizationVocabularyManager.h"

class DefaultVocabularyManager : public ILocalizationVocabularyManager {
public:
    /// First run ("FirstLang" 0): stores the device language's code as "Language" when the game has
    /// it (any other language stores nothing, so "en" applies), then sets "FirstLang" to 1. Then
    /// loads the vocabulary of "Language".
    void Init() override;
    const VocabularyMap* GetByLanguage(const std::string& code) override;

    /// The first-run choice on its own.
    static void ChooseFirstLanguage();

private:
    void LoadFile(const std::string& code);

    std::unordered_map<std::string, VocabularyMap> maps_;
    std::set<std::string> filesTried_;
};
