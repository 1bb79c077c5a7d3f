#pragma once
// VocabulariesAsset: the texts of one language, one entry per key.
// Data file: assets/localization/Vocabularies_<code>.json.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/VocabularyEntry.h"

class VocabulariesAsset {
public:
    std::string _language;
    std::vector<VocabularyEntry> _vocabularyEntries;

    /// The resource path of a language's vocabulary; empty when `code` is not a plain language code
    /// (letters, digits, "_" and "-"), so a stored value can never name another file.
    static std::string ResourceFor(std::string_view code);
    /// Loads the vocabulary of `code`. A missing file gives nullopt quietly; a bad file or code is
    /// logged with the file and the field, and gives nullopt (no entry of it is used).
    static std::optional<VocabulariesAsset> Load(std::string_view code);
    static std::optional<VocabulariesAsset> Parse(const std::string& text, const std::string& file);
    /// `id` without its leading and trailing "/".
    static std::string_view TrimKey(std::string_view id);
};
