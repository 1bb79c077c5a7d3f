// qm_pack_atlas: turns one folder of sprite sources into a packed atlas.
//   qm_pack_atlas --rsvg rsvg-convert --src assets/art/sprites --out build/assets/atlases/sprites --work DIR
// Every *.svg becomes a sprite named after its file (rasterised by rsvg-convert at its own size
// times the manifest's "scale"); atlas.json may add generated shapes and per-sprite pivots and
// slicing borders:
//   {"pixelsPerUnit": 128, "scale": 1,
//    "sprites": {"wall": {"border": [24, 24, 24, 24]}, "pin": {"pivot": [0.5, 0.5]}},
//    "generate": [{"name": "blob", "shape": "softdisc", "size": 64}, {"name": "white", "shape": "square", "size": 16}]}
// "withText": true marks an interface's atlas that the game draws from the text's own texture
// (at most half as wide and high as that texture), so the interface and its labels batch together.
// Writes <out>.png (straight alpha) and <out>.json (rectangles in pixels, y down).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Image.h"

namespace fs = std::filesystem;
using nlohmann::json;
using qm::Image;

namespace {
struct Source {
    std::string name;
    Image image;
    int x = 0, y = 0;
};

[[noreturn]] void Fail(const std::string& message)
{
    std::cerr << "qm_pack_atlas: " << message << "\n";
    std::exit(1);
}

std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A disc whose alpha falls smoothly from 1 in the middle to 0 at the rim: (1 - r²)².
// Summed with its neighbours it makes the field that metaball passes threshold.
Image SoftDisc(int size)
{
    Image img(size, size);
    const float c = 0.5f * static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - c) / c, dy = (static_cast<float>(y) + 0.5f - c) / c;
            const float r2 = dx * dx + dy * dy;
            const float a = r2 >= 1 ? 0 : (1 - r2) * (1 - r2);
            std::uint8_t* p = img.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
    return img;
}

int NextPow2(int v)
{
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
} // namespace

int main(int argc, char** argv)
{
    std::string rsvg = "rsvg-convert", src, out, work;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--rsvg") rsvg = v;
        else if (k == "--src") src = v;
        else if (k == "--out") out = v;
        else if (k == "--work") work = v;
        else Fail("unknown option " + k);
    }
    if (src.empty() || out.empty() || work.empty()) Fail("usage: --src DIR --out PATH --work DIR [--rsvg PROGRAM]");
    json manifest = json::object();
    if (fs::exists(fs::path(src) / "atlas.json")) {
        std::ifstream in(fs::path(src) / "atlas.json");
        try {
            manifest = json::parse(in);
        } catch (const std::exception& e) {
            Fail((fs::path(src) / "atlas.json").string() + ": " + e.what());
        }
    }
    const float scale = manifest.value("scale", 1.0f);
    const float ppu = manifest.value("pixelsPerUnit", 100.0f);
    fs::create_directories(work);
    fs::create_directories(fs::path(out).parent_path());

    std::vector<Source> sources;
    std::vector<fs::path> svgs;
    for (const auto& e : fs::directory_iterator(src)) {
        if (e.path().extension() == ".svg") svgs.push_back(e.path());
    }
    std::sort(svgs.begin(), svgs.end());
    for (const fs::path& svg : svgs) {
        const fs::path png = fs::path(work) / (svg.stem().string() + ".png");
        char zoom[32];
        std::snprintf(zoom, sizeof zoom, "%g", static_cast<double>(scale));
        const std::string cmd = Quote(rsvg) + " --zoom " + zoom + " -o " + Quote(png.string()) + " " + Quote(svg.string());
        if (std::system(cmd.c_str()) != 0) Fail("rsvg-convert failed on " + svg.string());
        std::string error;
        auto img = Image::LoadPng(png.string(), &error);
        if (!img) Fail(error);
        sources.push_back({svg.stem().string(), std::move(*img)});
    }
    for (const auto& g : manifest.value("generate", json::array())) {
        const std::string shape = g.value("shape", "");
        const int side = g.value("size", 64);
        if (shape == "softdisc") {
            sources.push_back({g.at("name").get<std::string>(), SoftDisc(side)});
        } else if (shape == "square") {
            Image img(side, side);
            std::fill(img.rgba.begin(), img.rgba.end(), std::uint8_t{255});
            sources.push_back({g.at("name").get<std::string>(), std::move(img)});
        } else {
            Fail("unknown generated shape '" + shape + "'");
        }
    }
    if (sources.empty()) Fail("no sprites in " + src);

    // Shelf packing, tallest first, 2 px apart so filtering never bleeds between sprites.
    constexpr int PAD = 2;
    std::vector<Source*> order;
    int widest = 0;
    for (auto& s : sources) {
        order.push_back(&s);
        widest = std::max(widest, s.image.width + 2 * PAD);
    }
    std::stable_sort(order.begin(), order.end(), [](Source* a, Source* b) { return a->image.height > b->image.height; });
    // Shelves across `width`; returns the atlas height. The width doubles while the atlas would be
    // more than twice as tall as wide, so many large sprites never make a texture taller than phones take.
    auto pack = [&](int width) {
        int x = PAD, y = PAD, shelf = 0;
        for (Source* s : order) {
            if (x + s->image.width + PAD > width) {
                x = PAD;
                y += shelf + PAD;
                shelf = 0;
            }
            s->x = x;
            s->y = y;
            x += s->image.width + PAD;
            shelf = std::max(shelf, s->image.height);
        }
        return NextPow2(y + shelf + PAD);
    };
    int width = std::max(NextPow2(widest), 512);
    int height = pack(width);
    while (height > 2 * width && width < 4096) height = pack(width *= 2);
    Image atlas(width, height);
    json desc = {{"width", width}, {"height", height}, {"pixelsPerUnit", ppu * scale}, {"sprites", json::array()}};
    if (manifest.value("withText", false)) desc["withText"] = true; // drawn from the text's texture
    const json spriteOpts = manifest.value("sprites", json::object());
    for (const Source& s : sources) {
        for (int row = 0; row < s.image.height; ++row) {
            std::copy_n(s.image.Pixel(0, row), s.image.width * 4, atlas.Pixel(s.x, s.y + row));
        }
        json j = {{"name", s.name}, {"x", s.x}, {"y", s.y}, {"w", s.image.width}, {"h", s.image.height}};
        if (auto o = spriteOpts.find(s.name); o != spriteOpts.end()) {
            if (o->contains("pivot")) j["pivot"] = (*o)["pivot"];
            if (o->contains("border")) {
                json b = json::array();
                for (const auto& v : (*o)["border"]) b.push_back(v.get<float>() * scale);
                j["border"] = b;
            }
        }
        desc["sprites"].push_back(j);
    }
    std::string error;
    if (!atlas.SavePng(out + ".png", &error)) Fail(error);
    std::ofstream(out + ".json") << desc.dump(1) << "\n";
    return 0;
}
