// Analytics events and remote settings: event names and when they reach the
// service, the local event log (one JSON line each, capped and rotated), and
// remote values fetched from a server on loopback, each checked before it
// reaches the preference store.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PrefStore.h"
#include "game/core/GameController.h"
#include "game/services/AnalyticsManager.h"
#include "support/GameFixture.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

using namespace qm;
using test::LoopbackServer;

namespace {

constexpr float FRAME = 1.0f / 60;

/// A service that records what it is handed; its dependency check answers only when told to.
class RecordingService : public AnalyticsService {
public:
    // The list is held by reference and belongs to the fixture, so it has to outlive the service.
    explicit RecordingService(std::vector<std::string>& events, bool readyAtOnce = true) : events_(events), readyAtOnce_(readyAtOnce) {}
    void CheckDependencies(std::function<void(AnalyticsStatus)> done) override
    {
        // When not ready at once, the callback is kept, and the test later calls pending with the
        // status it wants to play through.
        if (readyAtOnce_) done(AnalyticsStatus::Available);
        else pending = std::move(done);
    }
    void SetCollectionEnabled(bool) override {}
    void LogEvent(const std::string& name) override { events_.push_back(name); }
    void Fetch() override {}
    // Ends a fetch at the first poll, so no remote values come into the event tests.
    FetchStatus PollFetch() override { return FetchStatus::Failure; }
    void Activate() override {}
    nlohmann::json GetValue(const std::string&) const override { return {}; }
    std::function<void(AnalyticsStatus)> pending;

private:
    std::vector<std::string>& events_;
    bool readyAtOnce_;
};

std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST(LevelText, IsPaddedToThreeDigits)
{
    // The cases sit on both sides of each change in digit count, such as 7 and 10 or 99 and 100; a
    // number that already has three digits gets nothing added.
    const std::pair<int, const char*> cases[] = {{1, "001"}, {7, "007"}, {10, "010"}, {99, "099"}, {100, "100"}, {120, "120"}, {275, "275"}};
    for (const auto& [level, text] : cases) EXPECT_EQ(AnalyticsManager::GetLevel(level), text) << level;
}

// ---- when events reach the service ----

class EventTiming : public testing::Test {
protected:
    // Analytics owns the service; the raw pointer kept here is for reaching pending and is good
    // until TearDown replaces the service.
    void SetUp() override { Analytics::SetService(std::unique_ptr<AnalyticsService>(service = new RecordingService(events, false))); }
    void TearDown() override
    {
        // The scene goes first because its AnalyticsManager uses the service, and the service goes
        // before the events list it writes to.
        scene.reset();
        Analytics::SetService(nullptr);
    }
    AnalyticsManager& Make()
    {
        auto* am = scene->CreateObject("Services")->AddComponent<AnalyticsManager>();
        am->Init();
        // The tests call service->pending straight after Make, so the dependency check must have
        // been asked for by the end of this frame; calling an empty std::function throws.
        scene->Frame(FRAME);
        return *am;
    }
    /// Game seconds until the first event arrives (at most `limit`).
    double FirstArrival(double limit)
    {
        // If no event comes, the result is about the limit, which then fails the caller's
        // comparison. Time is read from the scene's clock, so the seconds cost no real waiting.
        const double start = scene->clock().time;
        while (events.empty() && scene->clock().time - start < limit) scene->Frame(FRAME);
        return scene->clock().time - start;
    }
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::vector<std::string> events;
    RecordingService* service = nullptr;
};

TEST_F(EventTiming, AnEventGoesAfterASecondWhenTheServiceIsReady)
{
    Make();
    service->pending(AnalyticsStatus::Available);
    AnalyticsManager::LogEvent("FINISHLEVEL_007");
    // Arrival is noticed at the end of a frame, hence a tolerance of two frames.
    EXPECT_NEAR(FirstArrival(10), AnalyticsManager::SEND_DELAY, 2 * FRAME);
    EXPECT_EQ(events, std::vector<std::string>{"FINISHLEVEL_007"});
}

TEST_F(EventTiming, AnEventBeforeTheServiceIsReadyStillGoesFiveSecondsLater)
{
    AnalyticsManager& am = Make();
    AnalyticsManager::LogEvent("LOSEHEART012");
    // pending is never called here, so the event waits out the full READY_WAIT on top of the usual
    // delay and is then sent although isReady is still false. The limit of 10 has to stay above
    // the sum of the two.
    EXPECT_NEAR(FirstArrival(10), AnalyticsManager::SEND_DELAY + AnalyticsManager::READY_WAIT, 2 * FRAME);
    EXPECT_EQ(events, std::vector<std::string>{"LOSEHEART012"});
    EXPECT_FALSE(am.isReady);
}

TEST_F(EventTiming, AnUnavailableServiceIsNeverReadyAndSaysWhy)
{
    // Capturing is switched on before the manager exists and off again at the end, since the log
    // is shared by all tests in the process.
    Log::Capture(true);
    AnalyticsManager& am = Make();
    service->pending(AnalyticsStatus::Missing);
    EXPECT_FALSE(am.isReady);
    EXPECT_EQ(am.dependencyStatus, AnalyticsStatus::Missing);
    EXPECT_NE(Log::Captured().find("Missing"), std::string::npos);
    Log::Capture(false);
}

// ---- the level's start, through the game scene ----

class LevelEvents : public test::GameFixture {
protected:
    void SetUp() override
    {
        // The service is put in place before the game fixture starts, so that whatever starts with
        // it finds the recording one; TearDown undoes the two in reverse order.
        Analytics::SetService(std::make_unique<RecordingService>(events));
        GameFixture::SetUp();
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        Analytics::SetService(nullptr);
    }
    std::vector<std::string> events;
};

TEST_F(LevelEvents, TowerLevelTwelveIsReportedAsLevel_2_012WhenItIsSetUp)
{
    WriteLevel(GameMode::Tower, 12);
    StartGame();
    // Drops whatever starting the game has logged, so that the exact comparison below sees the
    // level's own event and nothing else.
    events.clear();
    GameController::Instance->SetUp(12, GameMode::Tower, false, false);
    // Longer than the one-second delay before an event is sent.
    RunSeconds(1.2f);
    EXPECT_EQ(events, std::vector<std::string>{"LEVEL_2_012"});
}

// ---- the local event log ----

TEST(EventLog, WritesOneTimedJsonLinePerEventAndRotatesAtItsCap)
{
    test::TempDir dir;
    WallClock::Set(std::chrono::sys_days(std::chrono::year(2026) / 12 / 24) + std::chrono::hours(17) + std::chrono::minutes(30));
    LocalAnalyticsConfig c;
    c.eventFile = dir.File("events.jsonl");
    // At about 58 bytes a line, 1024 bytes hold some 17 lines, so 60 events fill three files and
    // begin a fourth. With two old files kept, the oldest of the four is dropped.
    c.maxBytes = 1024;
    c.keepFiles = 2;
    LocalAnalytics log(c);
    const int count = 60; // about 3.5 KB of lines: the log turns over three times
    for (int i = 0; i < count; ++i) log.LogEvent("LEVEL_0_" + AnalyticsManager::GetLevel(i + 1));
    // The clock is released before the checks, because a failing ASSERT returns at once and would
    // leave later tests with the time frozen.
    WallClock::Set(std::nullopt);

    EXPECT_FALSE(std::filesystem::exists(dir.File("events.3.jsonl"))) << "only two old logs are kept";
    std::vector<std::string> all;
    // A higher number means an older file, so reading 2, then 1, then the current log gives the
    // events in the order they were written.
    for (const char* name : {"events.2.jsonl", "events.1.jsonl", "events.jsonl"}) {
        ASSERT_TRUE(std::filesystem::exists(dir.File(name))) << name;
        EXPECT_LE(std::filesystem::file_size(dir.File(name)), c.maxBytes) << name;
        for (const std::string& l : Lines(dir.File(name))) all.push_back(l);
    }
    ASSERT_FALSE(all.empty());
    // What is kept is the newest events, in order, with nothing torn.
    const int first = count - static_cast<int>(all.size());
    // The events lost are the oldest, so the first line kept follows from the count: with 43 lines
    // left, first is 60 - 43 = 17 and the first line must be level 018.
    for (std::size_t i = 0; i < all.size(); ++i) {
        // With exceptions off, a torn line gives a discarded value that is no object, so the check
        // below can report the line itself.
        const nlohmann::json j = nlohmann::json::parse(all[i], nullptr, false);
        ASSERT_TRUE(j.is_object()) << all[i];
        EXPECT_EQ(j["event"], "LEVEL_0_" + AnalyticsManager::GetLevel(first + static_cast<int>(i) + 1));
        EXPECT_EQ(j["time"], "2026-12-24T17:30:00Z");
    }
}

TEST(EventLog, TheSettingOffWritesNothing)
{
    test::TempDir dir;
    LocalAnalyticsConfig c;
    c.eventFile = dir.File("events.jsonl");
    // The file name is set all the same, so a missing file is due to this switch.
    c.eventLog = false;
    LocalAnalytics log(c);
    log.LogEvent("FINISHLEVEL_001");
    EXPECT_FALSE(std::filesystem::exists(c.eventFile));
}

// ---- remote settings ----

struct RemoteCase {
    const char* name;
    LoopbackServer::Behaviour answer;
    std::map<std::string, std::string> expected; ///< key → stored value after the fetch ("" = absent)
    // Whether the answer as a whole counts as a successful fetch; it is true even when every value
    // in it is refused.
    bool fetched;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const RemoteCase& c, std::ostream* os) { *os << c.name; }

/// Stored before each fetch: what a bad value must leave in place.
const std::map<std::string, std::string> BEFORE = {{"AdSetting_time_reward", "20"}, {"AdSetting_play", "2"}, {"level_show_rate", "12"}};

class RemoteSettings : public testing::TestWithParam<RemoteCase> {
protected:
    void SetUp() override
    {
        PrefStore::SetMain(std::make_unique<PrefStore>(data.File("prefs.db")));
        Log::Capture(true);
    }
    void TearDown() override
    {
        // Taken down from user to used: the scene's manager first, then the service, then the
        // preference store.
        scene.reset();
        Analytics::SetService(nullptr);
        PrefStore::SetMain(nullptr);
        Log::Capture(false);
    }
    /// A services object fetching from `url`; runs paced frames until the fetch has ended.
    AnalyticsManager& Fetch(const std::string& url, double timeout = 5)
    {
        LocalAnalyticsConfig c;
        c.eventLog = false;
        c.remoteUrl = url;
        c.fetchTimeout = timeout;
        Analytics::SetService(std::make_unique<LocalAnalytics>(c));
        scene = std::make_unique<Scene>();
        auto* am = scene->CreateObject("Services")->AddComponent<AnalyticsManager>();
        am->Init();
        // The fetch goes over a real socket, so the deadline is in real time; the scene's clock
        // moves on with each frame however little time has passed.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        scene->Frame(FRAME);
        while (am->result == FetchStatus::Pending && std::chrono::steady_clock::now() < until) {
            scene->Frame(FRAME);
            // Leaves the server and the fetch some real time between frames, which would otherwise
            // spin by.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A few more frames after the fetch has ended, so that the manager can act on the result
        // before the tests look at the store.
        for (int i = 0; i < 3; ++i) scene->Frame(FRAME);
        return *am;
    }
    static std::string Stored(const std::string& key)
    {
        if (!Prefs::HasKey(key)) return "";
        // The two keys named here are stored as integers and the rest as text, so each is read
        // with the getter of its own type and turned into text for comparing. A new integer key in
        // the cases has to be added here.
        return key == "AdSetting_time_reward" || key == "level_show_rate" ? std::to_string(Prefs::GetInt(key)) : Prefs::GetString(key);
    }
    test::TempDir data;
    std::unique_ptr<Scene> scene;
};

TEST_P(RemoteSettings, OnlyGoodValuesReachTheStore)
{
    const RemoteCase& c = GetParam();
    // Must match BEFORE, which the failing cases give as their expected values.
    Prefs::SetInt("AdSetting_time_reward", 20);
    Prefs::SetString("AdSetting_play", "2");
    Prefs::SetInt("level_show_rate", 12);
    LoopbackServer server;
    server.On("/remote", c.answer);
    // The short timeout keeps the case in which the server stalls from holding up the run.
    AnalyticsManager& am = Fetch(server.Url("/remote"), 0.5);
    EXPECT_EQ(am.check, c.fetched);
    // Compares two truths, so it checks both ways: a failed fetch has to log the message and a
    // successful one must not.
    EXPECT_EQ(Log::Captured().find("FAIL TO LOAD") == std::string::npos, c.fetched) << Log::Captured();
    for (const auto& [key, value] : c.expected) EXPECT_EQ(Stored(key), value) << key << "\n" << Log::Captured();
}

// Made of digits, so that its length and not its characters is what gets it refused. It is defined
// above the cases because globals in one source file are initialised in order.
const std::string LONG_TEXT(65, '9');

// Any JSON object answered with status 200 counts as fetched, and its values are then judged one
// by one: 2.5 for the reward time leaves the 20 in place, and true for the level stores nothing.
// Types may differ from the stored ones if the value fits: the text "30" ends up as the integer
// 30, and the number 3 as the text "3". A 404 fails as a whole even though its body holds a usable
// 15, so the 12 stays.
INSTANTIATE_TEST_SUITE_P(
    Server, RemoteSettings,
    testing::Values(
        RemoteCase{"GoodValues",
                   {LoopbackServer::Kind::Answer, 200,
                    R"({"AdSetting_time_reward": "30", "AdSetting_time_normal": "60", "AdSetting_play": 3, "AdSetting_level": "5",
                        "level_show_rate": 15, "SomethingElse": "x"})"},
                   {{"AdSetting_time_reward", "30"}, {"AdSetting_time_normal", "60"}, {"AdSetting_play", "3"}, {"AdSetting_level", "5"},
                    {"level_show_rate", "15"}},
                   true},
        RemoteCase{"WrongTypesKeepTheStoredValues",
                   {LoopbackServer::Kind::Answer, 200,
                    R"({"AdSetting_time_reward": 2.5, "AdSetting_play": [1, 2], "level_show_rate": "fifteen", "AdSetting_level": true})"},
                   {{"AdSetting_time_reward", "20"}, {"AdSetting_play", "2"}, {"level_show_rate", "12"}, {"AdSetting_level", ""}},
                   true},
        RemoteCase{"OutOfRangeValuesKeepTheStoredValues",
                   {LoopbackServer::Kind::Answer, 200,
                    R"({"AdSetting_time_reward": -1, "level_show_rate": 5000, "AdSetting_play": ")" + LONG_TEXT + R"(", "AdSetting_level": "a\nb"})"},
                   {{"AdSetting_time_reward", "20"}, {"AdSetting_play", "2"}, {"level_show_rate", "12"}, {"AdSetting_level", ""}},
                   true},
        RemoteCase{"EmptyValuesAreNotStored",
                   {LoopbackServer::Kind::Answer, 200, R"({"level_show_rate": "", "AdSetting_time_normal": ""})"},
                   {{"level_show_rate", "12"}, {"AdSetting_time_normal", ""}},
                   true},
        RemoteCase{"ANotFoundPageFails", {LoopbackServer::Kind::Answer, 404, R"({"level_show_rate": 15})"}, BEFORE, false},
        RemoteCase{"NotJsonFails", {LoopbackServer::Kind::Answer, 200, "<html>level_show_rate=15</html>"}, BEFORE, false},
        RemoteCase{"AHangUpFails", {LoopbackServer::Kind::Close, 0, ""}, BEFORE, false},
        RemoteCase{"AStallFailsAtTheTimeout", {LoopbackServer::Kind::Stall, 0, ""}, BEFORE, false}),
    [](const auto& p) { return std::string(p.param.name); });

// TEST_F works on this parameterised fixture as long as nothing calls GetParam, which needs a
// TEST_P.
TEST_F(RemoteSettings, TheLastGoodValuesStayAcrossRunsWhenALaterFetchFails)
{
    LoopbackServer server;
    server.Answer("/remote", R"({"level_show_rate": 15, "AdSetting_level": "5"})");
    Fetch(server.Url("/remote"));
    EXPECT_EQ(Prefs::GetInt("level_show_rate", 10), 15);

    // The next run: the store is opened afresh and the server is gone.
    PrefStore::SetMain(std::make_unique<PrefStore>(data.File("prefs.db")));
    server.Answer("/remote", "gone", 404);
    Fetch(server.Url("/remote"));
    // The default passed is 10 and the second fetch brought nothing, so 15 can come from nowhere
    // but the file written in the first run.
    EXPECT_EQ(Prefs::GetInt("level_show_rate", 10), 15);
    EXPECT_EQ(Prefs::GetString("AdSetting_level"), "5");
}

TEST_F(RemoteSettings, WithNoAddressNothingIsAskedAndTheDefaultsStay)
{
    LoopbackServer server;
    AnalyticsManager& am = Fetch("");
    EXPECT_FALSE(am.check);
    // This test stores nothing beforehand, so getting the default of 10 back shows that no value
    // was written.
    EXPECT_EQ(Prefs::GetInt("level_show_rate", 10), 10);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_NE(Log::Captured().find("no address is set"), std::string::npos);
}

} // namespace
