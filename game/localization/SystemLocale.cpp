/*
 * Reads the device locale, from the installed provider if there is one and otherwise from the
 * environment, and separately maps a locale string to a game language code.
 */
#include "game/localization/SystemLocale.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

// A function-local static is built on first use, so a provider can be set even while other static
// objects are being initialized.
std::function<std::string()>& SystemLocale::Provider()
{
    static std::function<std::string()> provider;
    return provider;
}

void SystemLocale::SetProvider(std::function<std::string()> provider) { Provider() = std::move(provider); }

std::string SystemLocale::Current()
{
    if (Provider()) return Provider()();
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // An empty variable counts as unset: with LC_ALL="" and LANG="ja_JP.UTF-8", the result is
        // "ja_JP.UTF-8".
        if (v && *v) return v;
    }
    return {};
}

std::optional<std::string> SystemLocale::GameLanguageFor(std::string_view locale)
{
    // The language is the part before the region, script, encoding or modifier: "zh" of "zh_TW.UTF-8".
    std::string lang;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // The cast is needed because `tolower` is undefined for negative char values.
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> CODES{{
        {"en", "en"}, {"vi", "vi"}, {"zh", "cn"}, {"es", "es"}, {"de", "gm"},
        {"it", "ita"}, {"ja", "jp"}, {"ko", "kr"}, {"ru", "ru"},
    }};
    for (auto [iso, code] : CODES) {
        if (lang == iso) return std::string(code);
    }
    return std::nullopt;
}
