/*
 * Builds the texts that panels show, from localized look-ups, slot replacement and number
 * formatting. The look-ups wrap an existing label so that it can take the language's font, and
 * work without one when only the string is wanted. Nothing is kept between calls.
 */
#include "game/ui/UIText.h"

#include <algorithm>

#include "engine/ui/UILabel.h"
#include "game/localization/LocID.h"
#include "game/localization/LocalizableLabel.h"
#include "game/localization/Localization.h"
#include "game/services/AnalyticsManager.h"

namespace UIText {

std::string Localized(qm::UILabel* label, std::string_view key, std::string_view def)
{
    if (!label) return Localization::GetEntry(nullptr, key, def).Content;
    LocalizableLabel target(*label);
    return Localization::GetEntry(&target, key, def).Content;
}

void SetLocalized(qm::UILabel* label, std::string_view key, std::string_view def)
{
    if (label) label->text = Localized(label, key, def);
}

std::string Format(std::string format, std::initializer_list<std::string> args)
{
    int i = 0;
    for (const std::string& a : args) {
        const std::string slot = "{" + std::to_string(i++) + "}";
        // The search resumes behind the inserted text, so an argument that contains its own slot,
        // such as "{0}" for slot 0, cannot loop forever.
        for (auto at = format.find(slot); at != std::string::npos; at = format.find(slot, at + a.size())) {
            format.replace(at, slot.size(), a);
        }
    }
    return format;
}

std::string Padded(int level) { return AnalyticsManager::GetLevel(level); }

std::string LevelLine(qm::UILabel* label, int level, bool padded)
{
    return Localized(label, Loc::ID::Common::LevelText) + " " + (padded ? Padded(level) : std::to_string(level));
}

void UseDefaultFont(qm::UILabel* label)
{
    if (!label) return;
    // Without a default font for the language the label keeps the font it has.
    if (auto font = Localization::CurrentDefaultFont()) label->font = LocalizableLabel::Register(*font);
}

std::string TwoDigits(long long n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

std::string Clock(long long seconds)
{
    seconds = std::max(0LL, seconds);
    // Whole days are dropped: 90061 seconds are 25 hours, 1 minute and 1 second, and read
    // "01:01:01".
    const long long h = (seconds / 3600) % 24, m = (seconds / 60) % 60, s = seconds % 60;
    return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

} // namespace UIText
