/*
 * Sends game events to the analytics service and copies its remote settings into the local
 * preferences. Init runs the dependency check that sets isReady; a delayed event waits for it a
 * limited time, the fetch without limit. Start launches two routines on the owning instance: one
 * fetches and raises check, the other waits for check and stores the values that pass RULES.
 */
#include "game/services/AnalyticsManager.h"

#include <charconv>
#include <climits>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/store/PrefStore.h"

AnalyticsManager* AnalyticsManager::Instance = nullptr;

const char* const AnalyticsManager::REMOTE_KEYS[5] = {"AdSetting_time_reward", "AdSetting_time_normal", "AdSetting_play",
                                                      "AdSetting_level", "level_show_rate"};

namespace {

// What a remote value must be before it reaches the store. Whole numbers arrive as numbers or as
// texts of digits; texts are short, printable, one line.
struct RemoteRule {
    const char* key;
    // When false the value is stored as a text, even if it arrives as a number.
    bool isInt;
    int min, max; // whole numbers only
};
// A key without a row here is refused, so a key added to REMOTE_KEYS needs one too.
constexpr RemoteRule RULES[] = {
    {"AdSetting_time_reward", true, 0, 3600}, // seconds between rewarded offers
    {"AdSetting_time_normal", false, 0, 0},
    {"AdSetting_play", false, 0, 0},
    {"AdSetting_level", false, 0, 0},
    {"level_show_rate", true, 1, 1000}, // the main level at which the rating prompt shows
};
// Counted in bytes, so a text with non-ASCII characters reaches it sooner.
constexpr std::size_t MAX_TEXT = 64;

const RemoteRule* FindRule(const std::string& key)
{
    for (const RemoteRule& r : RULES) {
        if (key == r.key) return &r;
    }
    return nullptr;
}

/// The value as the log shows it: a plain text without its quotes, anything else (a text with
/// control characters too, so it cannot start a line of its own) as JSON.
std::string Shown(const nlohmann::json& v)
{
    if (!v.is_string()) return v.dump();
    const std::string& t = v.get_ref<const std::string&>();
    // Unsigned, so that UTF-8 bytes above 127 do not turn negative and pass for control
    // characters.
    for (unsigned char c : t) {
        if (c < ' ' || c == 127) return v.dump();
    }
    return t;
}

// Zero and false are values, not empty.
bool IsEmpty(const nlohmann::json& v) { return v.is_null() || (v.is_string() && v.get<std::string>().empty()); }

} // namespace

std::string AnalyticsManager::GetLevel(int level)
{
    // Pads to three digits: 7 gives 007, 42 gives 042 and 120 stays as it is.
    if (level < 10) return "00" + std::to_string(level);
    if (level < 100) return "0" + std::to_string(level);
    return std::to_string(level);
}

void AnalyticsManager::LogLevel(int level, GameMode mode)
{
    // The mode goes in as its number, so reordering GameMode would change the event names. Mode
    // value 1 at level 7 gives LEVEL_1_007.
    Send("LEVEL_" + std::to_string(static_cast<int>(mode)) + "_" + GetLevel(level));
}

void AnalyticsManager::LogEvent(const std::string& eventName)
{
    qm::Log::Info("LOG ", eventName);
    Send(eventName);
}

