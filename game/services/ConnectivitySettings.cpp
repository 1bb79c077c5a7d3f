/*
 * Turns the connectivity JSON into a ConnectivitySettings value, logging problems instead of
 * passing them to the caller. Load fetches the text and hands it to Parse, which starts from the
 * defaults and overwrites a field only when its value passes the check. One bad field does not
 * stop the later ones from being read, while text that is missing, unparsable or not an object
 * yields the plain defaults.
 */
#include "game/services/ConnectivitySettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"
#include "engine/scene/Resources.h"

namespace {
constexpr const char* FILE_NAME = "settings/Connectivity.json";

// An absent key is silent and leaves `out` as it was; a value of another type is logged and also
// leaves it.
void ReadText(const nlohmann::json& j, const char* key, std::string& out, const std::string& source)
{
    if (!j.contains(key)) return;
    if (j[key].is_string()) out = j[key].get<std::string>();
    else qm::Log::Error(source, ": \"", key, "\" must be a text");
}
} // namespace

ConnectivitySettings ConnectivitySettings::Load()
{
    const auto text = qm::Resources::ReadText(FILE_NAME);
    if (!text) {
        qm::Log::Error(FILE_NAME, " not found: the connectivity check has nothing to contact");
        return {};
    }
    return Parse(*text, FILE_NAME);
}

ConnectivitySettings ConnectivitySettings::Parse(const std::string& text, const std::string& source)
{
    ConnectivitySettings s;
    nlohmann::json j;
    try {
        j = qm::ParseStrictJson(text); // a key given twice is refused, not silently the second
    } catch (const qm::JsonError& e) {
        qm::Log::Error(source, e.where.empty() ? "" : ": at " + e.where, ": ", e.what(), "; the connectivity check has nothing to contact");
        return s;
    }
    if (!j.is_object()) {
        qm::Log::Error(source, ": not a JSON object; the connectivity check has nothing to contact");
        return s;
    }
    if (j.contains("hosts")) {
        if (!j["hosts"].is_array()) qm::Log::Error(source, ": \"hosts\" must be a list of addresses");
        else {
            for (const auto& h : j["hosts"]) {
                // Entries are judged singly: ["a", "", 5] keeps "a" and logs two errors, so one
                // bad entry does not cost the others.
                if (h.is_string() && !h.get<std::string>().empty()) s.hosts.push_back(h.get<std::string>());
                else qm::Log::Error(source, ": \"hosts\" holds ", h.dump(), ", which is no address");
            }
        }
    }
    if (j.contains("pingPort")) {
        if (j["pingPort"].is_number_integer() && j["pingPort"].get<int>() >= 1 && j["pingPort"].get<int>() <= 65535) s.pingPort = j["pingPort"].get<int>();
        else qm::Log::Error(source, ": \"pingPort\" must be a port number from 1 to 65535");
    }
    ReadText(j, "searchPage", s.searchPage, source);
    ReadText(j, "securePage", s.securePage, source);
    ReadText(j, "timeService", s.timeService, source);
    if (j.contains("requestTimeout")) {
        // Zero is refused but 120 itself passes; whole numbers and fractions such as 0.5 both
        // count.
        if (j["requestTimeout"].is_number() && j["requestTimeout"].get<double>() > 0 && j["requestTimeout"].get<double>() <= 120) {
            s.requestTimeout = j["requestTimeout"].get<double>();
        } else {
            qm::Log::Error(source, ": \"requestTimeout\" must be seconds above 0 and at most 120");
        }
    }
    return s;
}
