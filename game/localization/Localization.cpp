#include "game/localization/Localization.h"

Localization::Entry Localization::GetEntry(const std::string&, const std::string& def) { return {def}; }

std::vector<std::function<void()>>& Localization::Delegates()
{
    static std::vector<std::function<void()>> d;
    return d;
}

void Localization::AddOnSwitchLanguageDelegate(std::function<void()> f) { Delegates().push_back(std::move(f)); }
void Localization::ClearDelegates() { Delegates().clear(); }
