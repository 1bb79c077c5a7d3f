// The connectivity check and the best-host search against hosts on loopback: a
// server that answers, stalls or hangs up, ports that refuse, a listener that
// never answers, and addresses the test policy keeps out of reach (as a machine
// with no network would). The scene's clock is the test's clock: its frames
// move real and game time on by 1/60 s, whatever the wall clock does, while the
// pings and requests run on their own threads.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Network.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Controller.h"
#include "game/services/MasterControl.h"
#include "support/GameFixture.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

using namespace qm;
using test::LoopbackServer;

namespace {

constexpr float FRAME = 1.0f / 60;

/// One frame, then a short real pause so the network threads keep pace with the scene's clock.
void PacedFrame(Scene& scene)
{
    scene.Frame(FRAME);
    // The scene clock gains 1/60 s a frame while the frame costs at least 4 ms of real time, so
    // game time can run up to about four times as fast as the wall clock. A 5 s budget is 300
    // frames, at least 1.2 s of real time in which the network threads must do their work.
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
}

// Builds the JSON text that Make writes to the settings file. Empty page strings serve the tests
// that expect no page to be asked. The request timeout can be raised so that a request's own limit
// cannot end it before the check's budget does.
std::string Settings(const std::vector<std::string>& hosts, const std::string& search, const std::string& secure, const std::string& time,
                     double requestTimeout = 10)
{
    nlohmann::json j{{"hosts", hosts}, {"pingPort", 9}, {"searchPage", search}, {"securePage", secure},
                     {"timeService", time}, {"requestTimeout", requestTimeout}};
    return j.dump();
}

class Connectivity : public testing::Test {
protected:
    void SetUp() override
    {
        // The temporary folder joins the roots so that the settings written by Make can be found.
        // TearDown has to take it out again, because the roots outlive the fixture and the folder
        // does not.
        Resources::SetRoots({assets.Path(), QM_GENERATED_ASSETS, QM_SOURCE_ASSETS});
        Log::Capture(true);
    }
    void TearDown() override
    {
        // The scene goes first, while the log capture, the asset roots and the fields that the
        // check's callback writes to are all still in place.
        scene.reset();
        Log::Capture(false);
        Resources::SetRoots({QM_GENERATED_ASSETS, QM_SOURCE_ASSETS});
    }

    /// A services object that reads `settings`; its own check at start is off unless `checkOnStart`.
    MasterControl& Make(const std::string& settings, bool checkOnStart = false)
    {
        assets.Write("settings/Connectivity.json", settings);
        // A second call in one test replaces the scene, so only the reference returned by the
        // latest call may be used.
        scene = std::make_unique<Scene>();
        SceneObject* o = scene->CreateObject("MasterControl");
        // The object stays inactive while the component is added, so that checkOnStart already has
        // its value when activation lets the component begin. Without this the flag could come too
        // late to hold back the check at start.
        o->SetActive(false);
        auto* mc = o->AddComponent<MasterControl>();
        mc->checkOnStart = checkOnStart;
        o->SetActive(true);
        return *mc;
    }

    /// Starts a check and runs paced frames until it answers (at most `seconds` of scene time).
    void Check(MasterControl& mc, float seconds = 30)
    {
        // Cleared so that the loop below waits for this check's answer and not an earlier one's.
        // If the time runs out it stays empty, which is why callers assert has_value() before they
        // read it.
        result.reset();
        const double start = scene->clock().unscaledTime;
        mc.CheckInternet([this, start](bool ok) {
            result = ok;
            answeredAfter = scene->clock().unscaledTime - start;
        }, false);
        // 30 s of scene time is about 1800 frames; the loop ends early on the frame that brings
        // the answer.
        for (int i = 0; i < static_cast<int>(seconds / FRAME) && !result; ++i) PacedFrame(*scene);
    }

    // A plain substring search over everything captured so far, so the beginning of a line is
    // enough to match, as with "Ping Host: ".
    bool Logged(const std::string& line) const { return Log::Captured().find(line) != std::string::npos; }

