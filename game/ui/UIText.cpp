#include "game/ui/UIText.h"
#include "engine/scene/SceneObject.h"

#include <vector>

#include "engine/ui/UILabel.h"
#include "game/localization/LocalizableLabel.h"
#include "game/localization/Localization.h"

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

void UseDefaultFont(qm::UILabel* label)
{
    if (!label) return;
    if (auto font = Localization::CurrentDefaultFont()) label->font = LocalizableLabel::Register(*font);
}

std::string Format(std::string_view format, std::initializer_list<std::string> args)
{
    const std::vector<std::string> a(args);
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const std::size_t close = format.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                const std::string_view digits = format.substr(i + 1, close - i - 1);
                bool numeric = digits.size() <= 2;
                for (char c : digits) numeric = numeric && c >= '0' && c <= '9';
                if (numeric) {
                    const std::size_t n = std::stoul(std::string(digits));
                    if (n < a.size()) {
                        out += a[n];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += format[i];
    }
    return out;
}

std::string TwoDigits(int n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); }

} // namespace UIText
