// Application services: links, language, focus and memory notices, quitting.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

using namespace qm;

namespace {

// Application keeps its state globally, so each test starts and ends with Reset. Links go to a
// recording opener instead of the device.
class ApplicationTest : public testing::Test {
protected:
    void SetUp() override
    {
        Application::Reset();
        Application::SetLinkOpener([this](const std::string& u) {
            opened.push_back(u);
            // With an opener that always succeeds, a false result from OpenLink must come from its
            // own checks.
            return true;
        });
    }
    void TearDown() override { Application::Reset(); }
    std::vector<std::string> opened;
};

TEST_F(ApplicationTest, OnlyHttpAndHttpsLinksAreOpened)
{
    // Accepted links need an http or https scheme, in capitals or not, and a host that is not
    // empty; blanks and line breaks are refused.
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/game?id=1", true},
        {"HTTP://example.org", true},
        {"http://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"", false},
    };
    Log::Capture(true);
    for (const auto& c : cases) EXPECT_EQ(Application::OpenLink(c.url), c.opens) << c.url;
    const std::string log = Log::Captured();
    Log::Capture(false);
    // Links reach the opener unchanged, with HTTP still in capitals, and refused ones do not get
    // there.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/game?id=1", "HTTP://example.org"}));
    EXPECT_NE(log.find("refused to open link 'file:///etc/passwd'"), std::string::npos);
}

TEST_F(ApplicationTest, TheLanguageIsTheLanguagePartOfTheLocale)
{
    // The part before the first _, - or . is taken and lower-cased, so EN_us gives en; C, POSIX
    // and an empty locale fall back to en.
    const std::pair<const char*, const char*> cases[] = {
        {"vi_VN.UTF-8", "vi"}, {"pt-BR", "pt"}, {"zh-Hant", "zh"}, {"EN_us", "en"}, {"C", "en"}, {"POSIX", "en"}, {"", "en"}, {"C.UTF-8", "en"},
    };
    for (auto [locale, lang] : cases) EXPECT_EQ(Application::LanguageOfLocale(locale), lang) << locale;
    // The last argument overwrites a LANGUAGE already set on the machine, so the result does not
    // depend on where the test runs.
    setenv("LANGUAGE", "ru_RU", 1);
    EXPECT_EQ(Application::SystemLanguage(), "ru");
    unsetenv("LANGUAGE");
}

TEST_F(ApplicationTest, FocusAndLowMemoryNoticesReachTheirListenersAndQuitIsRequested)
{
    std::vector<std::string> heard;
    const int focus = Application::OnFocus([&](bool on) { heard.push_back(on ? "focus" : "blur"); });
    Application::OnLowMemory([&] { heard.push_back("memory"); });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(Application::Feed(e));
    EXPECT_TRUE(Application::Feed(e)) << "a repeated loss is not a second notice";
    EXPECT_FALSE(Application::HasFocus());
    // Cleared because SDL_Event is a union and the window fields would linger in the next event.
    e = {};
    e.type = SDL_APP_DIDENTERFOREGROUND;
    Application::Feed(e);
    e.type = SDL_APP_LOWMEMORY;
    Application::Feed(e);
    // With the focus listener gone, entering the background must add no second blur to the list.
    Application::RemoveListener(focus);
    e.type = SDL_APP_WILLENTERBACKGROUND;
    Application::Feed(e);
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "focus", "memory"}));

    EXPECT_FALSE(Application::QuitRequested());
    e.type = SDL_QUIT;
    Application::Feed(e);
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(ApplicationTest, FrameRateAndVersion)
{
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    Application::SetTargetFrameRate(30);
    EXPECT_FLOAT_EQ(Application::FrameInterval(), 1.0f / 30);
    Application::SetTargetFrameRate(0);
    // Zero must not be divided by: it yields an interval of exactly 0 instead of 1 / 0.
    EXPECT_EQ(Application::FrameInterval(), 0.0f);
    EXPECT_EQ(Application::Version(), QM_VERSION);
}

} // namespace
