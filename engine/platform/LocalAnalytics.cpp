/*
 * Reads the analytics settings, appends events to a size-limited log and fetches remote values in
 * two stages. Fetch starts a request, and PollFetch later turns the finished request into a status
 * and, on success, stores its object in fetched_. GetValue reads only active_, so new values stay
 * invisible until Activate copies them over. LogEvent is independent of that path: it builds the
 * line first, because its length decides whether Rotate runs before the write.
 */
#include "engine/platform/LocalAnalytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"
#include "engine/core/Paths.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Resources.h"

namespace qm {
namespace {

nlohmann::json ReadSettings(const char* file)
{
    const auto text = Resources::ReadText(file);
    // A missing file is not an error: the empty object has no keys, so the caller's defaults stand
    // and nothing is logged.
    if (!text) return nlohmann::json::object();
    std::string why;
    nlohmann::json j = ParseStrictJsonOrDiscarded(*text, &why); // a key given twice is refused
    if (!j.is_object()) {
        Log::Error(file, ": ", why.empty() ? "not a JSON object" : why, "; the defaults stay");
        return nlohmann::json::object();
    }
    return j;
}

std::string IsoTime()
{
    const std::time_t t = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Puts the number before the extension: "logs/events.jsonl" with 2 gives "logs/events.2.jsonl".
std::string Numbered(const std::string& path, int n)
{
    const std::filesystem::path p(path);
    return (p.parent_path() / (p.stem().string() + "." + std::to_string(n) + p.extension().string())).string();
}

} // namespace

LocalAnalyticsConfig LocalAnalyticsConfig::FromSettings()
{
    LocalAnalyticsConfig c;
    const char* events = "settings/Analytics.json";
    const nlohmann::json a = ReadSettings(events);
    if (a.contains("eventLog")) {
        if (a["eventLog"].is_boolean()) c.eventLog = a["eventLog"].get<bool>();
        else Log::Error(events, ": \"eventLog\" must be true or false");
    }
    if (a.contains("maxBytes")) {
        // The type test must come first, since get throws on a text or an object. Comparing as
        // long long lets a negative number fail the range test before the conversion to an
        // unsigned size.
        if (a["maxBytes"].is_number_integer() && a["maxBytes"].get<long long>() >= 1024) c.maxBytes = a["maxBytes"].get<std::size_t>();
        else Log::Error(events, ": \"maxBytes\" must be a whole number of at least 1024");
    }
    if (a.contains("keepFiles")) {
        if (a["keepFiles"].is_number_integer() && a["keepFiles"].get<int>() >= 0 && a["keepFiles"].get<int>() <= 100) c.keepFiles = a["keepFiles"].get<int>();
        else Log::Error(events, ": \"keepFiles\" must be a whole number from 0 to 100");
    }
    const char* remote = "settings/RemoteSettings.json";
    const nlohmann::json r = ReadSettings(remote);
    if (r.contains("url")) {
        if (r["url"].is_string()) c.remoteUrl = r["url"].get<std::string>();
        else Log::Error(remote, ": \"url\" must be a text");
    }
    if (r.contains("timeoutSeconds")) {
        if (r["timeoutSeconds"].is_number() && r["timeoutSeconds"].get<double>() > 0 && r["timeoutSeconds"].get<double>() <= 120) {
            c.fetchTimeout = r["timeoutSeconds"].get<double>();
        } else {
            Log::Error(remote, ": \"timeoutSeconds\" must be seconds above 0 and at most 120");
        }
    }
    return c;
}

LocalAnalytics::LocalAnalytics(LocalAnalyticsConfig config) : config_(std::move(config)) {}

void LocalAnalytics::CheckDependencies(std::function<void(AnalyticsStatus)> done)
{
    // The callback runs before this method returns; an empty one is skipped because calling it
    // would throw.
    if (done) done(AnalyticsStatus::Available);
}

std::string LocalAnalytics::EventFile() const
{
    return config_.eventFile.empty() ? (std::filesystem::path(Paths::DataDir()) / "events.jsonl").string() : config_.eventFile;
}

// Shifts from the oldest log down, so no rename lands on a log still to be moved. With keepFiles
// 3: delete .3, move .2 to .3, .1 to .2, then the current file to .1. With 0 the current file is
// simply deleted.
void LocalAnalytics::Rotate(const std::string& path)
{
    std::error_code ec;
    if (config_.keepFiles <= 0) {
        std::filesystem::remove(path, ec);
        return;
    }
    std::filesystem::remove(Numbered(path, config_.keepFiles), ec);
    for (int n = config_.keepFiles - 1; n >= 1; --n) {
        if (std::filesystem::exists(Numbered(path, n), ec)) std::filesystem::rename(Numbered(path, n), Numbered(path, n + 1), ec);
    }
    std::filesystem::rename(path, Numbered(path, 1), ec);
    if (ec) Log::Warn("event log: could not move ", path, " aside: ", ec.message());
}

void LocalAnalytics::LogEvent(const std::string& name)
{
    if (!config_.eventLog || !collecting_) return;
    const std::string path = EventFile();
    // dump escapes quotes and line breaks in the name, so each event stays on one line.
    const std::string line = nlohmann::json{{"time", IsoTime()}, {"event", name}}.dump() + "\n";
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // With a limit of 1024, a 1000-byte file and a 60-byte line rotate, while 964 plus 60 still
    // fits. A missing file sets ec, and an empty one is never rotated, so a line longer than the
    // limit is still written.
    if (!ec && size > 0 && size + line.size() > config_.maxBytes) Rotate(path);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out || !(out << line) || !out.flush()) Log::Warn("event log: could not write ", path);
}

void LocalAnalytics::Fetch()
{
    if (fetch_ && !fetch_->done) return;
    if (config_.remoteUrl.empty()) {
        Log::Info("remote settings: no address is set; none are fetched");
        // Drops a finished request that was never polled; otherwise the next PollFetch would
        // replace this Failure with the old outcome.
        fetch_.reset();
        last_ = FetchStatus::Failure;
        return;
    }
    NetRequestOptions o;
    o.timeoutSeconds = config_.fetchTimeout;
    fetch_ = Network::Get(config_.remoteUrl, o);
    last_ = FetchStatus::Pending;
}

FetchStatus LocalAnalytics::PollFetch()
{
    if (!fetch_ || !fetch_->done) return last_;
    // Taking the handle out makes each result count once; later polls return the remembered last_.
    const NetHandle f = std::move(fetch_);
    fetch_.reset();
    // Failure is assumed, and only a parsed object changes it. Every other branch leaves fetched_
    // alone, so a later Activate reapplies the last good values.
    last_ = FetchStatus::Failure;
    if (!f->ok) {
        Log::Warn("remote settings: ", config_.remoteUrl, ": ", f->error);
    } else if (f->status != 200) {
        // Even other 2xx answers count as failures.
        Log::Warn("remote settings: ", config_.remoteUrl, " answered ", f->status);
    } else if (f->body.size() >= NetRequestOptions{}.maxBytes) {
        Log::Warn("remote settings: ", config_.remoteUrl, " answered more than ", f->body.size(), " bytes");
    } else {
        nlohmann::json j = nlohmann::json::parse(f->body, nullptr, false);
        if (!j.is_object()) {
            Log::Warn("remote settings: ", config_.remoteUrl, " did not answer a JSON object");
        } else {
            fetched_ = std::move(j);
            last_ = FetchStatus::Success;
        }
    }
    return last_;
}

void LocalAnalytics::Activate() { active_ = fetched_; }

nlohmann::json LocalAnalytics::GetValue(const std::string& key) const
{
    const auto it = active_.find(key);
    return it == active_.end() ? nlohmann::json() : *it;
}

} // namespace qm
