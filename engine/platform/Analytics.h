#pragma once
// Analytics: the analytics and remote-settings service behind one small
// interface, so a phone build can put a platform service behind it without
// touching the callers.
//
// Everything is called on the main thread. Work that takes time (the remote
// fetch) runs elsewhere and is polled: PollFetch answers Pending until it ends.
//
// The local service (LocalAnalytics, the default) keeps events in a log file in
// the data folder and fetches remote settings only from the address its
// settings name (none by default).
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace qm {

enum class AnalyticsStatus { Unavailable, Available, Missing, Outdated };
enum class FetchStatus { Success, Failure, Pending };

const char* ToString(AnalyticsStatus s);
const char* ToString(FetchStatus s);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    /// Checks (and where it can, fixes) what the service needs; `done` gets the outcome, on the
    /// main thread, at once or from a later frame.
    virtual void CheckDependencies(std::function<void(AnalyticsStatus)> done) = 0;
    virtual void SetCollectionEnabled(bool on) = 0;
    /// Records one event by name.
    virtual void LogEvent(const std::string& name) = 0;
    /// Starts fetching the remote values from the server (no cache); a fetch already running goes on.
    virtual void Fetch() = 0;
    /// The outcome of the last fetch; Pending while it runs (and before any fetch: Failure).
    virtual FetchStatus PollFetch() = 0;
    /// Makes the last successfully fetched values the active ones.
    virtual void Activate() = 0;
    /// An active remote value as it arrived (a text, a number, ...); null when there is none.
    virtual nlohmann::json GetValue(const std::string& key) const = 0;
};

class Analytics {
public:
    /// The service in use (the local one, from the settings, until SetService replaces it).
    static AnalyticsService& Service();
    /// Replaces the service; nullptr goes back to the local one.
    static void SetService(std::unique_ptr<AnalyticsService> service);
};

} // namespace qm
