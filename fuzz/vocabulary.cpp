// A language's vocabulary file: any bytes give a vocabulary or nothing (logged), never a crash.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/localization/VocabulariesAsset.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qm::fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto v = VocabulariesAsset::Parse(text, "localization/Vocabularies_fuzz.json")) {
        for (const VocabularyEntry& e : v->_vocabularyEntries) if (e.ID.empty() || VocabulariesAsset::TrimKey(e.ID).size() != e.ID.size()) std::abort(); // keys are stored trimmed
    }
    return 0;
}
