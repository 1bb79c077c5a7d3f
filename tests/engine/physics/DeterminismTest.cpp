/*
 * Drops 80 small balls at random places into a walled box, runs 500 steps and reduces the final
 * positions to one hash. Two runs with the same seed must agree to the last bit, and a run with
 * another seed must differ.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsFixture.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

using namespace qm;

namespace {
// Hash of every body's position bits after 500 steps of a random heap in a box.
std::uint64_t RunHeap(std::uint64_t seed)
{
    Scene scene;
    // Must come before the first Range call, since the whole layout is drawn from this generator.
    Random::Seed(seed);
    std::string json = R"({ "name": "box", "children": [
      { "name": "floor", "position": [0, -0.5], "components": [{ "$type": "BoxCollider2D", "size": [6, 1] }] },
      { "name": "left", "position": [-3.5, 5], "components": [{ "$type": "BoxCollider2D", "size": [1, 10] }] },
      { "name": "right", "position": [3.5, 5], "components": [{ "$type": "BoxCollider2D", "size": [1, 10] }] })";
    for (int i = 0; i < 80; ++i) {
        json += R"(, { "name": "d)" + std::to_string(i) + R"(", "position": [)" + std::to_string(Random::Range(-2.8f, 2.8f)) + ", " +
                std::to_string(Random::Range(0.5f, 9.0f)) +
                R"(], "components": [{ "$type": "Body2D" }, { "$type": "CircleCollider2D", "radius": 0.1 }] })";
    }
    scene.Instantiate(*Template::FromJson(nlohmann::json::parse(json + "] }"), "heap.json"));
    for (int i = 0; i < 500; ++i) scene.Frame(0.02f);
    std::uint64_t h = 1469598103934665603ull;
    for (Node* child : scene.Find("box")->node().Children()) {
        const Vec3 p = child->Position();
        for (float f : {p.x, p.y}) {
            std::uint32_t bits;
            // Hashes the raw bits, so even a difference in the last binary digit counts. The fold
            // depends on order, so the children must be listed alike in each run.
            std::memcpy(&bits, &f, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        }
    }
    return h;
}
} // namespace

TEST(PhysicsDeterminism, TheSameSceneAndSeedGiveBitIdenticalPositions)
{
    const std::uint64_t first = RunHeap(42);
    EXPECT_EQ(RunHeap(42), first);
    EXPECT_NE(RunHeap(7), first); // the hash does see the positions
}
