// Skeletal animation cost per actor and frame: advancing track 0 and posing a
// rig of the size an actor has (about 24 parts, every bone keyed).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/AnimationState.h"

using namespace qm;

namespace {

// Bones form a binary tree: b1 and b2 hang on b0, b3 and b4 on b1. The root gets neither sprite
// nor keys, so 24 bones mean 23 animated parts.
std::shared_ptr<const SkeletonData> Rig(int bones)
{
    nlohmann::json j;
    j["bones"].push_back({{"name", "b0"}});
    nlohmann::json tracks = nlohmann::json::object();
    for (int i = 1; i < bones; ++i) {
        const std::string name = "b" + std::to_string(i);
        j["bones"].push_back({{"name", name}, {"parent", "b" + std::to_string((i - 1) / 2)}, {"pivot", {0.1, 0.2}}, {"sprite", "s" + name}});
        tracks[name] = {{"rotate", {{0, 0}, {0.25, 15}, {0.5, -10}, {1, 0}}},
                        {"offset", {{0, 0, 0}, {0.5, 0.02, 0.05}, {1, 0, 0}}},
                        {"scale", {{0, 1, 1}, {0.5, 1.05, 0.95}, {1, 1, 1}}}};
    }
    j["animations"]["run"] = {{"duration", 1.0}, {"bones", tracks}};
    return SkeletonData::FromJson(j, "bench.json");
}

// The animation loops, so there is movement to compute however many iterations run. The pose
// vector is kept between frames, and the transform mirrors the actor in x.
void BM_PoseActor(benchmark::State& state)
{
    AnimationState s(Rig(static_cast<int>(state.range(0))));
    s.SetAnimation("run", true);
    std::vector<PartPose> pose;
    for (auto _ : state) {
        s.Update(1.0f / 60);
        s.Pose(pose, Affine2::FromTRS({1, 2}, 0, {-1, 1}));
        benchmark::DoNotOptimize(pose.data());
    }
}
// The argument is the bone count; building the rig lies outside the timed loop.
BENCHMARK(BM_PoseActor)->Arg(8)->Arg(24)->Arg(64);

} // namespace
