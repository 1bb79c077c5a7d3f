// Baselines of the scene core: a frame of many small behaviours, and copying a
// level-sized template.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"

using namespace qm;

namespace {
// The cheapest possible update, so the frame time measured below is mostly the scene's own cost of
// reaching each component.
class Idle : public Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

void BM_FrameOfIdleComponents(benchmark::State& state)
{
    Scene scene;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) scene.CreateObject("o" + std::to_string(i))->AddComponent<Idle>();
    // One frame runs untimed, so work the scene does once for new objects stays out of the figure.
    scene.Frame(1.0f / 60);
    for (auto _ : state) scene.Frame(1.0f / 60);
    // Counts component updates rather than frames: with n = 2000, ten iterations are reported as
    // 20,000 items.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfIdleComponents)->Arg(2000);

class Part : public Component {
public:
    float speed = 1;
    Ref<Node> target;
    static void Describe(FieldTable<Part>& f) { f.Field("speed", &Part::speed).Field("target", &Part::target); }
};
QM_COMPONENT(Part)

std::shared_ptr<const Template> MakeTemplate(int objects)
{
    nlohmann::json root = {{"name", "root"}, {"children", nlohmann::json::array()}};
    // 20 groups of (objects/20 - 1) leaves, each leaf pointing at its group's first child.
    const int groups = 20, leaves = objects / groups - 1;
    // For 200 objects, leaves is 200 / 20 - 1 = 9, so 20 groups of one parent and 9 leaves make
    // 200, with the root on top. The division rounds down: 210 gives the same tree.
    for (int g = 0; g < groups; ++g) {
        nlohmann::json group = {{"name", "g" + std::to_string(g)}, {"children", nlohmann::json::array()}};
        for (int l = 0; l < leaves; ++l) {
            // The path climbs to the group and down again, so it names a leaf of the same group;
            // l0 itself points at l0.
            group["children"].push_back({{"name", "l" + std::to_string(l)},
                                         {"position", {l * 0.1, g * 0.1}},
                                         {"components", {{{"$type", "Part"}, {"speed", 2.0}, {"target", "../l0"}}}}});
        }
        root["children"].push_back(group);
    }
    return Template::FromJson(root, "bench");
}

void BM_InstantiateTemplate(benchmark::State& state)
{
    Scene scene;
    auto t = MakeTemplate(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SceneObject* o = scene.Instantiate(*t);
        // Destroying inside the loop keeps the scene from growing between iterations, so the time
        // covers creation, destruction and the freeing frame together.
        scene.Destroy(o);
        scene.Frame(0); // frees it
    }
    state.counters["objects"] = t->ObjectCount();
}
BENCHMARK(BM_InstantiateTemplate)->Arg(200);

void BM_CloneLiveTree(benchmark::State& state)
{
    Scene scene;
    auto t = MakeTemplate(static_cast<int>(state.range(0)));
    // The source is a live object here, not the parsed template, and it outlasts every copy.
    SceneObject* master = scene.Instantiate(*t);
    master->SetActive(false);
    for (auto _ : state) {
        SceneObject* o = scene.Instantiate(*master);
        scene.Destroy(o);
        scene.Frame(0);
    }
}
BENCHMARK(BM_CloneLiveTree)->Arg(200);
} // namespace
