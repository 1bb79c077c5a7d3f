// What pins cost while liquid rests on them: a frame of two pull pins holding a
// heap of 300 droplets, against the same frame with the pins' touch areas off,
// and against plain static bars of the same size (no pin behaviour at all).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/input/TouchPin.h"

using namespace qm;

namespace {
enum Variant { PINS = 0, PINS_WITHOUT_TOUCH_AREAS = 1, STATIC_BARS = 2 };

nlohmann::json Wall(const char* name, float x, float y, float w, float h)
{
    return {{"name", name}, {"position", {x, y}}, {"components", {{{"$type", "BoxCollider2D"}, {"size", {w, h}}}}}};
}

nlohmann::json Bar(const char* name, float x, float rotation, bool pin)
{
    if (pin) return {{"template", "prefabs/Pin"}, {"name", name}, {"position", {x, 0}}, {"rotation", rotation}};
    return {{"name", name}, {"tag", "Pin"}, {"position", {x, 0}}, {"rotation", rotation},
            {"components", {{{"$type", "BoxCollider2D"}, {"size", {0.24, 2.4}}}}}};
}

std::shared_ptr<const Template> Level(bool pins, int droplets)
{
    nlohmann::json root = {{"name", "level"}, {"children", nlohmann::json::array()}};
    auto& c = root["children"];
    c.push_back(Wall("left", -2.55f, 0, 0.3f, 8));
    c.push_back(Wall("right", 2.55f, 0, 0.3f, 8));
    c.push_back(Wall("floor", 0, -3.5f, 5.4f, 0.3f));
    // Two pins meeting in the middle, their outer ends in the walls' slots.
    c.push_back(Bar("pin_left", -1.22f, 90, pins));
    c.push_back(Bar("pin_right", 1.22f, -90, pins));
    for (int i = 0; i < droplets; ++i) {
        const float x = -2.0f + 0.21f * static_cast<float>(i % 20), y = 0.3f + 0.21f * static_cast<float>(i / 20);
        c.push_back({{"name", "drop " + std::to_string(i)}, {"tag", "Metaball_liquid"}, {"layer", 4}, {"position", {x, y}},
                     {"components", {{{"$type", "Body2D"}, {"freezeRotation", true}}, {{"$type", "CircleCollider2D"}, {"radius", 0.1}}}}});
    }
    return Template::FromJson(root, "bench pins");
}

void BM_FrameWithLiquidOnPins(benchmark::State& state)
{
    const auto variant = static_cast<Variant>(state.range(0));
    const auto level = Level(variant != STATIC_BARS, 300);
    constexpr int FRAMES = 120; // the heap drops onto the pins and piles up: two seconds, all awake
    float heapTop = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        SceneObject* root = scene->Instantiate(*level);
        if (variant == PINS_WITHOUT_TOUCH_AREAS) {
            for (TouchPin* p : root->GetComponentsInChildren<TouchPin>()) p->GetComponent<BoxCollider2D>()->SetEnabled(false);
        }
        scene->Frame(1.0f / 60);
        state.ResumeTiming();
        for (int i = 0; i < FRAMES; ++i) scene->Frame(1.0f / 60);
        state.PauseTiming();
        heapTop = 0;
        int drops = 0;
        for (Node* n : root->node().Children()) {
            if (n->object().name.rfind("drop", 0) != 0) continue;
            heapTop = std::max(heapTop, n->Position().y);
            ++drops;
        }
        state.counters["drops"] = drops;
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * FRAMES);
    state.counters["heapTop"] = heapTop; // the same heap on the same bars in every variant
    state.SetLabel(variant == PINS ? "pins" : variant == PINS_WITHOUT_TOUCH_AREAS ? "pins, touch areas off" : "static bars");
}
BENCHMARK(BM_FrameWithLiquidOnPins)->Arg(PINS)->Arg(PINS_WITHOUT_TOUCH_AREAS)->Arg(STATIC_BARS)->Unit(benchmark::kMicrosecond);
} // namespace
