#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsFixture.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

using namespace qm;

namespace {
const char* BOX = R"({ "name": "box", "children": [
  { "name": "floor", "position": [0, -0.5], "components": [{ "$type": "BoxCollider2D", "size": [6, 1] }] },
  { "name": "left", "position": [-3.5, 5], "components": [{ "$type": "BoxCollider2D", "size": [1, 10] }] },
  { "name": "right", "position": [3.5, 5], "components": [{ "$type": "BoxCollider2D", "size": [1, 10] }] }] })";

/// Pours a random heap of droplets into the scene's box, steps it 500 times and hashes every
/// droplet's position bits; the heap is destroyed afterwards, the box stays.
std::uint64_t PourHeap(Scene& scene, std::uint64_t seed)
{
    Random::Seed(seed);
    std::string json = R"({ "name": "heap", "children": [)";
    for (int i = 0; i < 80; ++i) {
        json += std::string(i ? ", " : "") + R"({ "name": "d)" + std::to_string(i) + R"(", "position": [)" + std::to_string(Random::Range(-2.8f, 2.8f)) +
                ", " + std::to_string(Random::Range(0.5f, 9.0f)) +
                R"(], "components": [{ "$type": "Body2D" }, { "$type": "CircleCollider2D", "radius": 0.1 }] })";
    }
    SceneObject* heap = scene.Instantiate(*Template::FromJson(nlohmann::json::parse(json + "] }"), "heap.json"));
    for (int i = 0; i < 500; ++i) scene.Frame(0.02f);
    std::uint64_t h = 1469598103934665603ull;
    for (Node* child : heap->node().Children()) {
        const Vec3 p = child->Position();
        for (float f : {p.x, p.y}) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        }
    }
    scene.Destroy(heap);
    scene.Frame(0.02f);
    return h;
}

std::uint64_t RunHeap(std::uint64_t seed)
{
    Scene scene;
    scene.Instantiate(*Template::FromJson(nlohmann::json::parse(BOX), "box.json"));
    return PourHeap(scene, seed);
}
} // namespace

TEST(PhysicsDeterminism, TheSameSceneAndSeedGiveBitIdenticalPositions)
{
    const std::uint64_t first = RunHeap(42);
    EXPECT_EQ(RunHeap(42), first);
    EXPECT_NE(RunHeap(7), first); // the hash does see the positions
}

// A level played again (a retry, the next level) plays as it did the first time in a fresh
// game, whatever the plays before it left behind; the walls that stayed still hold.
TEST(PhysicsDeterminism, AHeapPouredAgainInTheSameSceneLandsAsInAFreshOne)
{
    const std::uint64_t fresh = RunHeap(42);
    Scene scene;
    scene.Instantiate(*Template::FromJson(nlohmann::json::parse(BOX), "box.json"));
    const std::uint64_t other = PourHeap(scene, 7);
    EXPECT_NE(other, fresh);
    EXPECT_EQ(PourHeap(scene, 42), fresh);
    EXPECT_EQ(PourHeap(scene, 42), fresh);
}
