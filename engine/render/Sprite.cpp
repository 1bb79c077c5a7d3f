/*
 * Resolves "atlas/sprite" names into a shared atlas plus a frame index, and lets template fields
 * load through the same path.
 */
#include "engine/render/Sprite.h"

#include <stdexcept>

namespace qm {

Sprite Sprite::Load(const std::string& name)
{
    // The last slash splits the name, so atlas names may contain slashes: "ui/icons/star" is
    // sprite "star" in atlas "ui/icons". "star", "/star" and "ui/" all throw.
    const auto slash = name.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == name.size())
        throw std::runtime_error("sprite names are \"atlas/sprite\", not '" + name + "'");
    std::string error;
    auto atlas = SpriteAtlas::Load(name.substr(0, slash), &error);
    if (!atlas) throw std::runtime_error(error);
    const int index = atlas->Find(name.substr(slash + 1));
    if (index < 0) throw std::runtime_error("no sprite '" + name.substr(slash + 1) + "' in atlas '" + atlas->Name() + "'");
    return Sprite(std::move(atlas), index);
}

Vec2 Sprite::WorldSize() const
{
    if (!Valid()) return {};
    const float ppu = atlas_->PixelsPerUnit();
    return {static_cast<float>(Frame().w) / ppu, static_cast<float>(Frame().h) / ppu};
}

std::string Sprite::Name() const { return Valid() ? atlas_->Name() + "/" + Frame().name : std::string(); }

// Null or "" clears the sprite. A failed lookup leaves v as it was and is rethrown as FieldError.
void FieldCodec<Sprite>::Load(Sprite& v, const nlohmann::json& j, FieldLoadContext&)
{
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v = Sprite();
        return;
    }
    if (!j.is_string()) detail::Expected("a sprite name \"atlas/sprite\"", j);
    try {
        v = Sprite::Load(j.get<std::string>());
    } catch (const std::runtime_error& e) {
        throw FieldError(e.what());
    }
}

} // namespace qm
