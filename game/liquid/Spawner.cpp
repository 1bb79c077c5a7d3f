/*
 * An object's own active flag is the sole record of whether it is lent out. The delayed gradual
 * build and the borrowing calls both pass through Ready, which loads the templates and makes the
 * lists on first use, and add objects through Make. Borrowing therefore works before and during
 * the build, and objects made early count towards the build's targets.
 */
#include "game/liquid/Spawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

using namespace qm;

namespace {
constexpr int FRAMES_PER_OBJECT = 4; // spreads the build so that start-up never stalls
}

void Spawner::Start() { Invoke("Init", 0.1f); }

void Spawner::OnDestroy() { Forget(); }

void Spawner::Init()
{
    // A repeated call, during the build or after it, must not start a second routine filling the
    // same lists.
    if (building_ || built_) return;
    building_ = true;
    StartRoutine(DoInit());
}

bool Spawner::Ready(int type)
{
    if (!listsMade_) {
        listsMade_ = true;
        // Every list exists from the first request on, so a level that borrows before the build
        // reaches its type is served at once.
        stack.resize(templates.size());
        // A template that fails to load still takes its slot as null, so that indices keep
        // matching types.
        for (const std::string& path : templates) {
            loaded_.push_back(Resources::TryLoadTemplate(path));
            if (!loaded_.back()) Log::Error(object().Path(), ": pool template '", path, "' cannot be loaded");
        }
        if (defaultCounts.size() != templates.size())
            Log::Error(object().Path(), ": ", templates.size(), " templates but ", defaultCounts.size(),
                       " pre-build counts; missing counts build nothing");
    }
    if (type < 0 || type >= static_cast<int>(templates.size())) return false;
    return loaded_[static_cast<size_t>(type)] != nullptr;
}

// Ready(type) must have returned true first, since the template is dereferenced unchecked.
SceneObject* Spawner::Make(int type)
{
    SceneObject* o = scene().Instantiate(*loaded_[static_cast<size_t>(type)], &node());
    o->SetActive(false);
    stack[static_cast<size_t>(type)].emplace_back(o);
    return o;
}

Routine Spawner::DoInit()
{
    // No type is -1, so this call serves only to load the templates and make the lists.
    Ready(-1);
    for (size_t j = 0; j < templates.size(); ++j) {
        const int want = j < defaultCounts.size() ? defaultCounts[j] : 0;
        // The size is read again on each pass because borrowers can grow the list between frames:
        // with 10 wanted and 3 already made, 7 are built over 28 frames.
        while (loaded_[j] && static_cast<int>(stack[j].size()) < want) {
            Make(static_cast<int>(j));
            for (int f = 0; f < FRAMES_PER_OBJECT; ++f) co_await NextFrame();
        }
    }
    building_ = false;
    built_ = true;
}

SceneObject* Spawner::GetAt(int index, int type)
{
    if (!Ready(type) || index < 0) {
        Log::Error(object().Path(), ": no pool list ", type, " (index ", index, ")");
        return nullptr;
    }
    auto& list = stack[static_cast<size_t>(type)];
    // Unlike Get, this also hands out an object in use. An index past the end adds just one
    // object: index 7 in a list of 3 gives the new one at position 3.
    if (index < static_cast<int>(list.size())) {
        if (SceneObject* o = list[static_cast<size_t>(index)]) return o;
        // Someone destroyed a pooled object: put a fresh one in its place.
        SceneObject* o = Make(type);
        // Make appended the replacement, so its extra entry is dropped and the other indices stay
        // put.
        list.pop_back();
        list[static_cast<size_t>(index)] = o;
        return o;
    }
    return Make(type);
}

SceneObject* Spawner::Get(int type)
{
    Ready(-1);
    if (type == -1 && !templates.empty()) type = Random::Range(0, static_cast<int>(templates.size()));
    if (!Ready(type)) {
        Log::Error(object().Path(), ": no pool list ", type);
        return nullptr;
    }
    auto& list = stack[static_cast<size_t>(type)];
    for (size_t i = 0; i < list.size(); ++i) {
        SceneObject* o = list[i];
        if (!o) return GetAt(static_cast<int>(i), type);
        // Nothing is reserved here: a second Get before the borrower activates the object returns
        // the same one.
        if (!o->activeSelf()) return o;
    }
    return Make(type);
}

void Spawner::ClearAll()
{
    for (auto& list : stack)
        for (const Ref<SceneObject>& o : list)
            if (o) o->SetActive(false);
}

int Spawner::Count(int type) const
{
    // Checked against the lists, not the templates, so the answer is 0 until the first request or
    // the build makes them.
    if (type < 0 || type >= static_cast<int>(stack.size())) return 0;
    return static_cast<int>(stack[static_cast<size_t>(type)].size());
}

int Spawner::InUse(int type) const
{
    if (type < 0 || type >= static_cast<int>(stack.size())) return 0;
    int n = 0;
    for (const Ref<SceneObject>& o : stack[static_cast<size_t>(type)]) n += o && o->activeSelf() ? 1 : 0;
    return n;
}

std::vector<SceneObject*> Spawner::Active(int type) const
{
    std::vector<SceneObject*> out;
    if (type < 0 || type >= static_cast<int>(stack.size())) return out;
    for (const Ref<SceneObject>& o : stack[static_cast<size_t>(type)])
        if (o && o->activeSelf()) out.push_back(o.Get());
    return out;
}

void Spawner::Describe(FieldTable<Spawner>& f)
{
    f.Field("templates", &Spawner::templates).Field("defaultCounts", &Spawner::defaultCounts).Method("Init", &Spawner::Init);
}