    test::TempDir assets;
    std::unique_ptr<Scene> scene;
    std::optional<bool> result;
    // Scene time from the call of CheckInternet to its answer, so the delay before the ping is
    // included.
    double answeredAfter = 0;
};

// ---- the steps of the web check, one table ----

struct StepCase {
    const char* name;
    LoopbackServer::Behaviour search, secure, time;
    bool online;
    std::vector<std::string> asked;  ///< the paths asked, in order
    // Each line pairs a step's number with the length of the text it got: ANSWER's body has 18
    // characters, hence "1: 18", and MISSING's has 12. A step that got nothing shows 0.
    std::vector<std::string> logged; ///< log lines the check writes
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

const LoopbackServer::Behaviour ANSWER{LoopbackServer::Kind::Answer, 200, "<html>hello</html>"};
const LoopbackServer::Behaviour MISSING{LoopbackServer::Kind::Answer, 404, "no such page"};
const LoopbackServer::Behaviour HANG_UP{LoopbackServer::Kind::Close, 0, ""};

class CheckSteps : public Connectivity, public testing::WithParamInterface<StepCase> {};

TEST_P(CheckSteps, EachStepIsAskedOnlyWhenTheOnesBeforeGotNothing)
{
    const StepCase& c = GetParam();
    LoopbackServer server;
    server.On("/search", c.search);
    server.On("/secure", c.secure);
    server.On("/time", c.time);
    // The server is also the only host to ping, so the ping succeeds in every row and the web
    // steps alone decide the answer.
    MasterControl& mc = Make(Settings({server.Host()}, server.Url("/search"), server.Url("/secure"), server.Url("/time")));
    Check(mc);
    ASSERT_TRUE(result.has_value()) << Log::Captured();
    EXPECT_EQ(*result, c.online);
    // Compares order and repeats as well as the paths, so a step asked too early or once too often
    // fails here.
    EXPECT_EQ(server.Requests(), c.asked);
    for (const std::string& line : c.logged) EXPECT_TRUE(Logged(line)) << line << "\n" << Log::Captured();
    // This line reports the ping, not the web check, so it is expected even in the row where no
    // page answers.
    EXPECT_TRUE(Logged("IS DONE: True "));
    EXPECT_TRUE(mc.isConnected) << "a failed web check does not clear it; only a failed ping does";
}

// Three addresses make four steps, because steps 2 and 3 both ask the secure page. When the first
// two addresses hang up, the server therefore sees /search, /secure, /secure, /time, and the log
// counts from 1 to 4. The case names become test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Server, CheckSteps,
    testing::Values(StepCase{"SearchPageAnswers", ANSWER, HANG_UP, HANG_UP, true, {"/search"}, {"1: 18"}},
                    StepCase{"ANotFoundPageIsStillAnAnswer", MISSING, HANG_UP, HANG_UP, true, {"/search"}, {"1: 12"}},
                    StepCase{"SecurePageAnswers", HANG_UP, ANSWER, HANG_UP, true, {"/search", "/secure"}, {"1: 0", "2 : 18"}},
                    StepCase{"TimeServiceAnswers", HANG_UP, HANG_UP, ANSWER, true, {"/search", "/secure", "/secure", "/time"},
                             {"1: 0", "2 : 0", "3 : 0", "4 : 18"}},
                    StepCase{"NothingAnswers", HANG_UP, HANG_UP, HANG_UP, false, {"/search", "/secure", "/secure", "/time"},
                             {"1: 0", "2 : 0", "3 : 0", "4 : 0"}}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- budgets and what never waits ----

TEST_F(Connectivity, AStalledSearchPageIsGivenUpAfterFiveGameSecondsAndNoFrameWaitsForIt)
{
    LoopbackServer server;
    server.Stall("/search");
    server.On("/secure", ANSWER);
    // The request timeout of 30 s is far above the web budget, so it is the check that gives the
    // page up and not the request that ends by itself.
    MasterControl& mc = Make(Settings({server.Host()}, server.Url("/search"), server.Url("/secure"), server.Url("/time"), 30));
    const auto wallStart = std::chrono::steady_clock::now();
    Check(mc);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    // 2 s of delay, a ping of a frame or two, then the search page's 5 s budget.
    EXPECT_GE(answeredAfter, MasterControl::CHECK_DELAY + MasterControl::WEB_BUDGET);
    // The half second of slack is 30 frames, which must hold both the ping and the secure page's
    // answer.
    EXPECT_LT(answeredAfter, MasterControl::CHECK_DELAY + MasterControl::WEB_BUDGET + 0.5);
    EXPECT_EQ(server.Stalled(), 1) << "the stalled request was still unanswered when the check moved on";
    // Some 7 s of scene time is about 430 frames, under 2 s of pauses, so a frame that blocked on
    // the stalled request would stand out.
    EXPECT_LT(std::chrono::steady_clock::now() - wallStart, std::chrono::seconds(30)) << "no frame waited for its 30 s limit";
    // A page given up counts as length 0, just like one whose server hung up.
    EXPECT_TRUE(Logged("1: 0"));
}

TEST_F(Connectivity, APingThatNeverAnswersFailsAfterFiveRealSecondsWithoutAskingAnyPage)
{
    LoopbackServer server;
    server.On("/search", ANSWER);
    test::SilentHost silent;
    // All three page settings lead to a path that would answer, so an empty request list shows
    // that the failed ping ended the check.
    MasterControl& mc = Make(Settings({silent.Host()}, server.Url("/search"), server.Url("/search"), server.Url("/search")));
    Check(mc);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_FALSE(mc.isConnected);
    // The tolerance of 0.1 s is six frames around the delay plus the whole ping budget.
    EXPECT_NEAR(answeredAfter, MasterControl::CHECK_DELAY + MasterControl::PING_BUDGET, 0.1);
    EXPECT_TRUE(Logged("IS DONE: False -1 " + silent.Host())) << Log::Captured();
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(Connectivity, WithNoRouteToTheHostTheAnswerIsFalseTwoSecondsInAndNothingIsAsked)
{
    LoopbackServer server;
    // The test policy keeps every address but loopback out of reach, as flight mode would.
    MasterControl& mc = Make(Settings({"192.0.2.7"}, server.Url("/"), server.Url("/"), server.Url("/")));
    Check(mc);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_FALSE(mc.isConnected);
    // Within two frames of the delay, about 0.03 s: an unreachable host ends the check at once and
    // uses none of the ping budget.
    EXPECT_NEAR(answeredAfter, MasterControl::CHECK_DELAY, 2 * FRAME);
    EXPECT_FALSE(Logged("IS DONE"));
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(Network::Running(), 0) << "no ping was started";
}

TEST_F(Connectivity, ARefusedConnectionIsAnAnswerAndAFailedCheckIsNeverUndone)
{
    LoopbackServer server;
    server.On("/search", ANSWER);
    // The port is written into the host entry itself. A refusal can only come from a machine that
    // is there, so it counts as a ping that was answered.
    const std::string refusing = "127.0.0.1:" + std::to_string(test::RefusingPort());
    MasterControl& mc = Make(Settings({refusing}, server.Url("/search"), server.Url("/search"), server.Url("/search")));
    mc.isConnected = false; // an earlier check failed
    Check(mc);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result) << "the host refused: it is there";
    EXPECT_FALSE(mc.isConnected) << "no check sets it back";
}

// ---- the best-host search ----

TEST_F(Connectivity, TheHostSearchPicksTheOneThatAnswersAndKeepsTheFirstWhenNoneDoes)
{
    LoopbackServer server;
    test::SilentHost silent;
    // One host of each kind: the first keeps its connection waiting, the second is out of reach,
    // and the last answers. Being first in the list must not be enough to win.
    MasterControl& mc = Make(Settings({silent.Host(), "192.0.2.7", server.Host()}, "", "", ""));
    EXPECT_EQ(mc.bestHost, silent.Host()) << "the first host until the search ends";
    // The log line marks the end of the search; 600 frames allow it 10 s of scene time.
    for (int i = 0; i < 600 && !Logged("Ping Host: "); ++i) PacedFrame(*scene);
    EXPECT_TRUE(Logged("Ping Host: " + server.Host())) << Log::Captured();
    EXPECT_EQ(mc.bestHost, server.Host());
    // The scene is new, so its clock counts from the start of the search. The search waits for the
    // silent host to use up its budget even though another has already answered.
    EXPECT_GE(scene->clock().unscaledTime, MasterControl::PING_BUDGET) << "the silent host had its five seconds";

    MasterControl& none = Make(Settings({"192.0.2.7", "192.0.2.8"}, "", "", ""));
    for (int i = 0; i < 10; ++i) PacedFrame(*scene);
    EXPECT_EQ(none.bestHost, "192.0.2.7");
}

TEST_F(Connectivity, RegainingFocusChecksAgainAndTheStartCheckRunsOnItsOwn)
{
    MasterControl& mc = Make(Settings({"192.0.2.7"}, "", "", ""), true);
    PacedFrame(*scene);
    EXPECT_EQ(mc.RunningChecks(), 1) << "the check at start";
    // 150 frames are 2.5 s, past the 2 s delay, after which the unreachable host ends the check.
    // The count has to be back at 0 so that the next one can only come from the focus event.
    for (int i = 0; i < 150; ++i) PacedFrame(*scene);
    EXPECT_EQ(mc.RunningChecks(), 0);
    EXPECT_FALSE(mc.isConnected);

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Application::Feed(e);
    EXPECT_EQ(mc.RunningChecks(), 0) << "losing focus checks nothing";
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Application::Feed(e);
    // No frame runs between the event and this line: the check is started inside Feed.
    EXPECT_EQ(mc.RunningChecks(), 1);
    EXPECT_TRUE(Logged("---------------------- FOCUS: CHECK INTERNET "));
}

TEST_F(Connectivity, OnlyWebLinksAreOpenedAndNoAppCountsAsInstalled)
{
    MasterControl& mc = Make(Settings({}, "", "", ""));
    std::vector<std::string> opened;
    Application::SetLinkOpener([&](const std::string& l) {
        opened.push_back(l);
        return true;
    });
    mc.OpenURL("https://example.org/page");
    mc.OpenURL("file:///etc/passwd");
    mc.OpenURL("javascript:alert(1)");
    // The opener refers to the local list, so it must be removed before the test returns.
    Application::SetLinkOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/page"});
    EXPECT_FALSE(mc.CheckAppInstallation("com.quillmoor.game"));
}

// ---- the settings file ----

TEST(ConnectivitySettingsFile, ABadFieldIsNamedAndKeepsItsDefaultAndABrokenFileContactsNothing)
{
    Log::Capture(true);
    const ConnectivitySettings s = ConnectivitySettings::Parse(
        R"({"hosts": ["1.2.3.4", 5, ""], "pingPort": 70000, "searchPage": 12, "securePage": "https://a.example/", "requestTimeout": -1})", "test.json");
    EXPECT_EQ(s.hosts, std::vector<std::string>{"1.2.3.4"});
    EXPECT_EQ(s.pingPort, 53);
    EXPECT_EQ(s.searchPage, "");
    EXPECT_EQ(s.securePage, "https://a.example/");
    EXPECT_EQ(s.requestTimeout, 10);
    for (const char* field : {"\"hosts\" holds 5", "\"pingPort\"", "\"searchPage\"", "\"requestTimeout\""}) {
        EXPECT_NE(Log::Captured().find(std::string("test.json: ") + field), std::string::npos) << field << "\n" << Log::Captured();
    }
    const ConnectivitySettings broken = ConnectivitySettings::Parse("{ not json", "test.json");
    EXPECT_TRUE(broken.hosts.empty());
    EXPECT_TRUE(broken.searchPage.empty() && broken.securePage.empty() && broken.timeService.empty());
    // Two values for one key: which one was meant cannot be told, so neither is used.
    const ConnectivitySettings twice = ConnectivitySettings::Parse(R"({"hosts": ["1.2.3.4"], "hosts": ["5.6.7.8"]})", "test.json");
    EXPECT_TRUE(twice.hosts.empty());
    EXPECT_NE(Log::Captured().find("test.json: at hosts: the key \"hosts\" is given twice"), std::string::npos) << Log::Captured();
    Log::Capture(false);
}

// ---- the waiting panel, in the game scene ----

class WaitingPanel : public test::GameFixture {};

TEST_F(WaitingPanel, ShowsWhileALongCheckRunsAndGoesWhenItEnds)
{
    test::SilentHost silent;
    // Written before StartGame so that the game's own services object reads it.
    assets.Write("settings/Connectivity.json", Settings({silent.Host()}, "", "", ""));
    StartGame();
    SceneObject* wait = Controller::Instance->pleaseWaitPanel.Get();
    ASSERT_NE(wait, nullptr);
    std::optional<bool> answer;
    MasterControl::Instance->CheckInternet([&](bool ok) { answer = ok; }, true);
    // About 126 frames, 2.1 s: the delay is over and the ping has run for only 0.1 s.
    for (int i = 0; i < static_cast<int>((MasterControl::CHECK_DELAY + 0.1f) / FRAME); ++i) PacedFrame(*scene);
    EXPECT_FALSE(wait->activeSelf()) << "not before the ping has run 0.3 s";
    // About 24 frames more bring the ping to 0.5 s, past the 0.3 s after which the panel shows.
    for (int i = 0; i < static_cast<int>(0.4f / FRAME); ++i) PacedFrame(*scene);
    EXPECT_TRUE(wait->activeSelf());
    // The ping has about 4.5 s left, some 270 frames, so 400 are enough.
    for (int i = 0; i < 400 && !answer; ++i) PacedFrame(*scene);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    RunFrames(1);
    EXPECT_FALSE(wait->activeSelf()) << "the check has ended";
}

} // namespace