void AnalyticsManager::Send(const std::string& eventName)
{
    // Without the services object (a bare scene) the event goes at once rather than not at all.
    if (Instance && Instance->isActiveAndEnabled() && Instance->StartRoutine(Instance->DoSend(eventName))) return;
    qm::Log::Info("LOG EVENT:", eventName);
    qm::Analytics::Service().LogEvent(eventName);
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle.
qm::Routine AnalyticsManager::DoSend(std::string eventName)
{
    co_await qm::Seconds(SEND_DELAY);
    // Once the frame times add up to READY_WAIT the event is handed over even if isReady is still
    // false.
    for (float waited = 0; !isReady && waited < READY_WAIT; waited += qm::Time::DeltaTime()) co_await qm::NextFrame();
    qm::Log::Info("LOG EVENT:", eventName);
    qm::Analytics::Service().LogEvent(eventName);
}

void AnalyticsManager::Start()
{
    if (!Instance) Instance = this;
    // A duplicate does not fetch, so the settings are copied by one instance.
    if (Instance == this) FetchData();
}

void AnalyticsManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void AnalyticsManager::Init()
{
    isReady = false;
    qm::Log::Info("Analytics: starting the service");
    // The check may end after this object is gone, so the callback holds a Ref and tests it before
    // use.
    qm::Analytics::Service().CheckDependencies([self = qm::Ref<AnalyticsManager>(this)](qm::AnalyticsStatus status) {
        if (!self) return;
        qm::Log::Info("Analytics: dependency check ended: ", qm::ToString(status));
        self->dependencyStatus = status;
        if (status != qm::AnalyticsStatus::Available) {
            qm::Log::Error("Could not resolve all analytics dependencies: ", qm::ToString(status));
            return;
        }
        qm::Log::Info("Enabling data collection.");
        // Collection is switched on before isReady, which releases the waiting events and the
        // fetch.
        qm::Analytics::Service().SetCollectionEnabled(true);
        self->isReady = true;
    });
}

void AnalyticsManager::FetchData()
{
    // Lowered before the routines start; a true left from an earlier fetch would let
    // CopyWhenFetched go ahead at once.
    check = false;
    StartRoutine(WaitAndFetch());
    StartRoutine(CopyWhenFetched());
}

qm::Routine AnalyticsManager::WaitAndFetch()
{
    while (!isReady) co_await qm::NextFrame();
    qm::Log::Info("Fetching data...");
    qm::AnalyticsService& service = qm::Analytics::Service();
    service.Fetch();
    result = qm::FetchStatus::Pending;
    while ((result = service.PollFetch()) == qm::FetchStatus::Pending) co_await qm::NextFrame();
    // After a failed fetch check stays false, so nothing is copied and the stored settings remain.
    if (result == qm::FetchStatus::Success) check = true;
    else qm::Log::Info("FAIL TO LOAD");
}

qm::Routine AnalyticsManager::CopyWhenFetched()
{
    while (!check) co_await qm::NextFrame();
    qm::AnalyticsService& service = qm::Analytics::Service();
    service.Activate();
    for (const char* key : REMOTE_KEYS) {
        const nlohmann::json value = service.GetValue(key);
        qm::Log::Info(key, ": ", IsEmpty(value) ? std::string() : Shown(value));
        if (!IsEmpty(value)) StoreRemoteValue(key, value);
    }
}

// Returns true only when the value was written; a refused or empty one leaves the store untouched.
bool AnalyticsManager::StoreRemoteValue(const std::string& key, const nlohmann::json& value)
{
    const RemoteRule* rule = FindRule(key);
    auto refuse = [&](const std::string& why) {
        qm::Log::Warn("remote settings: ", key, " = ", Shown(value), " ", why, "; the stored value stays");
        return false;
    };
    if (!rule) return refuse("is no setting the game reads");
    if (IsEmpty(value)) return false; // nothing came: the stored value or the reader's default stays
    if (rule->isInt) {
        // Wider than the stored int, so 3000000000 is still held exactly and fails the range test
        // instead of being cut by the cast.
        long long n = 0;
        if (value.is_number_integer()) {
            n = value.get<long long>();
        } else if (value.is_string()) {
            const std::string t = value.get<std::string>();
            // from_chars stops at the first character that does not fit, so the end is checked
            // too: "12a" reads as 12 but is refused. An empty text or a number too large for long
            // long sets ec.
            const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
            if (ec != std::errc() || end != t.data() + t.size()) return refuse("is not a whole number");
        } else {
            return refuse("is not a whole number");
        }
        if (n < rule->min || n > rule->max) {
            return refuse("is out of range (" + std::to_string(rule->min) + " to " + std::to_string(rule->max) + ")");
        }
        qm::Prefs::SetInt(key, static_cast<int>(n));
        return true;
    }
    // A number is kept in its JSON form, so 30 becomes "30"; booleans, arrays and objects are
    // refused.
    std::string text;
    if (value.is_string()) text = value.get<std::string>();
    else if (value.is_number()) text = value.dump();
    else return refuse("is not a text");
    if (text.size() > MAX_TEXT) return refuse("is longer than " + std::to_string(MAX_TEXT) + " characters");
    for (unsigned char c : text) {
        if (c < ' ' || c == 127) return refuse("holds a control character");
    }
    qm::Prefs::SetString(key, text);
    return true;
}

QM_COMPONENT(AnalyticsManager)
