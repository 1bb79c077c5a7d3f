/*
 * Records physics reports and drives the test scene. Callbacks append to the probe's log in
 * arrival order, and Count and First search it afterwards. Tests call Build first, then Steps, and
 * look objects up by path.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"

using namespace qm;

// An empty other matches reports about any object.
int PhysicsProbe::Count(const std::string& what, const std::string& other) const
{
    int n = 0;
    for (const Entry& e : log) n += e.what == what && (other.empty() || e.other == other) ? 1 : 0;
    return n;
}

// The pointer leads into log, so a later report may invalidate it; null means no such entry.
const PhysicsProbe::Entry* PhysicsProbe::First(const std::string& what) const
{
    for (const Entry& e : log) {
        if (e.what == what) return &e;
    }
    return nullptr;
}

void PhysicsProbe::OnContactBegin(const Contact2D& c)
{
    // Logged before the hook runs, so onBegin already finds this contact in the log.
    log.push_back({"begin", c.object->name, c});
    if (onBegin) onBegin(*this, c);
}
void PhysicsProbe::OnContactEnd(const Contact2D& c) { log.push_back({"end", c.object->name, c}); }
void PhysicsProbe::OnTriggerEnter(Collider2D& other) { log.push_back({"enter", other.object().name, {}}); }
void PhysicsProbe::OnTriggerExit(Collider2D& other) { log.push_back({"exit", other.object().name, {}}); }

QM_COMPONENT(PhysicsProbe)

SceneObject* PhysicsTest::Build(const std::string& json)
{
    auto t = Template::FromJson(nlohmann::json::parse(json), "fixture.json");
    return scene.Instantiate(*t);
}

void PhysicsTest::Steps(int n)
{
    for (int i = 0; i < n; ++i) scene.Frame(scene.clock().fixedDeltaTime);
}

SceneObject& PhysicsTest::Obj(const std::string& path)
{
    SceneObject* o = scene.Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

// The object must carry a PhysicsProbe, as those from Floor and Ball do.
PhysicsProbe& PhysicsTest::Probe(const std::string& path) { return *Obj(path).GetComponent<PhysicsProbe>(); }
