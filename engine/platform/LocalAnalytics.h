#pragma once
// LocalAnalytics: the analytics service of desktop and test builds.
//
// Events: appended to a log in the data folder, one JSON line each
// ({"time": "2026-12-24T17:30:05Z", "event": "LEVEL_0_007"}), so a designer can
// read how levels are played. A line that would take the file past `maxBytes`
// first moves it to events.1.jsonl (older logs up to events.<keepFiles>.jsonl;
// the oldest goes). Nothing is written when the log is off.
//
// Remote settings: a GET of `remoteUrl` (none by default) answering a JSON
// object of name to value, off the main thread and within `fetchTimeout`
// seconds. Anything but a 200 with an object fails the fetch and keeps the
// values activated before.
#include <map>
#include <string>

#include "engine/platform/Analytics.h"
#include "engine/platform/Network.h"

namespace qm {

struct LocalAnalyticsConfig {
    bool eventLog = true;
    std::string eventFile;       ///< the log's path; empty: events.jsonl in the data folder
    std::size_t maxBytes = 1 << 20;
    int keepFiles = 3;
    std::string remoteUrl;
    double fetchTimeout = 10;

    /// From settings/Analytics.json and settings/RemoteSettings.json below the asset roots; a
    /// problem is logged with the file and the field, and that field keeps its default.
    static LocalAnalyticsConfig FromSettings();
};

class LocalAnalytics final : public AnalyticsService {
public:
    explicit LocalAnalytics(LocalAnalyticsConfig config);

    void CheckDependencies(std::function<void(AnalyticsStatus)> done) override;
    void SetCollectionEnabled(bool on) override { collecting_ = on; }
    void LogEvent(const std::string& name) override;
    void Fetch() override;
    FetchStatus PollFetch() override;
    void Activate() override;
    nlohmann::json GetValue(const std::string& key) const override;

    const LocalAnalyticsConfig& Config() const { return config_; }
    /// The log file events go to.
    std::string EventFile() const;

private:
    void Rotate(const std::string& path);
    LocalAnalyticsConfig config_;
    bool collecting_ = true;
    NetHandle fetch_;
    FetchStatus last_ = FetchStatus::Failure;
    nlohmann::json fetched_ = nlohmann::json::object();
    nlohmann::json active_ = nlohmann::json::object();
};

} // namespace qm
