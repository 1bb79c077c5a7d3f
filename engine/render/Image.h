#pragma once
// Image: RGBA8 pixels in memory, rows top to bottom, with PNG reading and writing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; ///< width * height * 4 bytes, first row at the top

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* Pixel(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4; }
    const std::uint8_t* Pixel(int x, int y) const { return const_cast<Image*>(this)->Pixel(x, y); }

    /// Multiplies colour by alpha in place (textures are kept premultiplied).
    void Premultiply();

    /// Reads an 8-bit PNG of any colour type, converted to RGBA. nullopt (and `error` set) when the
    /// file is missing or not a PNG.
    static std::optional<Image> LoadPng(const std::string& path, std::string* error = nullptr);
    /// Writes RGBA8 as PNG. False (and `error` set) when the file cannot be written.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
};

} // namespace qm
