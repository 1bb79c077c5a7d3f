#pragma once
// AnalyticsManager: the game's events by name, and the few remotely set values
// the game reads from the preference store. It lives on the services object
// beside MasterControl, which starts it.
//
// Events are plain names; level numbers and modes are written into them
// ("LEVEL_0_007", "FINISHLEVEL_120"). Each event waits a second of game time,
// and up to four more for the service to be ready, then goes to the service
// (engine/platform/Analytics: locally, an event log in the data folder).
//
// Remote values are checked one by one against the table in the source (type
// and range) before they are copied into the preference store; a bad or missing
// value keeps the stored one and says so in the log. The store keeps them
// across runs, so a failed fetch leaves the last good values in force.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Analytics.h"
#include "engine/scene/ComponentType.h"
#include "game/core/GameMode.h"

class AnalyticsManager : public qm::Component {
public:
    static AnalyticsManager* Instance;
    static constexpr float SEND_DELAY = 1.0f; ///< game seconds before an event goes
    static constexpr float READY_WAIT = 4.0f; ///< further game seconds it waits for the service

    qm::AnalyticsStatus dependencyStatus = qm::AnalyticsStatus::Unavailable;
    bool isReady = false;
    /// Remote values have been fetched successfully.
    bool check = false;
    qm::FetchStatus result = qm::FetchStatus::Pending;

    /// "007" for 7, "042" for 42, "120" for 120.
    static std::string GetLevel(int level);
    /// "LEVEL_" + mode number + "_" + level text, sent when a level is set up.
    static void LogLevel(int level, GameMode mode);
    /// Writes "LOG " + the name and sends the event.
    static void LogEvent(const std::string& eventName);

    /// Starts the service: checks its dependencies and, when they are available, enables data
    /// collection and becomes ready.
    void Init();
    /// Waits for readiness, fetches the remote values and copies the good ones into the store.
    void FetchData();

    /// Checks `value` for the remote setting `key` and copies it into the preference store when it
    /// is good; false (logged) when it is not stored. Keys the game does not read are refused.
    static bool StoreRemoteValue(const std::string& key, const nlohmann::json& value);
    /// The remote settings the game reads, in the order they are copied.
    static const char* const REMOTE_KEYS[5];

    void Start() override;
    void OnDestroy() override;
    static void Describe(qm::FieldTable<AnalyticsManager>&) {}

private:
    static void Send(const std::string& eventName);
    qm::Routine DoSend(std::string eventName);
    qm::Routine WaitAndFetch();
    qm::Routine CopyWhenFetched();
};
