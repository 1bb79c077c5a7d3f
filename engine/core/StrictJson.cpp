#include "engine/core/StrictJson.h"

#include <set>
#include <vector>

namespace qm {

nlohmann::json ParseStrictJson(const std::string& text)
{
    using Json = nlohmann::json;
    if (text.size() > MAX_JSON_BYTES) {
        throw JsonError("", "the file is " + std::to_string(text.size() >> 20) + " MiB; at most " + std::to_string(MAX_JSON_BYTES >> 20) +
                                " MiB are read");
    }
    // Where the parser is: one entry per open object or list, with the keys seen so far in an object.
    struct Open {
        bool isObject;
        std::set<std::string> keys;
        std::string key;  // the current key of an object
        long index = -1;  // the current position in a list
    };
    std::vector<Open> open;
    // `reading`: the parser stopped inside a value not yet counted (a list's next item).
    auto where = [&](bool reading = false) {
        std::string s;
        for (std::size_t i = 0; i < open.size(); ++i) {
            const Open& o = open[i];
            const long index = reading && i + 1 == open.size() ? o.index + 1 : o.index;
            const std::string part = o.isObject ? o.key : index < 0 ? std::string() : std::to_string(index);
            if (part.empty()) continue;
            s += (s.empty() ? "" : "/") + part;
        }
        return s;
    };
    auto countItem = [&] {
        if (!open.empty() && !open.back().isObject) ++open.back().index;
    };
    Json::parser_callback_t callback = [&](int depth, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            countItem();
            if (depth >= MAX_JSON_DEPTH) throw JsonError(where(), "nesting deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels");
            open.push_back({event == Json::parse_event_t::object_start, {}, {}, -1});
            break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            if (!open.empty()) open.pop_back();
            break;
        case Json::parse_event_t::key: {
            const std::string key = parsed.get<std::string>();
            if (!open.empty()) {
                open.back().key = key;
                if (!open.back().keys.insert(key).second) throw JsonError(where(), "the key \"" + key + "\" is given twice in one object");
            }
            break;
        }
        case Json::parse_event_t::value:
            // A value inside a list is one item; a value after a key belongs to that key.
            if (!open.empty() && !open.back().isObject) ++open.back().index;
            break;
        }
        return true;
    };
    try {
        return Json::parse(text, callback);
    } catch (const Json::parse_error& e) {
        throw JsonError(where(true), std::string("not valid JSON: ") + e.what());
    } catch (const Json::out_of_range& e) {
        // 1e400 and the like: no field holds it, and the parser says so by throwing.
        throw JsonError(where(true), std::string("a number too big for any field: ") + e.what());
    }
}

nlohmann::json ParseStrictJsonOrDiscarded(const std::string& text, std::string* why)
{
    try {
        return ParseStrictJson(text);
    } catch (const JsonError& e) {
        if (why) *why = (e.where.empty() ? "" : "at " + e.where + ": ") + e.what();
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

} // namespace qm
