#pragma once
// StrictJson: reading data files that people write by hand. On top of JSON's
// own rules it refuses what would otherwise slip through silently: the same key
// twice in one object (the second would win), nesting deeper than a file needs,
// and files too big for a phone to hold.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace qm {

inline constexpr int MAX_JSON_DEPTH = 64;
inline constexpr std::size_t MAX_JSON_BYTES = 16u << 20;

/// What is wrong and where: `where` is the path of keys and list positions to it ("children/3/name").
struct JsonError : std::runtime_error {
    JsonError(std::string at, const std::string& message) : std::runtime_error(message), where(std::move(at)) {}
    std::string where;
};

/// Parses `text`; throws JsonError for bad JSON, a key given twice in one object, nesting deeper
/// than MAX_JSON_DEPTH and texts longer than MAX_JSON_BYTES.
nlohmann::json ParseStrictJson(const std::string& text);
/// The same for readers that fall back to their defaults: a value that is_discarded() instead of
/// the throw, and `why` ("at <where>: <what>") when given.
nlohmann::json ParseStrictJsonOrDiscarded(const std::string& text, std::string* why = nullptr);

} // namespace qm
