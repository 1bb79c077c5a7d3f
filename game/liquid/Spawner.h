#pragma once
// Spawner: a long-lived pool of objects lent to levels, one list per type, each
// list made from one template. A borrower takes an object (inactive), places and
// activates it; deactivating it gives it back. Pools are built a little at a time
// after start-up and grow whenever every object of a list is in use.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace qm {
class Template;
}

class Spawner : public qm::Component {
public:
    /// Stores the pool in its class's Instance (subclasses) and starts the gradual build.
    virtual void Init();
    /// Deactivates every object of every list: pieces lying in a level go back to the pool.
    virtual void ClearAll();

    /// Object `index` of list `type`; when the list is shorter, one new object is made from
    /// template `type`, appended and returned (inactive). The same (index, type) always gives the
    /// same object. nullptr (logged) for a type the pool has no template for.
    qm::SceneObject* GetAt(int index, int type);
    /// The first inactive object of list `type` (a new one when all are in use), returned
    /// inactive. `type` -1 picks one of the lists at random. nullptr (logged) for an unknown type.
    qm::SceneObject* Get(int type);

    int TypeCount() const { return static_cast<int>(templates.size()); }
    /// Objects made so far for `type` (free or in use).
    int Count(int type) const;
    /// Objects of `type` now in use (active).
    int InUse(int type) const;
    /// The objects of `type` now in use, in list order.
    std::vector<qm::SceneObject*> Active(int type) const;
    /// The gradual build has made every pre-built object.
    bool IsBuilt() const { return built_; }

    void Start() override;
    void OnDestroy() override;

    static void Describe(qm::FieldTable<Spawner>& f);

protected:
    /// Called by OnDestroy so that a subclass can clear its Instance.
    virtual void Forget() {}

private:
    qm::Routine DoInit();
    /// Loads the templates and makes the (empty) lists once; true when `type` can be served.
    bool Ready(int type);
    qm::SceneObject* Make(int type);

    /// One template path per type (under assets/, without ".json").
    std::vector<std::string> templates;
    /// Objects to pre-build per type.
    std::vector<int> defaultCounts{10};
    std::vector<std::vector<qm::Ref<qm::SceneObject>>> stack;
    std::vector<std::shared_ptr<const qm::Template>> loaded_;
    bool listsMade_ = false;
    bool built_ = false;
    bool building_ = false;
};
