/*
 * Keeps the program's run-time state in one static AppState and changes it from two sides: the
 * game's setters and the SDL events handed to Feed. Feed turns those events into focus changes,
 * low-memory calls, a new screen size or a quit flag, which the game then reads or hears about
 * through listeners. Quit only sets that flag, so whoever runs the loop has to ask QuitRequested.
 * Link opening and language lookup go to SDL, with a replaceable opener for links.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/Log.h"

namespace qm {
namespace {

struct AppState {
    int fps = 60;
    int width = 0, height = 0;
    bool quit = false;
    bool focus = true;
    // Shared by both listener maps, so an id names at most one listener of either kind and
    // RemoveListener needs no kind.
    int nextId = 1;
    std::map<int, std::function<void(bool)>> focusListeners;
    std::map<int, std::function<void()>> memoryListeners;
    std::function<bool(const std::string&)> opener;
};

AppState& State()
{
    static AppState s;
    return s;
}

void SetFocus(bool on)
{
    AppState& s = State();
    // A phone can report the same change as both a window event and an application event;
    // listeners hear only real changes.
    if (s.focus == on) return;
    // Set before the calls, so HasFocus() already agrees with the value a listener receives.
    s.focus = on;
    auto listeners = s.focusListeners; // a listener may remove itself
    for (auto& [id, f] : listeners) f(on);
}

// Only `s` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

} // namespace

void Application::SetTargetFrameRate(int fps) { State().fps = fps; }
int Application::TargetFrameRate() { return State().fps; }
// The test also keeps a rate of 0 from dividing by zero; 60 gives about 0.0167 s.
float Application::FrameInterval() { return State().fps > 0 ? 1.0f / static_cast<float>(State().fps) : 0.0f; }

void Application::SetScreenSize(int width, int height)
{
    State().width = std::max(0, width);
    State().height = std::max(0, height);
}
int Application::ScreenWidth() { return State().width; }
int Application::ScreenHeight() { return State().height; }

std::string Application::Version() { return QM_VERSION; }

std::string Application::OperatingSystem() { return SDL_GetPlatform(); }

std::string Application::LanguageOfLocale(std::string_view locale)
{
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C.UTF-8" stops at the dot and leaves "c", so it becomes "en"; a spelled-out name such as
    // "german" is longer than the two or three letters of a language code and does too.
    if (code.empty() || code == "c" || code == "posix" || code.size() > 3) return "en";
    return code;
}

std::string Application::SystemLanguage()
{
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, so a null first entry means an
        // empty list. The text is copied into `lang` before the list is freed.
        std::string lang = locales[0].language ? LanguageOfLocale(locales[0].language) : "en";
        SDL_free(locales);
        return lang;
    }
    return "en";
}

bool Application::OpenLink(std::string_view url)
{
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
    const bool hostPresent = !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
    // Refuses spaces, control characters and DEL anywhere in the link. The unsigned cast matters:
    // with a signed char, UTF-8 bytes above 127 would be negative and count as control characters.
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; });
    if (rest.empty() || !hostPresent || !clean) {
        Log::Warn("refused to open link '", url, "': only http and https links are opened");
        return false;
    }
    // SDL_OpenURL needs a terminated string, which a string_view doesn't promise.
    const std::string link(url);
    auto& opener = State().opener;
    const bool ok = opener ? opener(link) : SDL_OpenURL(link.c_str()) == 0;
    if (!ok) Log::Warn("could not open link '", link, "'");
    return ok;
}

void Application::SetLinkOpener(std::function<bool(const std::string&)> opener) { State().opener = std::move(opener); }

void Application::Quit() { State().quit = true; }
bool Application::QuitRequested() { return State().quit; }
bool Application::HasFocus() { return State().focus; }

int Application::OnFocus(std::function<void(bool)> listener)
{
    const int id = State().nextId++;
    State().focusListeners[id] = std::move(listener);
    return id;
}

int Application::OnLowMemory(std::function<void()> listener)
{
    const int id = State().nextId++;
    State().memoryListeners[id] = std::move(listener);
    return id;
}

void Application::RemoveListener(int id)
{
    // An id is in one map at most, so the other erase does nothing; an unknown id is harmless.
    State().focusListeners.erase(id);
    State().memoryListeners.erase(id);
}

bool Application::Feed(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: Quit(); return true;
    case SDL_APP_WILLENTERBACKGROUND: SetFocus(false); return true;
    case SDL_APP_DIDENTERFOREGROUND: SetFocus(true); return true;
    case SDL_APP_LOWMEMORY: {
        Log::Warn("the system is low on memory");
        // Iterates over a copy, as SetFocus does, so a listener can add or remove listeners during
        // the calls.
        auto listeners = State().memoryListeners;
        for (auto& [id, f] : listeners) f();
        return true;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize(e.window.data1, e.window.data2);
        else return false;
        return true;
    default: return false;
    }
}

// Drops the listeners and the link opener too, and numbering restarts at 1, so ids handed out
// earlier must not be used afterwards.
void Application::Reset() { State() = AppState{}; }

} // namespace qm
