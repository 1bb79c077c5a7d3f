/*
 * Loads sprite atlases from JSON and shares them by name. Load looks in the cache first, then
 * reads the text and has FromJson parse and check it; only an atlas that passes is cached. Find
 * turns a sprite name into an index into the frames.
 */
#include "engine/render/SpriteAtlas.h"

#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/scene/Resources.h"

namespace qm {
namespace {
std::map<std::string, std::shared_ptr<const SpriteAtlas>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const SpriteAtlas>> cache;
    return cache;
}
} // namespace

// Failures return nullptr and are not cached, so the next call tries again. A missing PNG is no
// failure: the atlas just gets an empty image path.
std::shared_ptr<const SpriteAtlas> SpriteAtlas::Load(const std::string& name, std::string* error)
{
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string rel = "atlases/" + name + ".json";
    auto text = Resources::ReadText(rel);
    if (!text) {
        if (error) *error = "no atlas '" + name + "' (" + rel + " is missing)";
        return nullptr;
    }
    auto image = Resources::Find("atlases/" + name + ".png");
    try {
        auto atlas = FromJson(name, *text, image.value_or(""));
        cache[name] = atlas;
        return atlas;
    } catch (const std::exception& e) {
        if (error) *error = rel + ": " + e.what();
        return nullptr;
    }
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::FromJson(const std::string& name, const std::string& jsonText,
                                                         const std::string& imagePath)
{
    const auto j = nlohmann::json::parse(jsonText); // throws on bad JSON
    auto a = std::make_shared<SpriteAtlas>();
    a->name_ = name;
    a->imagePath_ = imagePath;
    a->width_ = j.at("width").get<int>();
    a->height_ = j.at("height").get<int>();
    a->pixelsPerUnit_ = j.value("pixelsPerUnit", 100.0f);
    a->withText_ = j.value("withText", false);
    if (a->width_ <= 0 || a->height_ <= 0 || a->pixelsPerUnit_ <= 0) throw std::runtime_error("bad atlas size");
    for (const auto& s : j.at("sprites")) {
        SpriteFrame f;
        f.name = s.at("name").get<std::string>();
        f.x = s.at("x").get<int>();
        f.y = s.at("y").get<int>();
        f.w = s.at("w").get<int>();
        f.h = s.at("h").get<int>();
        // A frame may touch the edge: in a 256-wide atlas, x 192 with w 64 fits, while w 65
        // throws.
        if (f.x < 0 || f.y < 0 || f.w <= 0 || f.h <= 0 || f.x + f.w > a->width_ || f.y + f.h > a->height_)
            throw std::runtime_error("sprite '" + f.name + "' lies outside the atlas");
        if (auto p = s.find("pivot"); p != s.end()) f.pivot = {p->at(0).get<float>(), p->at(1).get<float>()};
        if (auto b = s.find("border"); b != s.end()) {
            for (int i = 0; i < 4; ++i) f.border[i] = b->at(static_cast<std::size_t>(i)).get<float>();
        }
        // Taken before push_back, the size is the new frame's index. If a name repeats, Find
        // returns the later frame.
        a->byName_[f.name] = static_cast<int>(a->frames_.size());
        a->frames_.push_back(std::move(f));
    }
    return a;
}

// Atlases still held elsewhere stay alive, but the next Load builds a new object, so sprites from
// before and after compare unequal.
void SpriteAtlas::ForgetAll() { Cache().clear(); }

int SpriteAtlas::Find(const std::string& sprite) const
{
    auto it = byName_.find(sprite);
    return it == byName_.end() ? -1 : it->second;
}

} // namespace qm
