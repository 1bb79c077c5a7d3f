#pragma once
// Small helpers for physics scene tests: fixture templates written inline, a probe
// component that records every report it gets, and stepping by physics steps.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

/// Records contact and trigger reports with the other object's name.
class PhysicsProbe : public qm::Component {
public:
    struct Entry {
        std::string what;  // "begin", "end", "enter", "exit"
        std::string other; // the other collider's object name
        qm::Contact2D contact;
    };
    std::vector<Entry> log;
    std::function<void(PhysicsProbe&, const qm::Contact2D&)> onBegin;

    int Count(const std::string& what, const std::string& other = {}) const;
    const Entry* First(const std::string& what) const;

    void OnContactBegin(const qm::Contact2D& c) override;
    void OnContactEnd(const qm::Contact2D& c) override;
    void OnTriggerEnter(qm::Collider2D& other) override;
    void OnTriggerExit(qm::Collider2D& other) override;
};

class PhysicsTest : public ::testing::Test {
protected:
    qm::Scene scene;

    /// Instantiates a template given as JSON text.
    qm::SceneObject* Build(const std::string& json);
    /// Runs `n` frames of one physics step each.
    void Steps(int n);
    qm::PhysicsWorld& World() { return qm::PhysicsWorld::Of(scene); }
    PhysicsProbe& Probe(const std::string& path);
    qm::SceneObject& Obj(const std::string& path);
};

/// A floor: a static box 10 wide whose top is at y = 0.
inline std::string Floor(const std::string& name = "floor", int layer = 0)
{
    return R"({ "name": ")" + name + R"(", "layer": )" + std::to_string(layer) +
           R"(, "position": [0, -0.5], "components": [ { "$type": "BoxCollider2D", "size": [10, 1] }, { "$type": "PhysicsProbe" } ] })";
}

/// A dynamic ball of radius `r` at (x, y).
inline std::string Ball(const std::string& name, float x, float y, float r = 0.25f, int layer = 0)
{
    return R"({ "name": ")" + name + R"(", "layer": )" + std::to_string(layer) + R"(, "position": [)" + std::to_string(x) +
           ", " + std::to_string(y) + R"(], "components": [ { "$type": "Body2D" }, { "$type": "CircleCollider2D", "radius": )" +
           std::to_string(r) + R"( }, { "$type": "PhysicsProbe" } ] })";
}

inline std::string Root(const std::vector<std::string>& children)
{
    std::string s = R"({ "name": "root", "children": [)";
    for (std::size_t i = 0; i < children.size(); ++i) s += (i ? ", " : "") + children[i];
    return s + "] }";
}
