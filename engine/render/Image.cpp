/*
 * Converts between PNG files and RGBA8 memory through libpng's simplified API. LoadPng leaves
 * alpha straight, so callers that need premultiplied pixels call Premultiply afterwards, once;
 * SavePng writes the bytes as they are.
 */
#include "engine/render/Image.h"

#include <cstdio>
#include <memory>

#include <png.h>

namespace qm {
namespace {
struct FileCloser {
    // unique_ptr doesn't call this for a null file, so a failed fopen needs no check here.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void SetError(std::string* error, std::string message)
{
    if (error) *error = std::move(message);
}
} // namespace

void Image::Premultiply()
{
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100. A second call
        // would darken it again, to 50.
        for (int c = 0; c < 3; ++c) rgba[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((rgba[i + static_cast<std::size_t>(c)] * a + 127) / 255);
    }
}

std::optional<Image> Image::LoadPng(const std::string& path, std::string* error)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        SetError(error, path + ": " + png.message);
        return std::nullopt;
    }
    // Must be set between the two read calls: it picks the layout finish_read converts to, which
    // has to match the four bytes per pixel allocated below.
    png.format = PNG_FORMAT_RGBA;
    Image img(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, img.rgba.data(), 0, nullptr)) {
        SetError(error, path + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return img;
}

bool Image::SavePng(const std::string& path, std::string* error) const
{
    if (Empty()) {
        SetError(error, path + ": empty image");
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        SetError(error, path + ": cannot open for writing");
        return false;
    }
    if (!png_image_write_to_stdio(&png, f.get(), 0, rgba.data(), 0, nullptr)) {
        SetError(error, path + ": " + png.message);
        return false;
    }
    // Buffered bytes may fail to reach the disk only now, and the closer ignores fclose's result.
    if (std::fflush(f.get()) != 0) {
        SetError(error, path + ": write failed");
        return false;
    }
    return true;
}

} // namespace qm
