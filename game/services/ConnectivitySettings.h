#pragma once
// ConnectivitySettings: what the connectivity check contacts, read from
// settings/Connectivity.json. Nothing is compiled in: a missing or broken file
// leaves no host to ping and no page to ask, so every check answers false.
#include <string>
#include <vector>

struct ConnectivitySettings {
    std::vector<std::string> hosts; ///< ping targets, "address" or "address:port"
    int pingPort = 53;
    std::string searchPage;  ///< asked first, over plain http
    std::string securePage;  ///< asked next, over https (twice)
    std::string timeService; ///< asked last; answers the current UTC time as JSON
    double requestTimeout = 10; ///< seconds any one request may take

    /// Reads settings/Connectivity.json below the asset roots; a problem is logged with the file
    /// and the field, and that field keeps its default.
    static ConnectivitySettings Load();
    /// The same from a text (the file's content); `source` names it in messages.
    static ConnectivitySettings Parse(const std::string& text, const std::string& source);
};
