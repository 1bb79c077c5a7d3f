#pragma once
// RuntimeVocabularyEntry: the answer to a look-up.
#include <string>

struct RuntimeVocabularyEntry {
    /// The key that answered; empty when the caller's default text was used.
    std::string ID;
    /// The text with its line breaks, or the default text.
    std::string Content;
    std::string FontName;
};
