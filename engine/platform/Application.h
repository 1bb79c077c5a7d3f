#pragma once
// Application: what the game asks of the running program — target frame rate,
// screen size, version, the system's language, focus and low-memory notices,
// quitting, and opening a web link. Main thread only.
#include <functional>
#include <string>
#include <string_view>

union SDL_Event;

namespace qm {

class Application {
public:
    /// Frames per second the window loop aims for (default 60); 0 or less: as fast as the display allows.
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    /// Seconds per frame for the target rate (0 when unlimited).
    static float FrameInterval();

    /// Screen (window) size in pixels, set by the window layer; 0 × 0 headless.
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    /// "major.minor.patch" of this build.
    static std::string Version();
    /// The operating system's name as SDL reports it ("Linux", "Android"...).
    static std::string OperatingSystem();

    /// The system's preferred language as a lower-case code ("en", "vi", "zh"...), from the
    /// locale; "en" when the system names none.
    static std::string SystemLanguage();
    /// The language part of a locale name: "pt_BR.UTF-8" → "pt", "zh-Hant" → "zh"; "C", "POSIX"
    /// and "" → "en".
    static std::string LanguageOfLocale(std::string_view locale);

    /// Opens `url` with the system (a browser). Only http and https links with a host are
    /// opened; anything else is refused, logged, and returns false.
    static bool OpenLink(std::string_view url);
    /// Replaces how accepted links are opened (default: SDL_OpenURL); tests and headless runs.
    static void SetLinkOpener(std::function<bool(const std::string&)> opener);

    /// Asks the program to end after the current frame.
    static void Quit();
    static bool QuitRequested();

    static bool HasFocus();
    /// Called with true when the program gains focus (or comes to the foreground), false when it loses it.
    static int OnFocus(std::function<void(bool)> listener);
    /// Called when the system runs low on memory.
    static int OnLowMemory(std::function<void()> listener);
    static void RemoveListener(int id);

    /// Takes the window and application events that concern it (focus, background, low memory,
    /// quit); true when it used the event.
    static bool Feed(const SDL_Event& e);

    /// Back to the start-up state (tests).
    static void Reset();
};

} // namespace qm
