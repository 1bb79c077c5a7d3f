/*
 * Holds the one analytics service behind a function-local static. Callers fetch it through
 * Service(), which builds the local one on first use, and SetService swaps the pointer.
 */
#include "engine/platform/Analytics.h"

#include "engine/platform/LocalAnalytics.h"

namespace qm {
namespace {
std::unique_ptr<AnalyticsService>& Current()
{
    static std::unique_ptr<AnalyticsService> service;
    return service;
}
} // namespace

const char* ToString(AnalyticsStatus s)
{
    switch (s) {
    case AnalyticsStatus::Unavailable: return "Unavailable";
    case AnalyticsStatus::Available: return "Available";
    case AnalyticsStatus::Missing: return "Missing";
    case AnalyticsStatus::Outdated: return "Outdated";
    }
    return "?";
}

const char* ToString(FetchStatus s)
{
    switch (s) {
    case FetchStatus::Success: return "Success";
    case FetchStatus::Failure: return "Failure";
    case FetchStatus::Pending: return "Pending";
    }
    return "?";
}

AnalyticsService& Analytics::Service()
{
    auto& s = Current();
    // Passing nullptr to SetService leaves the pointer empty, so the next call lands here again
    // and rereads the settings files.
    if (!s) s = std::make_unique<LocalAnalytics>(LocalAnalyticsConfig::FromSettings());
    return *s;
}

void Analytics::SetService(std::unique_ptr<AnalyticsService> service) { Current() = std::move(service); }

} // namespace qm
