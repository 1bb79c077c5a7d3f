/*
 * Keeps a table of font faces by name and works out the order in which to try them. The ids from
 * Find, FindFile and Chain are positions in `faces_`, with -1 for no match in the first two. Paths
 * are stored as given, without a check that the file exists.
 */
#include "engine/render/FontRegistry.h"

namespace qm {
namespace {
constexpr const char* NOTO = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr const char* NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* NOTO_DEVANAGARI = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";
const char* const FALLBACKS[] = {"NotoSans", "NotoSansJP", "NotoSansKR", "NotoSansSC", "NotoSansTC", "NotoSansDevanagari"};
} // namespace

FontRegistry& FontRegistry::Shared()
{
    static FontRegistry r;
    return r;
}

FontRegistry::FontRegistry()
{
    Register("NotoSans", NOTO, 0);
    // These four names share one collection file; the index picks the face inside it.
    Register("NotoSansJP", NOTO_CJK, 0);
    Register("NotoSansKR", NOTO_CJK, 1);
    Register("NotoSansSC", NOTO_CJK, 2);
    Register("NotoSansTC", NOTO_CJK, 3);
    Register("NotoSansDevanagari", NOTO_DEVANAGARI, 0);
}

void FontRegistry::Register(const std::string& name, const std::string& path, int faceIndex)
{
    // A known name is overwritten in place, so its id stays the same.
    for (FontFace& f : faces_) {
        if (f.name == name) {
            f.path = path;
            f.index = faceIndex;
            return;
        }
    }
    faces_.push_back({name, path, faceIndex});
}

int FontRegistry::Find(const std::string& name) const
{
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int FontRegistry::FindFile(const std::string& path, int index) const
{
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i].path == path && faces_[i].index == index) return static_cast<int>(i);
    }
    return -1;
}

// The wanted face comes first, then the fallbacks without repeating it. With only the built-in
// faces, "NotoSansKR" gives 2, 0, 1, 3, 4, 5; an unknown name starts from "NotoSans" and gives 0
// to 5.
std::vector<int> FontRegistry::Chain(const std::string& name) const
{
    std::vector<int> chain;
    int first = Find(name);
    if (first < 0) first = Find("NotoSans");
    if (first >= 0) chain.push_back(first);
    for (const char* fb : FALLBACKS) {
        const int id = Find(fb);
        if (id >= 0 && id != first) chain.push_back(id);
    }
    return chain;
}

} // namespace qm
