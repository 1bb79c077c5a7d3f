#pragma once
// FontRegistry: font names → font files (and face index in a collection), with
// a fallback chain per font so that one label can mix scripts. Defaults, at
// their Debian paths:
//   "NotoSans"    NotoSans-Regular.ttf (Latin, Vietnamese, Cyrillic)
//   "NotoSansJP", "NotoSansKR", "NotoSansSC", "NotoSansTC"  faces 0-3 of NotoSansCJK-Regular.ttc
//   "NotoSansDevanagari"  NotoSansDevanagari-Regular.ttf (Hindi)
// Every font falls back to NotoSans, JP, KR, SC, TC, Devanagari in that order (a
// Devanagari label writes its Latin letters in Noto Sans); choose the primary font
// per language to get that language's forms of shared characters.
#include <string>
#include <vector>

namespace qm {

struct FontFace {
    std::string name;
    std::string path;
    int index = 0;
};

class FontRegistry {
public:
    static FontRegistry& Shared();
    /// Adds or replaces a font. Files are opened only when a glyph is needed.
    void Register(const std::string& name, const std::string& path, int faceIndex = 0);
    /// The face id of a font name, -1 when unknown.
    int Find(const std::string& name) const;
    /// The face id of the first font at `path` with face index `index`, -1 when none.
    int FindFile(const std::string& path, int index) const;
    /// The font's face, then its fallbacks. An unknown name gives the default chain ("NotoSans" ...).
    std::vector<int> Chain(const std::string& name) const;
    const FontFace& Face(int id) const { return faces_[static_cast<std::size_t>(id)]; }

private:
    FontRegistry();
    std::vector<FontFace> faces_;
};

} // namespace qm
