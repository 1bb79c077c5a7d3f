#pragma once
// SystemLocale: the device's interface language, and which of the game's
// languages a first run picks from it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class SystemLocale {
public:
    /// The device locale as the platform gives it, e.g. "fr_FR.UTF-8", "zh-Hant-TW"; empty when unknown.
    /// By default the environment (LC_ALL, then LC_MESSAGES, then LANG); a platform layer or a test can
    /// supply its own source.
    static std::string Current();
    /// Replaces the source of Current(); an empty function restores the environment.
    static void SetProvider(std::function<std::string()> provider);
    /// The game's language code for a device locale: English "en", Vietnamese "vi", every Chinese
    /// "cn", Spanish "es", German "gm", Italian "ita", Japanese "jp", Korean "kr", Russian "ru";
    /// nullopt for any other language (the game then stays in its default).
    static std::optional<std::string> GameLanguageFor(std::string_view locale);

private:
    static std::function<std::string()>& Provider();
};
