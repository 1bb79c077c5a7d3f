// Laying out one interface line per script: shaping (HarfBuzz), picking faces and placing
// glyphs, with the glyphs already in the atlas, as a label does when its text changes.
// Side by side: Latin, Vietnamese with stacked marks, Devanagari with conjuncts, Japanese.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/GlyphCache.h"
#include "engine/render/TextLayout.h"

using namespace qm;

namespace {
struct Line {
    const char* font;
    const char* text;
};
const Line LINES[] = {
    {"NotoSans", "Do you really want to leave the game?"},
    {"NotoSans", "Bạn có thật sự muốn rời trò chơi không?"},
    {"NotoSansDevanagari", "क्या आप सच में गेम छोड़ना चाहते हैं?"},
    {"NotoSansJP", "本当にゲームを終了しますか？"},
};

void BM_LayoutLine(benchmark::State& state)
{
    const Line& line = LINES[state.range(0)];
    GlyphCache cache(2048);
    TextStyle style;
    style.font = line.font;
    style.pixelSize = 48;
    style.maxWidth = 900;
    style.outline = 3;
    TextLayout layout;
    layout.Build(line.text, style, cache); // the glyphs into the atlas once
    for (auto _ : state) {
        layout.Build(line.text, style, cache);
        benchmark::DoNotOptimize(layout.Quads().data());
    }
    state.counters["quads"] = static_cast<double>(layout.Quads().size());
}
BENCHMARK(BM_LayoutLine)->ArgName("latin0_vi1_hindi2_jp3")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
} // namespace
