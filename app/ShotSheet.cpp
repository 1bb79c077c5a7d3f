/*
 * Turns a range of one mode's levels into a single PNG of tiles. ShootSheet checks the options,
 * keeps the levels whose files exist, and lets a few threads run one child process per level, each
 * told to write its picture into a temporary folder. Once the threads have joined, the loaded
 * pictures are laid out with Paste, or a red tile where none loaded, and Number draws the level
 * number below. A stop request is checked before the drawing and again after the saving.
 */
#include "app/ShotSheet.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "app/ChildRun.h"
#include "app/StopSignals.h"
#include "engine/render/Image.h"
#include "engine/scene/Resources.h"
#include "game/core/GameMode.h"
#include "game/core/LevelManager.h"

namespace qm::app {
namespace {

// Tiles are half the 540x960 asked of each child, so Paste then averages whole 2x2 blocks. A
// column takes 270 + 12 = 282 pixels and a row 480 + 56 + 12 = 548.
constexpr int TILE_W = 270, TILE_H = 480, LABEL_H = 56, GAP = 12;

// Digits 3 wide and 5 high, a row of bits each, for the level numbers.
constexpr unsigned char DIGITS[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
                                         {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

// Clips to the image, so a rectangle partly or wholly outside it is cut or skipped.
void Fill(Image& img, int x0, int y0, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    for (int y = std::max(0, y0); y < std::min(img.height, y0 + h); ++y) {
        for (int x = std::max(0, x0); x < std::min(img.width, x0 + w); ++x) {
            std::uint8_t* p = img.Pixel(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    }
}

// Centres n on cx. Each digit is 3 cells and a gap of one, with no gap after the last: 12 at scale
// 7 is 2 * 28 - 7 = 49 pixels wide. n must not be negative, as a minus sign has no entry in
// DIGITS.
void Number(Image& img, int n, int cx, int y0, int scale)
{
    const std::string text = std::to_string(n);
    const int w = static_cast<int>(text.size()) * 4 * scale - scale;
    int x = cx - w / 2;
    for (char ch : text) {
        const auto& rows = DIGITS[ch - '0'];
        // Bit 4 is the left column, so a row of 6 lights the left and middle cells.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (rows[r] & (4 >> c)) Fill(img, x + c * scale, y0 + r * scale, scale, scale, 255, 236, 170);
        x += 4 * scale;
    }
}

// Box-filtered down to the tile's size.
void Paste(Image& sheet, const Image& shot, int x0, int y0)
{
    for (int y = 0; y < TILE_H; ++y) {
        for (int x = 0; x < TILE_W; ++x) {
            // At least one source pixel is taken even when the shot is smaller than the tile,
            // which keeps count above zero for the division.
            const int sx0 = x * shot.width / TILE_W, sx1 = std::max(sx0 + 1, (x + 1) * shot.width / TILE_W);
            const int sy0 = y * shot.height / TILE_H, sy1 = std::max(sy0 + 1, (y + 1) * shot.height / TILE_H);
            unsigned sum[3] = {0, 0, 0}, count = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const std::uint8_t* p = shot.Pixel(sx, sy);
                    sum[0] += p[0], sum[1] += p[1], sum[2] += p[2], ++count;
                }
            std::uint8_t* d = sheet.Pixel(x0 + x, y0 + y);
            for (int i = 0; i < 3; ++i) d[i] = static_cast<std::uint8_t>(sum[i] / count);
            d[3] = 255;
        }
    }
}

} // namespace

int ShootSheet(const Options& o)
{
    const std::string modeText = o.Get("mode", "Block");
    GameMode mode{};
    if (!ParseMode(modeText, mode)) throw UsageError("unknown mode '" + modeText + "' (Block, Gold, Tower, Goblin, Sword)");
    const std::string out = o.Get("out");
    if (out.empty()) throw UsageError("shot --sheet needs --out FILE.png");
    int first = 1, last = ModeLevelCount(mode);
    bool given = false;
    if (o.Has("levels")) {
        const std::string t = o.Get("levels");
        char extra = 0;
        // The %c catches trailing text: 3-7 converts two values, 3-7x three and is refused. A lone
        // 5 converts one and goes on to the second pattern.
        if (std::sscanf(t.c_str(), "%d-%d%c", &first, &last, &extra) != 2) {
            if (std::sscanf(t.c_str(), "%d%c", &first, &extra) != 1) throw UsageError("--levels needs A-B or N, not '" + t + "'");
            last = first;
        }
        if (first < 1 || last < first || last > ModeLevelCount(mode))
            throw UsageError("--levels " + t + " is not a range of levels of mode " + modeText + " (1-" + std::to_string(ModeLevelCount(mode)) + ")");
        given = true;
    }
    const std::string at = o.Get("at", "1.5");
    const long columns = o.Integer("columns", 5);
    if (columns < 1 || columns > 20) throw UsageError("--columns must be 1 to 20");

    std::vector<int> wanted;
    for (int n = first; n <= last; ++n)
        if (Resources::Find("levels/" + LevelManager::LevelPath(n, mode) + ".json")) wanted.push_back(n);
        else if (given) std::fprintf(stderr, "quillmoor: %s has no level %d; left out\n", ModeName(mode), n);
    if (wanted.empty()) throw UsageError(std::string("mode ") + ModeName(mode) + " has no level files in that range");

    // Each level in a child shot of its own, a few at once.
    const TempFolder scratch("quillmoor-sheet");
    if (!scratch.Made()) throw std::runtime_error("cannot make a temporary folder for the pictures");
    const std::filesystem::path dir = scratch.Path();
    // Sized before the threads start, so each writes only the slot of the index it claimed and
    // needs no lock.
    std::vector<Image> shots(wanted.size());
    std::vector<std::string> errors(wanted.size());
    std::atomic<std::size_t> next{0};
    const std::vector<std::string> roots = AssetRootArgs();
    auto work = [&] {
        for (std::size_t i; !StopRequested() && (i = next++) < wanted.size();) {
            const std::string file = (dir / (std::to_string(wanted[i]) + ".png")).string();
            std::vector<std::string> a = roots;
            a.insert(a.end(), {"shot", "--mode", ModeName(mode), "--level", std::to_string(wanted[i]), "--at", at, "--size", "540x960", "--out", file});
            const ChildResult c = RunSelf(a, 300);
            std::string error;
            // A picture that loads decides success, not the child's exit code.
            if (auto img = Image::LoadPng(file, &error)) shots[i] = std::move(*img);
            else errors[i] = c.err.empty() ? error : c.err;
        }
    };
    std::vector<std::thread> workers;
    // hardware_concurrency may give 0, which the clamp lifts to one job; 6 gives 3, and 32 is held
    // to 8.
    const unsigned jobs = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u);
    for (unsigned i = 0; i < std::min<std::size_t>(jobs, wanted.size()); ++i) workers.emplace_back(work);
    for (auto& w : workers) w.join();
    if (StopRequested()) return StoppedExit();

    const int cols = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(columns), wanted.size()));
    // Rounded up: 7 levels in 5 columns need (7 + 4) / 5 = 2 rows, a sheet of 1422 by 1108.
    const int rows = static_cast<int>((wanted.size() + static_cast<std::size_t>(cols) - 1) / static_cast<std::size_t>(cols));
    Image sheet(GAP + cols * (TILE_W + GAP), GAP + rows * (TILE_H + LABEL_H + GAP));
    Fill(sheet, 0, 0, sheet.width, sheet.height, 40, 32, 28);
    int failed = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const int x = GAP + static_cast<int>(i % static_cast<std::size_t>(cols)) * (TILE_W + GAP);
        const int y = GAP + static_cast<int>(i / static_cast<std::size_t>(cols)) * (TILE_H + LABEL_H + GAP);
        if (!shots[i].Empty()) {
            Paste(sheet, shots[i], x, y);
        } else {
            Fill(sheet, x, y, TILE_W, TILE_H, 120, 20, 20); // a red tile: this level could not be pictured
            std::string e = errors[i];
            while (!e.empty() && e.back() == '\n') e.pop_back();
            std::fprintf(stderr, "quillmoor: %s %d: %s\n", ModeName(mode), wanted[i], e.c_str());
            ++failed;
        }
        Number(sheet, wanted[i], x + TILE_W / 2, y + TILE_H + 10, 7);
    }
    std::string error;
    const bool saved = WriteWhole(out, [&](const std::string& part, std::string* e) { return sheet.SavePng(part, e); }, &error);
    // Asked before saved is looked at, because a stop also makes WriteWhole fail and should end
    // with the signal's code.
    if (StopRequested()) return StoppedExit();
    if (!saved) {
        std::fprintf(stderr, "quillmoor: cannot write the picture: %s\n", error.c_str());
        return 1;
    }
    // A sheet with red tiles is still written, but the exit code tells of them.
    return failed ? 1 : 0;
}

} // namespace qm::app
