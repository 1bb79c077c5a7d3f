#pragma once
// SliceController: the finger's blade. While the finger is held, every frame
// casts a ray from where it was to where it is now; each rope segment the ray
// crosses cuts its rope there. A cut plays the slice sound, tells the level map
// (as a pin release with no step) and runs the callbacks waiting for it. The
// trail follows the finger. One lives in the game scene.
#include <functional>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/render/TrailView.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"

class SliceController : public qm::Component {
public:
    static SliceController* Instance;

    qm::Ref<qm::Node> pointer;  ///< follows the finger; carries the trail
    qm::Ref<qm::TrailView> tr;
    qm::LayerMask mask = qm::LayerMask::Of({15}); ///< layers of cuttable segments (whole rope segments)
    bool canSlice = true;
    /// Seconds after a press before the trail shows (a tap leaves no streak).
    float timer = 0.1f;
    /// Most segments one frame's stroke can cut.
    static constexpr std::size_t MAX_HITS = 10;

    void Active();
    void Deactive();
    /// Runs `act` once, at the next cut.
    void RegisterSliceEvent(std::function<void()> act);
    /// Cuts made so far (for tests and tools).
    int Cuts() const { return cuts; }

    static void Describe(qm::FieldTable<SliceController>& f);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Announce();

    qm::Vec3 from, to, lastPos, newPos;
    [[maybe_unused]] bool canDraw = false; // kept with the other fields; nothing reads it
    bool held = false;
    float trailDelay = 0.1f;
    std::function<void()> act;
    std::vector<std::function<void()>> callback;
    int cuts = 0;
};
