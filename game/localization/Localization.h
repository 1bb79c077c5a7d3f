#pragma once
// Localization: texts by key in the current language. Until the vocabularies
// are loaded every look-up gives its default text.
#include <functional>
#include <string>
#include <vector>

class Localization {
public:
    struct Entry {
        std::string Content;
    };
    /// Leading and trailing "/" of `key` are ignored.
    static Entry GetEntry(const std::string& key, const std::string& def = {});
    static void AddOnSwitchLanguageDelegate(std::function<void()> f);
    static void ClearDelegates();

private:
    static std::vector<std::function<void()>>& Delegates();
};
