#pragma once
// The game scene playing one of the pin fixture levels (tests/fixtures/levels),
// with presses reaching colliders through the main camera and a map that
// records what the pins report to it.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/audio/SoundManager.h"
#include "game/input/TouchPin.h"
#include "game/maps/SimpleLevelMap.h"
#include "support/GameFixture.h"

/// A map without rules that keeps every OnDrag report.
class DragRecordingMap : public SimpleLevelMap {
public:
    std::vector<IHintCheckPoint*> drags;
    void OnDrag(IHintCheckPoint* p) override { drags.push_back(p); }
    static void Describe(qm::FieldTable<DragRecordingMap>& f) { f.Base<SimpleLevelMap>(); }
};

class PinPlay : public qm::test::GameFixture {
protected:
    void TearDown() override;

    /// Starts the game and sets up the fixture level `name` (pins_two, pins_jammed).
    void Play(const std::string& name);
    /// Starts the game and sets up a level given as template text (its map a SimpleLevelMap).
    void PlayText(std::string level);
    /// The pin named `name` in the live copy.
    TouchPin& PinNamed(const std::string& name);
    qm::SceneObject& Live(const std::string& path);
    /// Plays an input script from now on.
    void Input(const std::string& script);
    /// Runs frames until `done` holds or `seconds` of game time pass; false when it never held.
    template <class F> bool RunUntil(F done, float seconds)
    {
        const double end = scene->clock().time + seconds;
        while (!done()) {
            if (scene->clock().time > end) return false;
            RunFrames(1);
        }
        return true;
    }
    /// How many times the effect `sfx` started sounding since the level was set up.
    int SoundCount(SFX sfx) const;
    void ExpectSounds(SFX sfx, int n) const;

    DragRecordingMap* map = nullptr;
    qm::Ref<qm::Component> watcher;
};
