#pragma once
// Reading the localization data files: small checked accessors that name the
// offending field when a file is not as expected.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace loc_json {

/// A bad field; `what()` is its path in the file, a colon and the problem.
struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The text at `key`, or `def` when the key is missing or null; anything else is a BadField.
inline std::string Text(const nlohmann::json& o, const char* key, const std::string& where, const std::string& def = {})
{
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return def;
    if (!it->is_string()) throw BadField(where + "." + key + ": expected a text");
    return it->get<std::string>();
}

inline std::string RequiredText(const nlohmann::json& o, const char* key, const std::string& where)
{
    if (!o.contains(key)) throw BadField(where + "." + key + ": missing");
    return Text(o, key, where);
}

inline int Int(const nlohmann::json& o, const char* key, const std::string& where, int def)
{
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return def;
    if (!it->is_number_integer()) throw BadField(where + "." + key + ": expected a whole number");
    return it->get<int>();
}

/// The array at `key` (an empty one when missing).
inline const nlohmann::json& Array(const nlohmann::json& o, const char* key, const std::string& where)
{
    static const nlohmann::json EMPTY = nlohmann::json::array();
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return EMPTY;
    if (!it->is_array()) throw BadField(where + "." + key + ": expected a list");
    return *it;
}

inline void RequireObject(const nlohmann::json& o, const std::string& where)
{
    if (!o.is_object()) throw BadField(where + ": expected an object");
}

} // namespace loc_json
