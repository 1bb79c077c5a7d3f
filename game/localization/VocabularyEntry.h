#pragma once
// VocabularyEntry: one text (or sprite path) of a vocabulary, as authored.
#include "engine/scene/FieldCodec.h"
#include <string>

enum class VocabularyEntryType { Text = 0, Image = 1 };

struct VocabularyEntry {
    /// The key without leading or trailing "/", e.g. "Common/LevelText".
    std::string ID;
    VocabularyEntryType Type = VocabularyEntryType::Text;
    /// A note for translators; never shown.
    std::string Remark;
    /// The language the entry belongs to; the vocabulary's own language when empty.
    std::string Language;
    std::string FontName;
    /// The text ("|" marks a line break), or for an image the sprite's resource path.
    std::string Content;
};

QM_ENUM_VALUES(VocabularyEntryType, 0, 1)
